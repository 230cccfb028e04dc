/*
 * Reads a model's alarm profile and turns alarm codes and remedy indexes into text, with a
 * fallback for numbers outside the tables.
 */
#include "models/alarm_profile.h"

#include "models/model_profile.h"

namespace tarvo::models {

const AlarmProfile& alarmProfile(Model model) {
  return modelProfile(model).alarms;
}

std::string alarmName(const AlarmProfile& profile, int code) {
  // Checking the sign before the cast keeps -1 from wrapping to a huge index.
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
