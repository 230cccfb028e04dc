#include "models/status_profile.h"

namespace tarvo::models {

const StatusProfile& statusProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::statusProfile();
    case Model::Kv200S:
      return kv200s::statusProfile();
    case Model::Kv200:
      return kv200::statusProfile();
    case Model::Kv100:
      return kv100::statusProfile();
  }
  return kv300::statusProfile();  // not reached: every model is handled above
}

}  // namespace tarvo::models
