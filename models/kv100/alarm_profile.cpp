#include <array>

#include "models/alarm_profile.h"
#include "models/english_loaders/alarm_profile.h"
#include "models/model_folders.h"
#include "models/table_parts.h"

// KV-100 alarms: the English loaders' 33 alarm codes with names up to 16, over the
// character link with the short monitor requests numbered like the register models' alarm
// frames: "MA1" present alarm, "MA2" reset, "MA3" history, "MA4" history reset.
namespace tarvo::models::kv100 {
namespace {

// clang-format off
constexpr auto kNames = english_loaders::alarmNames(joined(
    AlarmNames<1>{"EMER STOP"},  //  0
    kPowerAlarmNames,            //  1 ..  5
    AlarmNames<1>{"OVER HEAT"},  //  6
    kMotorAlarmNames,            //  7 .. 13
    AlarmNames<3>{
        "ERASE FAIL",            // 14
        "WRITE FAIL",            // 15
        "PARA INIT",             // 16
    }));
// clang-format on

constexpr AsciiAlarmRequests kRequests{
    .present = asciilink::AsciiAddress{'M', 'A', '1', '0', '0'},
    .history = asciilink::AsciiAddress{'M', 'A', '3', '0', '0'},
    .historyCodeDigits = 2,
    .reset = asciilink::AsciiAddress{'M', 'A', '2', '0', '0'},
    .historyReset = asciilink::AsciiAddress{'M', 'A', '4', '0', '0'},
};

constexpr AlarmProfile kProfile = english_loaders::alarmProfile(kNames, kRequests);

}  // namespace

const AlarmProfile& alarmProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100
