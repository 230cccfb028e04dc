#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "models/alarm_profile.h"
#include "models/model_profile.h"
#include "models/status_profile.h"
#include "status/terminal_assignment_state.h"

// What each status cycle does about the alarm box and the "서보 상태" lamps once the
// terminal states of the cycle are known: show "Normal", show an alarm name without
// asking the drive, or run the present-alarm read.
namespace tarvo::status {

enum class AlarmStep : std::uint8_t {
  ShowNormal,        // `text` is the model's no-alarm name
  ShowName,          // `text` is the name of an alarm the terminal states already tell
  ReadPresentAlarm,  // ask the drive for its present alarm; `text` is empty
};

enum class LampUpdate : std::uint8_t { Unchanged, On, Off };

struct AlarmDecision {
  AlarmStep step = AlarmStep::ReadPresentAlarm;
  std::string text;                                // shown in STextALS_01 without a read
  LampUpdate alarmLamp = LampUpdate::Unchanged;    // LED_ALARM_1
  LampUpdate servoOnLamp = LampUpdate::Unchanged;  // LED_SOVOEN_1

  friend bool operator==(const AlarmDecision&, const AlarmDecision&) = default;
};

// The decision of one cycle by the model's alarm check rule.
// `outputBits`: the output terminal bits of this cycle's I/O read; on the character link the
// output part of the I/O text (TerminalBits::outputs). `assigned`: the states the
// terminal assignments give (KV-300), ignored by the other models.
AlarmDecision decideAlarm(const models::StatusProfile& status, const models::AlarmProfile& alarms,
                          std::span<const std::uint8_t> outputBits,
                          AssignedTerminalStates assigned = {});

inline AlarmDecision decideAlarm(const models::ModelProfile& profile,
                                 std::span<const std::uint8_t> outputBits,
                                 AssignedTerminalStates assigned = {}) {
  return decideAlarm(profile.status, profile.alarms, outputBits, assigned);
}

}  // namespace tarvo::status
