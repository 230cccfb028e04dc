#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "asciilink/ascii_parameter_record.h"
#include "link/parameter_descriptor.h"
#include "models/model.h"
#include "models/parameter_target.h"
#include "models/terminal_names.h"
#include "models/test_command.h"
#include "models/test_page_texts.h"
#include "models/value_kinds.h"

// The test operation pages of a drive model: jog, position teaching, automatic jog,
// simulation and input forcing. Each page's profile says whether the model has the page,
// which command frames its buttons send, which parameters it reads and writes, and the
// texts that differ between models. Texts that every model with the page shares are the
// constants of test_page_texts.h; the command frames are test_command.h.
namespace tarvo::models {

// One parameter row of a test page. Register-protocol models use the descriptor; the
// character-link model uses the record and addresses the value by letter and number.
struct TestParameterRow {
  TestRowText text;
  link::ParameterDescriptor descriptor{};
  asciilink::AsciiParameterRecord record{};
  char letter = 0;  // character-link item letter; 0 on the register protocol
  int number = 0;   // character-link parameter number (1..99)
};

// The row's parameter as the drive link addresses it.
constexpr ParameterTarget targetOf(const TestParameterRow& row) {
  return ParameterTarget{row.descriptor, row.record, row.letter, row.number};
}

constexpr TestParameterRow rtuRow(TestRowText text, std::uint16_t registerAddress,
                                  link::ValueKind kind, float minimum, float maximum,
                                  std::int32_t decimals) {
  return TestParameterRow{
      text, link::makeDescriptor(registerAddress, kind, minimum, maximum, decimals), {}, 0, 0};
}

constexpr TestParameterRow asciiRow(TestRowText text, char letter, int number, double minimum,
                                    double maximum, double decimals) {
  return TestParameterRow{
      text, {}, asciilink::AsciiParameterRecord{minimum, maximum, decimals}, letter, number};
}

// Item letters of the character link's test parameters.
inline constexpr char kJogItemLetter = 'J';
inline constexpr char kAutoJogItemLetter = 'A';

struct JogPageProfile {
  bool available = false;
  std::string_view directionGroupCaption;  // group box of the ◀ ▶ buttons
  std::string_view closeCaption;
  std::string_view forwardLabel;  // label under ▶; empty if none
  std::string_view reverseLabel;  // label under ◀; empty if none
  TestParameterRow speed;         // the jog speed row
  TestCommand jogOn;
  TestCommand jogOff;      // also sent by the emergency stop
  TestCommand forwardRun;  // ▶ held down
  TestCommand reverseRun;  // ◀ held down
  TestCommand stop;        // sent twice when a direction button is released
  // While a direction button is held its gradient start colour is red, white again after.
  bool paintsPressedButton = false;
  // Asked when the window is closed while jog mode is on (closing sends no JOG OFF).
  std::string_view closeWhileOnQuestion;
  // Read back to back while the window is open, between its commands: what the motor
  // does while it runs (its speed, its position). None where the window shows none.
  std::span<const TestParameterRow> liveValues{};
};

// --- Position teaching window (TForm_JOGC), opened from the P5 page ---------------

struct TeachingCommand {
  ControlText control;  // caption empty for the picture buttons
  TestCommand command;
  std::string_view successText;  // status text after an acknowledged reply
  std::string_view failureText;
};

struct PositionTeachingProfile {
  bool available = false;
  std::string_view formName;
  std::string_view caption;
  // The selector on the P5 page: its items name the parameter that receives the
  // position; the target's edit and write button are that parameter row's.
  std::string_view groupBoxCaption;
  std::string_view selectorName;
  std::string_view selectorPlaceholder;  // selector text while nothing is chosen
  std::span<const std::string_view> targets;
  ControlText openButton;
  std::string_view noTargetMessage;
  // The live position display and the status text.
  std::string_view positionDisplay;
  std::string_view positionInitialText;
  std::string_view positionLabel;
  std::string_view statusDisplay;
  std::string_view statusInitialText;
  // Position read in a loop: one register with function 3.
  std::uint16_t positionRegister = 0;
  std::int32_t positionDecimals = 0;
  // Teaching modes (radio buttons, in order), the direction and stop buttons, and the
  // exit frame sent by both SAVE and EXIT.
  std::span<const TeachingCommand> modes;
  TeachingCommand clockwise;
  TeachingCommand counterClockwise;
  TeachingCommand stop;
  TeachingCommand exit;
  ControlText saveButton;
  // Asked when the window is closed while the axis was sent moving and not stopped
  // (closing sends nothing).
  std::string_view closeWhileMovingQuestion;
};

// --- Automatic jog page (TForm_AUTOJOG) --------------------------------------------

// What an acknowledged switch-on locks until the acknowledged switch-off.
enum class AutoJogLock : std::uint8_t {
  None,              // buttons do not change
  OtherModeButtons,  // the mode button not pressed
  CloseButton,
};

struct AutoJogSwitch {
  ControlText control;
  TestCommand command;
  bool switchesOn = false;  // false: the off button
};

struct AutoJogPageProfile {
  bool available = false;
  std::string_view closeCaption;
  std::span<const TestParameterRow> rows;
  // The mode register heads the page's descriptor table: read with the rows, never shown.
  std::optional<link::ParameterDescriptor> modeDescriptor;
  // One function-3 read of readCount registers from readFirstRegister; the first row's
  // value is value number firstRowValue (1-based) of the reply. The character link
  // reads the rows one by one instead (readCount 0).
  std::uint16_t readFirstRegister = 0;
  std::uint16_t readCount = 0;
  std::size_t firstRowValue = 1;
  std::span<const AutoJogSwitch> switches;
  AutoJogLock lockWhileRunning = AutoJogLock::None;
  // Asked when the window is closed while a mode runs (closing sends no switch-off).
  std::string_view closeWhileRunningQuestion;
};

// --- Simulation page (TForm_Simulation) --------------------------------------------

struct SimulationPageProfile {
  bool available = false;
  TestCommand modeOn;
  TestCommand modeOff;
  // The live value: the model's first status value (St-01, motor speed), read as one
  // parameter: a register on the register protocol, status item "W" 01 on the
  // character link.
  ParameterTarget value{};
};

// --- Input forcing page (TForm_Input_IO) -------------------------------------------

struct LampColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend constexpr bool operator==(const LampColour&, const LampColour&) = default;
};

enum class SwitchAction : std::uint8_t {
  Toggle,     // a click flips the lamp and commits
  Momentary,  // green and commit while pressed, grey and commit on release
};

// One input slot: bit `slot` of the forcing word. The bit is 0 while the switch is on
// (lamp green) and 1 while it is off (lamp grey).
struct ForcingSlot {
  std::string_view switchName;
  std::string_view lampName;
  std::string_view label;
  SwitchAction action = SwitchAction::Toggle;
};

enum class ForcingEStop : std::uint8_t {
  None,           // no emergency-stop button
  AssignedInput,  // turns grey the lamp of the highest input assigned estopFunctionCode
  SlotSwitch,     // acts as a click on the switch of estopSlot
};

namespace forcingpage {
inline constexpr std::string_view kFormName = "TForm_Input_IO";
inline constexpr std::size_t kSlotCount = 12;
inline constexpr std::uint16_t kUsedBits = 0x0FFF;    // bits 12..15 are always 0
inline constexpr LampColour kLampOn{0, 255, 0};       // green
inline constexpr LampColour kLampOff{128, 128, 128};  // grey
inline constexpr ControlText kResendButton{"btn_IOWrite", "리 셋"};
inline constexpr ControlText kCloseButton{"GradRoundBtn2", kCloseCaptionKorean};
inline constexpr std::string_view kEStopButtonName = "BTN_ESTOP";
// The input labels that a model may rename after the drive's input assignment.
inline constexpr std::array<std::string_view, kSlotCount> kInputLabelNames = kInputLabelControls;
}  // namespace forcingpage

// The slots of KV-300 and KV-200, which name them after the speed-drive inputs.
// clang-format off
inline constexpr std::array<ForcingSlot, forcingpage::kSlotCount> kSpeedDriveForcingSlots{{
    {"SW_SVONEN", "Shape_SVONEN", "SVONEN", SwitchAction::Toggle},
    {"SW_SPD1",   "Shape_SPD1",   "SPD1",   SwitchAction::Toggle},
    {"SW_SPD2",   "Shape_SPD2",   "SPD2",   SwitchAction::Toggle},
    {"SW_SPD3",   "Shape_SPD3",   "SPD3",   SwitchAction::Toggle},
    {"SW_DIR",    "Shape_DIR",    "DIR",    SwitchAction::Toggle},
    {"SW_PPI",    "Shape_PPI",    "P/PI",   SwitchAction::Toggle},
    {"SW_CCWLIM", "Shape_CCWLIM", "CCWLIM", SwitchAction::Toggle},
    {"SW_CWLIM",  "Shape_CWLIM",  "CWLIM",  SwitchAction::Toggle},
    {"SW_TLIM",   "Shape_TLIM",   "TLIM",   SwitchAction::Toggle},
    {"SW_ESTOP",  "Shape_ESTOP",  "ESTOP",  SwitchAction::Toggle},
    {"SW_STOP",   "Shape_STOP",   "STOP",   SwitchAction::Toggle},
    {"SW_ALMRST", "Shape_ALMRST", "ALMRST", SwitchAction::Toggle},
}};
// clang-format on

struct InputForcingProfile {
  // The forcing word goes to the model's forcing register, and the page opens from the
  // tools menu item; both are part of the model's link profile (rtuRegisters, menu item
  // MenuCommand::InputForcing).
  bool available = false;
  std::string_view caption;
  std::span<const ForcingSlot> inputSlots;  // in bit order
  // At opening the labels forcingpage::kInputLabelNames take the names of the functions
  // assigned to inputs 1..12 (unless input 1 has code 0).
  bool labelsFollowAssignment = false;
  bool resendButtonActive = false;  // whether "리 셋" resends the current word
  ForcingEStop estop = ForcingEStop::None;
  std::size_t estopSlot = 0;            // SlotSwitch
  std::uint16_t estopFunctionCode = 0;  // AssignedInput
  std::string_view estopCaption;        // on the button
  std::string_view estopHeading;        // above the button
  ControlText estopAction;              // keyboard action; empty if none
  std::string_view estopShortcut;
};

// --- The topic ------------------------------------------------------------------------

// Pages a model does not have are default profiles: available false, empty texts and
// spans, zero commands.
struct TestOperationProfile {
  JogPageProfile jog;
  PositionTeachingProfile positionTeaching;
  AutoJogPageProfile autoJog;
  SimulationPageProfile simulation;
  InputForcingProfile inputForcing;
};

const TestOperationProfile& testOperationProfile(Model model);

// --- Building blocks of the per-model tables ---------------------------------------

// A forcing page whose labels stay as its slots name them. `estopSlot`: the switch that
// the emergency-stop button ("E-STOP") acts on; without one the page has no such button.
constexpr InputForcingProfile fixedLabelForcingPage(std::string_view caption,
                                                    std::span<const ForcingSlot> inputSlots,
                                                    bool resendButtonActive,
                                                    std::optional<std::size_t> estopSlot) {
  return InputForcingProfile{
      .available = true,
      .caption = caption,
      .inputSlots = inputSlots,
      .labelsFollowAssignment = false,
      .resendButtonActive = resendButtonActive,
      .estop = estopSlot ? ForcingEStop::SlotSwitch : ForcingEStop::None,
      .estopSlot = estopSlot.value_or(0),
      .estopFunctionCode = 0,
      .estopCaption = estopSlot ? std::string_view{"E-STOP"} : std::string_view{},
      .estopHeading = {},
      .estopAction = {},
      .estopShortcut = {},
  };
}

}  // namespace tarvo::models
