#include "models/status_profile.h"
#include "models/kv100/input_names.h"
#include "models/model_folders.h"
#include "models/table_parts.h"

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
// clang-format on

// The lamps are coloured shapes named like the other models' lamps. `terminal` is the
// character's index within the input or the output part of the I/O text.
constexpr auto kInputLamps = terminalLamps(exchanged(kInputLampControls, 1, 3), kInputNames, 0);
constexpr auto kOutputLamps = terminalLamps(kOutputLampControls, kSpeedDriveOutputNames, 0);

constexpr StatusProfile kProfile{
    .firstRegister = 0,
    .registerCount = 0,
    .items = kItems,
    .ioBoxCaption = "",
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
