#include "models/status_profile.h"

// KV-100 status box: the eleven St items of the speed drive, each read by itself over
// the character link (item letter "W", numbers "01" to "11"), and the terminal states
// as one 21-character text (item "W", number "12"): twelve inputs, then nine outputs.
// The values are shown as the drive sends them, so the items carry no descriptor.
namespace tarvo::models::kv100 {
namespace {

using enum StatusMeasure;

// clang-format off
constexpr std::array<StatusItem, 11> kItems{
    asciiStatus("St-01", "Motor Speed[RPM]",      MotorSpeed,     "STextSt_01", '0', '1'),
    asciiStatus("St-02", "CMD Speed[RPM]",        CommandSpeed,   "STextSt_02", '0', '2'),
    asciiStatus("St-03", "CMD Speed[pulse]",      CommandPulses,  "STextSt_03", '0', '3'),
    asciiStatus("St-04", "Feedback Pulse[Pulse]", FeedbackPulses, "STextSt_04", '0', '4'),
    asciiStatus("St-05", "Pulse ERR[pulse]",      PulseError,     "STextSt_05", '0', '5'),
    asciiStatus("St-06", "Speed Limit[RPM]",      Constant,       "STextSt_06", '0', '6'),
    asciiStatus("St-07", "Torque Limit[%]",       Constant,       "STextSt_07", '0', '7'),
    asciiStatus("St-08", "Load Rate[%]",          LoadRate,       "STextSt_08", '0', '8'),
    asciiStatus("St-09", "Max Load Rate[%]",      MaxLoadRate,    "STextSt_09", '0', '9'),
    asciiStatus("St-10", "Inertia Ratio",         Constant,       "STextSt_10", '1', '0'),
    asciiStatus("St-11", "Program Version",       Constant,       "STextSt_11", '1', '1'),
};

// The lamps are coloured shapes named like the other models' lamps. The drive sends
// its speed inputs in the order SPD3, SPD2, SPD1; `terminal` is the character's index
// within the input part of the I/O text.
constexpr std::array<TerminalLamp, 12> kInputLamps{{
    {"LED_SVONEN", "SVONEN", "",  0},
    {"LED_SPD3",   "SPD3",   "",  1},
    {"LED_SPD2",   "SPD2",   "",  2},
    {"LED_SPD1",   "SPD1",   "",  3},
    {"LED_DIR",    "DIR",    "",  4},
    {"LED_PPI",    "P/PI",   "",  5},
    {"LED_CCWLIM", "CCWLIM", "",  6},
    {"LED_CWLIM",  "CWLIM",  "",  7},
    {"LED_TLIM",   "TLIM",   "",  8},
    {"LED_ESTOP",  "ESTOP",  "",  9},
    {"LED_STOP",   "STOP",   "", 10},
    {"LED_ALMRST", "ALMRST", "", 11},
}};

// `terminal` is the character's index within the output part of the I/O text.
constexpr std::array<TerminalLamp, 9> kOutputLamps{{
    {"LED_BRAKE",  "BRAKE",       "", 0},
    {"LED_INSPD",  "INSPD/INPOS", "", 1},
    {"LED_ZSPD",   "ZSPD",        "", 2},
    {"LED_RDY",    "RDY",         "", 3},
    {"LED_TRQOUT", "TRQOUT",      "", 4},
    {"LED_ALARM",  "ALARM",       "", 5},
    {"LED_ALARM1", "ALARM1",      "", 6},
    {"LED_ALARM2", "ALARM2",      "", 7},
    {"LED_ALARM3", "ALARM3",      "", 8},
}};
// clang-format on

constexpr StatusProfile kProfile{
    .readMode = StatusReadMode::ItemByItem,
    .firstRegister = 0,
    .registerCount = 0,
    .items = kItems,
    .ioBoxCaption = "",
    .ioBoxItem = 0,
    .ioText = {.address = asciilink::AsciiAddress{'P', 'R', asciilink::kStatusLetter, '1', '2'},
               .length = 21,
               .inputOffset = 0,
               .inputCount = 12,
               .outputOffset = 12,
               .outputCount = 9,
               .onCharacter = '1'},
    .inputLamps = kInputLamps,
    .outputLamps = kOutputLamps,
    // The status lamp copies the "ALARM" output lamp.
    .alarmCheck = {.kind = AlarmCheckKind::ReadEveryCycle, .alarmOutputBit = 5},
    .assignments = {},
};

}  // namespace

const StatusProfile& statusProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100
