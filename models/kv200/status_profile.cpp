#include "models/status_profile.h"
#include "models/model_folders.h"

// KV-200 status box: 11 status registers from 10, the speed drive's terminal lamps, and
// the alarm output on entry of the output terminal bits 6, whose off state together with the three
// alarm-code outputs on means an emergency stop.
namespace tarvo::models::kv200 {
namespace {

using enum StatusMeasure;
using namespace status_range;

// clang-format off
constexpr std::array<StatusItem, 11> kItems{
    rtuStatus("St-01", "Motor Speed[RPM]",      MotorSpeed,     "STextSt_01", 10, kFloat, -kSpeed,  kSpeed,   -1),
    rtuStatus("St-02", "CMD Speed[RPM]",        CommandSpeed,   "STextSt_02", 11, kFloat, -kSpeed,  kSpeed,   -1),
    rtuStatus("St-03", "CMD Speed[pulse]",      CommandPulses,  "STextSt_03", 12, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-04", "Feedback Pulse[pulse]", FeedbackPulses, "STextSt_04", 13, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-05", "Pulse ERR[pulse]",      PulseError,     "STextSt_05", 14, kFloat, -kPulses, kPulses,  -1),
    rtuStatus("St-06", "Speed Limit[RPM]",      Constant,       "STextSt_06", 15, kFloat, -kSpeed,  kSpeed,   -1),
    rtuStatus("St-07", "Torque Limit[%]",       Constant,       "STextSt_07", 16, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-08", "Load Rate[%]",          LoadRate,       "STextSt_08", 17, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-09", "Max Load Rate[%]",      MaxLoadRate,    "STextSt_09", 18, kFloat, 0.0F,     kPercent, 0,  kWholeNumber),
    rtuStatus("St-10", "Inertia Ratio",         Constant,       "STextSt_10", 19, kFloat, 0.0F,     kInertia, 0),
    rtuStatus("St-11", "Program Version",       Constant,       "STextSt_11", 20, kInt,   0.0F,     99.99F,   -2),
};
// clang-format on

// The speed drive's inputs and outputs on the lamps named after them; outputs from entry 1.
constexpr auto kInputLamps = terminalLamps(kInputLampControls, kSpeedDriveInputNames, 0);
constexpr auto kOutputLamps = terminalLamps(kOutputLampControls, kSpeedDriveOutputNames, 1);

// "ALARM" off with "ALARM1".."ALARM3" on is the emergency stop, alarm 0.
constexpr AlarmCheckRule kAlarmCheck{.kind = AlarmCheckKind::AlarmOutputBitWithEmergencyStop,
                                     .alarmOutputBit = 6,
                                     .emergencyStopBits = {7, 8, 9},
                                     .emergencyStopCode = 0};

constexpr StatusProfile kProfile =
    statusBlock(10, kItems, "St-12 (I/O Status )", kInputLamps, kOutputLamps, kAlarmCheck);

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
