#include "models/status_profile.h"

// KV-200 status box: 11 status registers from 10, the speed drive's terminal lamps, and
// the alarm output on entry of the output terminal bits 6, whose off state together with the three
// alarm-code outputs on means an emergency stop.
namespace tarvo::models::kv200 {
namespace {

using enum StatusMeasure;

constexpr link::ValueKind kInt = link::ValueKind::Integer;
constexpr link::ValueKind kFloat = link::ValueKind::Float;

// Ranges of the read-only items: speeds in rpm, pulse counts as the drive's 32-bit
// values carry them, torque and load rates in percent.
constexpr float kSpeed = 9999.9F;
constexpr float kPulses = 99999999.0F;
constexpr float kPercent = 300.0F;
constexpr float kInertia = 500.0F;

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

constexpr std::array<TerminalLamp, 12> kInputLamps{{
    {"LED_SVONEN", "SVONEN", "",  0},
    {"LED_SPD1",   "SPD1",   "",  1},
    {"LED_SPD2",   "SPD2",   "",  2},
    {"LED_SPD3",   "SPD3",   "",  3},
    {"LED_DIR",    "DIR",    "",  4},
    {"LED_PPI",    "P/PI",   "",  5},
    {"LED_CCWLIM", "CCWLIM", "",  6},
    {"LED_CWLIM",  "CWLIM",  "",  7},
    {"LED_TLIM",   "TLIM",   "",  8},
    {"LED_ESTOP",  "ESTOP",  "",  9},
    {"LED_STOP",   "STOP",   "", 10},
    {"LED_ALMRST", "ALMRST", "", 11},
}};

constexpr std::array<TerminalLamp, 9> kOutputLamps{{
    {"LED_BRAKE",  "BRAKE",       "", 1},
    {"LED_INSPD",  "INSPD/INPOS", "", 2},
    {"LED_ZSPD",   "ZSPD",        "", 3},
    {"LED_RDY",    "RDY",         "", 4},
    {"LED_TRQOUT", "TRQOUT",      "", 5},
    {"LED_ALARM",  "ALARM",       "", 6},
    {"LED_ALARM1", "ALARM1",      "", 7},
    {"LED_ALARM2", "ALARM2",      "", 8},
    {"LED_ALARM3", "ALARM3",      "", 9},
}};
// clang-format on

constexpr StatusProfile kProfile{
    .readMode = StatusReadMode::Block,
    .firstRegister = 10,
    .registerCount = 11,
    .items = kItems,
    .ioBoxCaption = "St-12 (I/O Status )",
    .ioBoxItem = 12,
    .ioText = {},
    .inputLamps = kInputLamps,
    .outputLamps = kOutputLamps,
    // "ALARM" off with "ALARM1".."ALARM3" on is the emergency stop, alarm 0.
    .alarmCheck = {.kind = AlarmCheckKind::AlarmOutputBitWithEmergencyStop,
                   .alarmOutputBit = 6,
                   .emergencyStopBits = {7, 8, 9},
                   .emergencyStopCode = 0},
    .assignments = {},
};

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
