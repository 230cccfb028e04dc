#include <array>

#include "models/alarm_profile.h"

// KV-100 alarms: 33 alarm codes (32 = no alarm), over the character link with the short
// monitor requests numbered like the register models' alarm frames: "MA1" present
// alarm, "MA2" reset, "MA3" history, "MA4" history reset.
namespace tarvo::models::kv100 {
namespace {

// clang-format off
constexpr std::array<std::string_view, 33> kNames{
    "EMER STOP",   //  0
    "OVER CURNT",  //  1
    "OVER VOLT",   //  2
    "OVER LOAD",   //  3
    "POWER FAIL",  //  4
    "LINE FAIL",   //  5
    "OVER HEAT",   //  6
    "OVER SPEED",  //  7
    "FOLLOW ERR",  //  8
    "OUTPUT NC",   //  9
    "PPR ERROR",   // 10
    "ABS DATA",    // 11
    "ABS BATT",    // 12
    "ABS MDER",    // 13
    "ERASE FAIL",  // 14
    "WRITE FAIL",  // 15
    "PARA INIT",   // 16
    "ARDEN Servo", // 17
    "ARDEN Servo", // 18
    "ARDEN Servo", // 19
    "ARDEN Servo", // 20
    "ARDEN Servo", // 21
    "ARDEN Servo", // 22
    "ARDEN Servo", // 23
    "ARDEN Servo", // 24
    "ARDEN Servo", // 25
    "ARDEN Servo", // 26
    "ARDEN Servo", // 27
    "ARDEN Servo", // 28
    "ARDEN Servo", // 29
    "ARDEN Servo", // 30
    "ARDEN Servo", // 31
    "Normal",      // 32
};
// clang-format on

constexpr AlarmProfile kProfile{
    .names = kNames,
    .noAlarmCode = 32,
    .presentNoAlarmText = "",
    .frames = std::nullopt,
    .asciiRequests =
        AsciiAlarmRequests{
            .present = asciilink::AsciiAddress{'M', 'A', '1', '0', '0'},
            .history = asciilink::AsciiAddress{'M', 'A', '3', '0', '0'},
            .historyCodeDigits = 2,
            .reset = asciilink::AsciiAddress{'M', 'A', '2', '0', '0'},
            .historyReset = asciilink::AsciiAddress{'M', 'A', '4', '0', '0'},
        },
    .remedyIndexByCode = {},
    .remedyMessages = {},
    .remedyButtonCaption = "",
    .resetButtonCaption = "Reset",
    .historyResetButtonCaption = "Reset",
    .historyResetPauseMs = 0,
};

}  // namespace

const AlarmProfile& alarmProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100
