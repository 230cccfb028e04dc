#include "status/alarm_decision.h"

namespace tarvo::status {
namespace {

bool bitOn(std::span<const std::uint8_t> bits, std::size_t entry) {
  return entry < bits.size() && bits[entry] == 1;
}

LampUpdate lampFor(bool on) {
  return on ? LampUpdate::On : LampUpdate::Off;
}

// Alarm output on means the drive has no alarm: "Normal" without a read; off means
// the present alarm is read. The alarm lamp is lit while the alarm output is off.
AlarmDecision byAlarmOutput(const models::AlarmProfile& alarms, bool alarmOutputOn) {
  AlarmDecision decision;
  if (alarmOutputOn) {
    decision.step = AlarmStep::ShowNormal;
    decision.text = models::alarmName(alarms, alarms.noAlarmCode);
  } else {
    decision.step = AlarmStep::ReadPresentAlarm;
  }
  decision.alarmLamp = lampFor(!alarmOutputOn);
  return decision;
}

}  // namespace

AlarmDecision decideAlarm(const models::StatusProfile& status, const models::AlarmProfile& alarms,
                          std::span<const std::uint8_t> outputBits,
                          AssignedTerminalStates assigned) {
  const models::AlarmCheckRule& rule = status.alarmCheck;
  switch (rule.kind) {
    case models::AlarmCheckKind::AssignedAlarmOutput: {
      AlarmDecision decision = byAlarmOutput(alarms, assigned.alarmOutput);
      if (status.assignments.available) {
        decision.servoOnLamp = lampFor(assigned.servoOnInput);
      }
      return decision;
    }
    case models::AlarmCheckKind::AlarmOutputBit:
      return byAlarmOutput(alarms, bitOn(outputBits, rule.alarmOutputBit));
    case models::AlarmCheckKind::AlarmOutputBitWithEmergencyStop: {
      const bool alarmOutputOn = bitOn(outputBits, rule.alarmOutputBit);
      bool emergencyStop = !alarmOutputOn;
      for (const std::size_t entry : rule.emergencyStopBits) {
        emergencyStop = emergencyStop && bitOn(outputBits, entry);
      }
      if (emergencyStop) {
        // The alarm-code outputs already tell the alarm: no read, lamp as it was.
        return AlarmDecision{AlarmStep::ShowName, models::alarmName(alarms, rule.emergencyStopCode),
                             LampUpdate::Unchanged, LampUpdate::Unchanged};
      }
      return byAlarmOutput(alarms, alarmOutputOn);
    }
    case models::AlarmCheckKind::ReadEveryCycle:
      // The alarm output is on while the drive is healthy (as on KV-200). The drive's
      // own panel paints its alarm shape in the output's colour; our ALARM lamp is red,
      // so it lights while the output is off, the same as on the other models.
      return AlarmDecision{AlarmStep::ReadPresentAlarm,
                           {},
                           lampFor(!bitOn(outputBits, rule.alarmOutputBit)),
                           LampUpdate::Unchanged};
  }
  return AlarmDecision{};  // not reached: every rule is handled above
}

}  // namespace tarvo::status
