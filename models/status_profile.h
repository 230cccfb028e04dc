#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "asciilink/reply_texts.h"
#include "link/parameter_descriptor.h"
#include "models/model.h"
#include "models/terminal_names.h"
#include "models/value_kinds.h"

// What the main window's status box shows for a drive model: the St items and how
// they are read, the terminal lamps, the KV-300 terminal label renaming and the rule
// that decides between "Normal" and a present-alarm read in each status cycle.
namespace tarvo::models {

// What a St item shows of the drive's motion, so that a simulated drive can move it.
// Constant: an item that does not follow the motor (limits, ratios, versions, settings).
enum class StatusMeasure : std::uint8_t {
  Constant,
  MotorSpeed,      // rpm
  CommandSpeed,    // rpm the drive is told to run at
  CommandPulses,   // command position in pulses
  FeedbackPulses,  // motor position in pulses
  PulseError,      // command minus feedback pulses
  LoadRate,        // percent
  MaxLoadRate,     // highest load rate since power-on, percent
};

// One St item, in St order. The status values are never written, so the limits of the
// descriptor only bound what the display expects.
struct StatusItem {
  std::string_view caption;       // "St-01"
  std::string_view name;          // "Display Select"; empty for a register read but not shown
  std::string_view valueControl;  // "STextSt_01"; empty when the item has no text
  link::ParameterDescriptor descriptor{};  // register-protocol models
  asciilink::AsciiAddress address{};       // character-link model: the item's read request
  // Shown as the value rounded to the nearest integer and written without a decimal
  // point, instead of rounded to the descriptor's decimals.
  bool wholeNumber = false;
  StatusMeasure measure = StatusMeasure::Constant;

  [[nodiscard]] constexpr bool shown() const { return !valueControl.empty(); }
};

// One input or output lamp. Input lamps are listed in input bit order, output lamps in
// the order of the lamp controls.
struct TerminalLamp {
  std::string_view control;       // "LED_SVONEN"
  std::string_view label;         // text beside the lamp (the preset text where renamed)
  std::string_view labelControl;  // "Lbl_Input_01" where the label is renamed; else empty
  // Register-protocol models: entry of the terminal bits (inputs or outputs) the lamp shows.
  // Character link: index within the input or the output part of the I/O text. On KV-300 it is also
  // the terminal whose assigned function names the label.
  std::size_t terminal = 0;
};

// A lamp of the "서보 상태" box; the same on every model.
struct StatusBoxLamp {
  std::string_view control;
  std::string_view label;
};

inline constexpr std::string_view kServoStatusBoxCaption = "서보 상태";
inline constexpr StatusBoxLamp kPowerLamp{"LED_POWER", "POWER"};  // on while the block is read
inline constexpr StatusBoxLamp kServoOnLamp{"LED_SOVOEN_1", "SVONEN"};
inline constexpr StatusBoxLamp kAlarmLamp{"LED_ALARM_1", "ALARM"};  // lit red

// The character link's I/O status text (its layout is the link's own).
using IoStatusText = asciilink::IoStatusText;

// How a status cycle decides between showing "Normal" and reading the present alarm,
// and what the "ALARM" lamp of the status box follows.
enum class AlarmCheckKind : std::uint8_t {
  // KV-300: the alarm output state is the entry of the output terminal bits (from the previous
  // cycle's
  // I/O read) of the output terminal whose assigned function code is `alarmOutputCode`;
  // a code found on no terminal keeps the last state (0 at start). State 1 shows
  // "Normal", state 0 reads the present alarm. The lamp is on while the state is 0.
  AssignedAlarmOutput,
  // KV-200S: entry of the output terminal bits `alarmOutputBit` 1 shows "Normal", else the present
  // alarm
  // is read. The lamp is on while that entry is not 1.
  AlarmOutputBit,
  // KV-200: as AlarmOutputBit, except that with the alarm output off and every entry of
  // `emergencyStopBits` on, the name of alarm `emergencyStopCode` is shown without a
  // read and the lamp is left as it was.
  AlarmOutputBitWithEmergencyStop,
  // KV-100: the present alarm is read every cycle; the lamp is on while output
  // `alarmOutputBit` ("ALARM", on while healthy) is off.
  ReadEveryCycle,
};

struct AlarmCheckRule {
  AlarmCheckKind kind = AlarmCheckKind::ReadEveryCycle;
  std::size_t alarmOutputCode = 0;  // AssignedAlarmOutput
  std::size_t alarmOutputBit = 0;   // every other kind
  std::array<std::size_t, 3> emergencyStopBits{};
  int emergencyStopCode = 0;  // alarm code whose name is shown for the pattern
};

// KV-300: the terminal function assignments read in every status cycle. They locate
// the servo-on input and the alarm output, and in the first cycles after connecting
// they rename the terminal lamp labels to the assigned function names.
struct TerminalAssignments {
  bool available = false;
  std::uint16_t inputCodeRegister = 0;  // assignment of input 0 (P7-01); one register each
  std::size_t inputCount = 0;
  std::uint16_t outputCodeRegister = 0;  // assignment of output 0 (P8-01)
  std::size_t outputCount = 0;
  std::span<const std::string_view> inputFunctionNames;  // indexed by function code
  std::span<const std::string_view> outputFunctionNames;
  // The servo-on input state is the entry of the input terminal bits of the input with this code;
  // it drives the status box's "SVONEN" lamp.
  std::size_t servoOnInputCode = 0;
  // Output labels are renamed only while this output's code is at most
  // `outputLabelMaxCode`; otherwise the preset output labels stay.
  std::size_t outputLabelGate = 0;
  std::size_t outputLabelMaxCode = 0;
  // Number of cycles that rename the labels after connecting, or after one of the
  // pages `labelResetPages` (which can change the assignments) is closed.
  int labelRefreshCycles = 0;
  std::span<const int> labelResetPages;
  // The factory wiring a new drive leaves the works with (and the simulator starts with):
  // the function code of each input and output, in terminal order.
  std::span<const int> factoryInputCodes;
  std::span<const int> factoryOutputCodes;
};

// The I/O status register the register-protocol lamps are read from belongs to the
// link (link::RtuModelRegisters).
struct StatusProfile {
  // Register protocol: one function-3 read of registerCount registers from firstRegister;
  // item k is value k of the reply. The character link reads the items one by one.
  std::uint16_t firstRegister = 0;
  std::uint16_t registerCount = 0;
  std::span<const StatusItem> items;  // St order; one per register of the block
  std::string_view ioBoxCaption;      // "St-17 (I/O Status )"; empty: none
  IoStatusText ioText{};              // character link only
  std::span<const TerminalLamp> inputLamps;
  std::span<const TerminalLamp> outputLamps;
  AlarmCheckRule alarmCheck{};
  // Available on KV-300 only; only there does the cycle set the "SVONEN" status lamp.
  TerminalAssignments assignments{};
};

// The status profile of `model`. Every model has one.
const StatusProfile& statusProfile(Model model);

// --- Building blocks of the per-model tables ---------------------------------------

// A register-protocol St item shown as text `valueControl`.
constexpr StatusItem rtuStatus(std::string_view caption, std::string_view name,
                               StatusMeasure measure, std::string_view valueControl,
                               std::uint16_t registerAddress, link::ValueKind kind, float minimum,
                               float maximum, std::int32_t decimals, bool wholeNumber = false) {
  return StatusItem{
      caption,      name,
      valueControl, link::makeDescriptor(registerAddress, kind, minimum, maximum, decimals),
      {},           wholeNumber,
      measure};
}

// A character-link St item: read with "P" "R", item letter "W" and the St number.
constexpr StatusItem asciiStatus(std::string_view caption, std::string_view name,
                                 StatusMeasure measure, std::string_view valueControl, char tens,
                                 char units) {
  return StatusItem{caption,
                    name,
                    valueControl,
                    {},
                    asciilink::AsciiAddress{'P', 'R', asciilink::kStatusLetter, tens, units},
                    false,
                    measure};
}

inline constexpr bool kWholeNumber = true;

// Ranges of the read-only St items: speeds in rpm, pulse counts and positions as the
// drive's 32-bit values carry them, torques and load rates in percent, inertia ratios.
namespace status_range {
inline constexpr float kSpeed = 9999.9F;
inline constexpr float kPulses = 99999999.0F;
inline constexpr float kPercent = 300.0F;
inline constexpr float kInertia = 500.0F;
}  // namespace status_range

// Lamp i: control `controls[i]` beside `labels[i]`, showing entry `firstTerminal` + i of
// the terminal bits; where `labelControls` are given, lamp i's label is the control
// `labelControls[i]`, renamed after the drive's assignment.
template <std::size_t N>
constexpr std::array<TerminalLamp, N> terminalLamps(
    const std::array<std::string_view, N>& controls, const std::array<std::string_view, N>& labels,
    std::size_t firstTerminal, const std::array<std::string_view, N>& labelControls = {}) {
  std::array<TerminalLamp, N> lamps{};
  for (std::size_t i = 0; i < N; ++i) {
    lamps[i] = TerminalLamp{controls[i], labels[i], labelControls[i], firstTerminal + i};
  }
  return lamps;
}

// A register model's status box: its items are one read of as many registers from
// `firstRegister`, its lamps show the I/O status register.
constexpr StatusProfile statusBlock(std::uint16_t firstRegister, std::span<const StatusItem> items,
                                    std::string_view ioBoxCaption,
                                    std::span<const TerminalLamp> inputLamps,
                                    std::span<const TerminalLamp> outputLamps,
                                    const AlarmCheckRule& alarmCheck,
                                    const TerminalAssignments& assignments = {}) {
  return StatusProfile{
      .firstRegister = firstRegister,
      .registerCount = static_cast<std::uint16_t>(items.size()),
      .items = items,
      .ioBoxCaption = ioBoxCaption,
      .ioText = {},
      .inputLamps = inputLamps,
      .outputLamps = outputLamps,
      .alarmCheck = alarmCheck,
      .assignments = assignments,
  };
}

}  // namespace tarvo::models
