#include "models/monitor_profile.h"

namespace tarvo::models {

const MonitorProfile& monitorProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::monitorProfile();
    case Model::Kv200S:
      return kv200s::monitorProfile();
    case Model::Kv200:
      return kv200::monitorProfile();
    case Model::Kv100:
      return kv100::monitorProfile();
  }
  return kv300::monitorProfile();
}

}  // namespace tarvo::models
