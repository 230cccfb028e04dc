#include "models/status_profile.h"
#include "models/model_folders.h"

// KV-200S status box: 9 status registers from 10, terminal lamps of the positioning
// drive's inputs and outputs, and the alarm output on entry of the output terminal bits 4.
namespace tarvo::models::kv200s {
namespace {

using enum StatusMeasure;
using namespace status_range;

// clang-format off
constexpr std::array<StatusItem, 9> kItems{
    rtuStatus("St-01", "CMD Position",     CommandPulses,  "STextSt_01", 10, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-02", "Current Position", FeedbackPulses, "STextSt_02", 11, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-03", "Position Error",   PulseError,     "STextSt_03", 12, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-04", "Motor Speed[RPM]", MotorSpeed,     "STextSt_04", 13, kFloat, -kSpeed,  kSpeed,   -1),
    rtuStatus("St-05", "Limit Speed[RPM]", Constant,       "STextSt_05", 14, kFloat, -kSpeed,  kSpeed,   -1),
    rtuStatus("St-06", "Torque Limmit[%]", Constant,       "STextSt_06", 15, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-07", "Load Rate[%]",     LoadRate,       "STextSt_07", 16, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-08", "Max Load Rate[%]", MaxLoadRate,    "STextSt_08", 17, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-09", "Program Version",  Constant,       "STextSt_09", 18, kInt,   0.0F,     99.99F,   -2),
};
// clang-format on

// The speed drives' lamps, labelled with this drive's terminals; outputs from entry 1.
constexpr std::array<std::string_view, kInputTerminalCount> kInputNames{
    "COMSEL0", "COMSEL1", "COMSEL2", "COMSEL3", "COMSEL4", "START",
    "SVONEN",  "CCWLIM",  "CWLIM",   "ORG-DOG", "ORG-COM", "ALMRST",
};
constexpr std::array<std::string_view, 9> kOutputNames{
    "ORGOUT", "RDY", "BRAKE", "ALARM", "INPOS", "OP1", "OP2", "OP3", "OP4",
};
constexpr auto kInputLamps = terminalLamps(kInputLampControls, kInputNames, 0);
constexpr auto kOutputLamps = terminalLamps(kOutputLampControls, kOutputNames, 1);

// The "ALARM" output (lamp LED_RDY) is 1 while the drive has no alarm.
constexpr AlarmCheckRule kAlarmCheck{.kind = AlarmCheckKind::AlarmOutputBit, .alarmOutputBit = 4};

constexpr StatusProfile kProfile =
    statusBlock(10, kItems, "St-10 (I/O Status )", kInputLamps, kOutputLamps, kAlarmCheck);

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s
