#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "models/alarm_profile.h"
#include "models/table_parts.h"

// The alarm box of the English loaders (KV-200S, KV-200, KV-100): 33 alarm codes, code 32
// reported without an alarm ("Normal"), the codes after the model's own names up to 31
// all "ARDEN Servo", and "Reset" on both reset buttons.
namespace tarvo::models::english_loaders {

inline constexpr std::size_t kAlarmCodeCount = 33;
inline constexpr std::size_t kNoAlarmCode = 32;

// The model's names from code 0 on, then "ARDEN Servo" up to code 31 and "Normal".
template <std::size_t N>
constexpr AlarmNames<kAlarmCodeCount> alarmNames(const AlarmNames<N>& named) {
  return joined(named, repeated<kNoAlarmCode - N>(std::string_view{"ARDEN Servo"}),
                AlarmNames<1>{"Normal"});
}

// Everything but the requests: no remedy texts, no pause after the history reset.
constexpr AlarmProfile alarmBox(std::span<const std::string_view> names) {
  return AlarmProfile{
      .names = names,
      .noAlarmCode = static_cast<int>(kNoAlarmCode),
      .presentNoAlarmText = "",
      .frames = std::nullopt,
      .asciiRequests = std::nullopt,
      .remedyIndexByCode = {},
      .remedyMessages = {},
      .remedyButtonCaption = "",
      .resetButtonCaption = "Reset",
      .historyResetButtonCaption = "Reset",
      .historyResetPauseMs = 0,
  };
}

// A register-protocol model's alarm box.
constexpr AlarmProfile alarmProfile(std::span<const std::string_view> names,
                                    const AlarmFrames& frames) {
  AlarmProfile profile = alarmBox(names);
  profile.frames = frames;
  return profile;
}

// The character-link model's alarm box.
constexpr AlarmProfile alarmProfile(std::span<const std::string_view> names,
                                    const AsciiAlarmRequests& requests) {
  AlarmProfile profile = alarmBox(names);
  profile.asciiRequests = requests;
  return profile;
}

}  // namespace tarvo::models::english_loaders
