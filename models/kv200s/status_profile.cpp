#include "models/status_profile.h"

// KV-200S status box: 9 status registers from 10, terminal lamps of the positioning
// drive's inputs and outputs, and the alarm output on entry of the output terminal bits 4.
namespace tarvo::models::kv200s {
namespace {

using enum StatusMeasure;

constexpr link::ValueKind kInt = link::ValueKind::Integer;
constexpr link::ValueKind kFloat = link::ValueKind::Float;

// Ranges of the read-only items: positions in pulses, speeds in rpm, torque and load
// rates in percent.
constexpr float kPosition = 99999999.0F;
constexpr float kSpeed = 9999.9F;
constexpr float kPercent = 300.0F;

// clang-format off
constexpr std::array<StatusItem, 9> kItems{
    rtuStatus("St-01", "CMD Position",     CommandPulses,  "STextSt_01", 10, kFloat, -kPosition, kPosition, -1),
    rtuStatus("St-02", "Current Position", FeedbackPulses, "STextSt_02", 11, kFloat, -kPosition, kPosition, -1),
    rtuStatus("St-03", "Position Error",   PulseError,     "STextSt_03", 12, kFloat, -kPosition, kPosition, -1),
    rtuStatus("St-04", "Motor Speed[RPM]", MotorSpeed,     "STextSt_04", 13, kFloat, -kSpeed,    kSpeed,    -1),
    rtuStatus("St-05", "Limit Speed[RPM]", Constant,       "STextSt_05", 14, kFloat, -kSpeed,    kSpeed,    -1),
    rtuStatus("St-06", "Torque Limmit[%]", Constant,       "STextSt_06", 15, kFloat, 0.0F,       kPercent,  0,  kWholeNumber),
    rtuStatus("St-07", "Load Rate[%]",     LoadRate,       "STextSt_07", 16, kFloat, 0.0F,       kPercent,  0,  kWholeNumber),
    rtuStatus("St-08", "Max Load Rate[%]", MaxLoadRate,    "STextSt_08", 17, kFloat, 0.0F,       kPercent,  0,  kWholeNumber),
    rtuStatus("St-09", "Program Version",  Constant,       "STextSt_09", 18, kInt,   0.0F,       99.99F,    -2),
};

// The same lamp controls as the speed drives, labelled with this drive's terminals.
constexpr std::array<TerminalLamp, 12> kInputLamps{{
    {"LED_SVONEN", "COMSEL0", "",  0},
    {"LED_SPD1",   "COMSEL1", "",  1},
    {"LED_SPD2",   "COMSEL2", "",  2},
    {"LED_SPD3",   "COMSEL3", "",  3},
    {"LED_DIR",    "COMSEL4", "",  4},
    {"LED_PPI",    "START",   "",  5},
    {"LED_CCWLIM", "SVONEN",  "",  6},
    {"LED_CWLIM",  "CCWLIM",  "",  7},
    {"LED_TLIM",   "CWLIM",   "",  8},
    {"LED_ESTOP",  "ORG-DOG", "",  9},
    {"LED_STOP",   "ORG-COM", "", 10},
    {"LED_ALMRST", "ALMRST",  "", 11},
}};

constexpr std::array<TerminalLamp, 9> kOutputLamps{{
    {"LED_BRAKE",  "ORGOUT", "", 1},
    {"LED_INSPD",  "RDY",    "", 2},
    {"LED_ZSPD",   "BRAKE",  "", 3},
    {"LED_RDY",    "ALARM",  "", 4},
    {"LED_TRQOUT", "INPOS",  "", 5},
    {"LED_ALARM",  "OP1",    "", 6},
    {"LED_ALARM1", "OP2",    "", 7},
    {"LED_ALARM2", "OP3",    "", 8},
    {"LED_ALARM3", "OP4",    "", 9},
}};
// clang-format on

constexpr StatusProfile kProfile{
    .readMode = StatusReadMode::Block,
    .firstRegister = 10,
    .registerCount = 9,
    .items = kItems,
    .ioBoxCaption = "St-10 (I/O Status )",
    .ioBoxItem = 10,
    .ioText = {},
    .inputLamps = kInputLamps,
    .outputLamps = kOutputLamps,
    // The "ALARM" output (lamp LED_RDY) is 1 while the drive has no alarm.
    .alarmCheck = {.kind = AlarmCheckKind::AlarmOutputBit, .alarmOutputBit = 4},
    .assignments = {},
};

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s
