#include "models/alarm_profile.h"

namespace tarvo::models {

const AlarmProfile& alarmProfile(Model model) {
  switch (model) {
    case Model::Kv300:
      return kv300::alarmProfile();
    case Model::Kv200S:
      return kv200s::alarmProfile();
    case Model::Kv200:
      return kv200::alarmProfile();
    case Model::Kv100:
      return kv100::alarmProfile();
  }
  return kv300::alarmProfile();  // not reached: every model is handled above
}

std::string alarmName(const AlarmProfile& profile, int code) {
  if (code >= 0 && static_cast<std::size_t>(code) < profile.names.size()) {
    return std::string(profile.names[static_cast<std::size_t>(code)]);
  }
  return "Alarm " + std::to_string(code);
}

std::string_view remedyMessage(const AlarmProfile& profile, int remedyIndex) {
  if (remedyIndex >= 0 && static_cast<std::size_t>(remedyIndex) < profile.remedyMessages.size()) {
    return profile.remedyMessages[static_cast<std::size_t>(remedyIndex)];
  }
  return {};
}

}  // namespace tarvo::models
