#include <array>

#include "models/alarm_profile.h"
#include "models/english_loaders/alarm_profile.h"
#include "models/model_folders.h"
#include "models/table_parts.h"

// KV-200 alarms: the English loaders' 33 alarm codes with names up to 17, and the alarm
// registers 1300 to 1303.
namespace tarvo::models::kv200 {
namespace {

// clang-format off
constexpr auto kNames = english_loaders::alarmNames(joined(
    AlarmNames<1>{"EMER STOP"},  //  0
    kPowerAlarmNames,            //  1 ..  5
    kMotorAlarmNames,            //  6 .. 12
    AlarmNames<5>{
        "ERASE FAIL",            // 13
        "WRITE FAI",             // 14
        "PARA INIT",             // 15
        "AUTO TUNE",             // 16
        "CURNT OFF",             // 17
    }));
// clang-format on

constexpr AlarmProfile kProfile = english_loaders::alarmProfile(kNames, alarmFramesFrom(1300));

}  // namespace

const AlarmProfile& alarmProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
