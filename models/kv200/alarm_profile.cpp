#include <array>

#include "models/alarm_profile.h"

// KV-200 alarms: 33 alarm codes (32 = no alarm, 18 to 31 all "ARDEN Servo") and the
// alarm registers 1300 to 1303.
namespace tarvo::models::kv200 {
namespace {

// clang-format off
constexpr std::array<std::string_view, 33> kNames{
    "EMER STOP",   //  0
    "OVER CURNT",  //  1
    "OVER VOLT",   //  2
    "OVER LOAD",   //  3
    "POWER FAIL",  //  4
    "LINE FAIL",   //  5
    "OVER SPEED",  //  6
    "FOLLOW ERR",  //  7
    "OUTPUT NC",   //  8
    "PPR ERROR",   //  9
    "ABS DATA",    // 10
    "ABS BATT",    // 11
    "ABS MDER",    // 12
    "ERASE FAIL",  // 13
    "WRITE FAI",   // 14
    "PARA INIT",   // 15
    "AUTO TUNE",   // 16
    "CURNT OFF",   // 17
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
    .frames = alarmFramesFrom(1300),
    .asciiRequests = std::nullopt,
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

}  // namespace tarvo::models::kv200
