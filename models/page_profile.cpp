#include "models/page_profile.h"

namespace tarvo::models {

const PageProfile& pageProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::pageProfile();
    case Model::Kv200S:
      return kv200s::pageProfile();
    case Model::Kv200:
      return kv200::pageProfile();
    case Model::Kv100:
      return kv100::pageProfile();
  }
  return kv300::pageProfile();  // not reached: every model is handled above
}

}  // namespace tarvo::models
