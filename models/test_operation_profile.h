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
#include "link/request_frames.h"
#include "models/model.h"
#include "models/parameter_target.h"

// The test operation pages of a drive model: jog, position teaching, automatic jog,
// simulation and input forcing. Each page's profile says whether the model has the page,
// which command frames its buttons send, which parameters it reads and writes, and the
// texts that differ between models. Texts that every model with the page shares are the
// constants in the page's namespace below.
namespace tarvo::models {

// A named control and its caption.
struct ControlText {
  std::string_view name;
  std::string_view caption;
};

// One drive command of a test page.
// Register protocol: the ten-byte frame station, function, register, value, CRC.
// Character link: the six-byte frame FF, two command letters, command byte, 03, check.
struct TestCommand {
  std::uint8_t function = 0;  // 0x46 jog, 0x47 automatic jog, 0x48 simulation, 6 a write
  std::uint16_t registerAddress = 0;
  std::uint32_t value = 0;     // register value; the command byte on the character link
  std::string_view letters{};  // "CJ", "CA", "CS" on the character link; empty otherwise

  [[nodiscard]] constexpr bool isCharacterCommand() const { return !letters.empty(); }
  // The ten-byte frame for the drive at `station`.
  [[nodiscard]] link::ValueFrame valueFrame(std::uint8_t station) const;
  // The six-byte character-link frame.
  [[nodiscard]] std::array<std::uint8_t, 6> characterFrame() const;
};

constexpr TestCommand registerCommand(std::uint8_t function, std::uint16_t registerAddress,
                                      std::uint32_t value) {
  return TestCommand{function, registerAddress, value, {}};
}

constexpr TestCommand characterCommand(std::string_view letters, std::uint8_t code) {
  return TestCommand{0, 0, code, letters};
}

// Labels and control names of one parameter row of a test page.
struct TestRowText {
  std::string_view code;     // "JOG-02", "tS-11"
  std::string_view name;     // "Key Jog Speed[RPM]"
  std::string_view hint;     // range hint shown with the label; empty if none
  std::string_view display;  // value display
  std::string_view input;    // edit box; empty where the page gives it no name
  std::string_view button;   // write button ("쓰기")
};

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

// Shown when a command is not acknowledged.
inline constexpr std::string_view kInstructionFailMessage = "Instruction fail. Try again";
inline constexpr std::string_view kCloseCaptionKorean = "닫 기";
inline constexpr std::string_view kCloseCaptionEnglish = "Close";
inline constexpr ControlText kRefreshButton{"btnReflash", "새로읽기"};

// Item letters of the character link's test parameters.
inline constexpr char kJogItemLetter = 'J';
inline constexpr char kAutoJogItemLetter = 'A';

// --- Jog page (TForm_JOG) ----------------------------------------------------------

namespace jogpage {
inline constexpr std::string_view kFormName = "TForm_JOG";
inline constexpr std::string_view kCaption = "JOG MODE";
// The red warning, two lines.
inline constexpr std::array<std::string_view, 2> kWarningLines{
    "JOG ON 하기전 회전체 근처에 사람이 없음을 ", "반드시 확인 하십시오."};
inline constexpr std::string_view kOnOffGroupCaption = "JOG MODE ON/OFF";
inline constexpr ControlText kJogOn{"BtnJogOn", "JOG ON"};
inline constexpr ControlText kJogOff{"BtnJogOff", "JOG OFF"};
inline constexpr ControlText kForward{"BtnJog_Forward1", "▶"};
inline constexpr ControlText kReverse{"BtnJog_Reverse", "◀"};
inline constexpr ControlText kEmergencyStop{"BTN_ESTOP", "비상정지"};
inline constexpr std::string_view kCloseButtonName = "btnClose";
inline constexpr std::string_view kDirectionGroupCaption = "회전 방향 선택(모터 Shaft 측 기준)";
}  // namespace jogpage

// How the jog speed is shown again after a write.
enum class JogSpeedReadBack : std::uint8_t {
  JogRead,    // TThread_JOG_READ, the page's own reader
  ReadAgain,  // TThread_Read_Again, the generic one-parameter re-read
};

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
  JogSpeedReadBack speedReadBack = JogSpeedReadBack::JogRead;
  // Asked when the window is closed while jog mode is on (closing sends no JOG OFF).
  std::string_view closeWhileOnQuestion;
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
  // The model's jog settings (jog speeds, incremental jog values) are this parameter
  // group; the window takes their descriptors from that group's table.
  int jogParameterGroup = 0;
};

// --- Automatic jog page (TForm_AUTOJOG) --------------------------------------------

namespace autojogpage {
inline constexpr std::string_view kFormName = "TForm_AUTOJOG";
inline constexpr std::string_view kCaption = "AUTOJOG";
inline constexpr std::string_view kOnCaption = "A-JOG ON";
inline constexpr std::string_view kOffCaption = "A-JOG OFF";
}  // namespace autojogpage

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
  std::string_view modeCode;  // its parameter code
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

// Row texts of the automatic jog page that KV-200 and KV-100 share.
inline constexpr std::array<TestRowText, 6> kTsAutoJogRowTexts{{
    {"tS-11", "Auto Jog Speed1 [RPM]", {}, "STextAutoJog_01", {}, "btnAutojog_01"},
    {"tS-12", "Auto Jog Speed2 [RPM]", {}, "STextAutoJog_02", {}, "btnAutojog_02"},
    {"tS-13", "Auto Jog Speed3 [RPM]", {}, "STextAutoJog_03", {}, "btnAutojog_03"},
    {"tS-14", "Auto Jog Time1 [sec]", {}, "STextAutoJog_04", {}, "btnAutojog_04"},
    {"tS-15", "Auto Jog Time2 [sec]", {}, "STextAutoJog_05", {}, "btnAutojog_05"},
    {"tS-16", "Auto Jog Time3 [sec]", {}, "STextAutoJog_06", {}, "btnAutojog_06"},
}};

// The jog speed row texts that KV-200 and KV-100 share.
inline constexpr TestRowText kTsJogSpeedText{
    "tS-01",       "Jog Command[RPM]", "조그 속도지령  -5000.0 ~ 5000.0",
    "STextJOG_01", "EditJOG_01",       "btnJOG_01"};

inline constexpr std::string_view kAutoJogRunningQuestionEnglish =
    "Auto-JOG is still running. Close anyway?";

inline constexpr ControlText kAutoJogOnButton{"btnAJog_On", autojogpage::kOnCaption};
inline constexpr ControlText kAutoJogOffButton{"btnAJog_Off", autojogpage::kOffCaption};

// --- Simulation page (TForm_Simulation) --------------------------------------------

namespace simulationpage {
inline constexpr std::string_view kFormName = "TForm_Simulation";
inline constexpr std::string_view kCaption = "Simulation";
inline constexpr ControlText kModeOn{"btnS_Mode_On", "S-MODE ON"};
inline constexpr ControlText kModeOff{"btnS_Mode_Off", "S-MODE OFF"};
inline constexpr std::string_view kValueCode = "St-01";
inline constexpr std::string_view kValueName = "Motor Speed [RPM]";
inline constexpr std::string_view kValueDisplay = "STextSimulation_01";
inline constexpr std::string_view kCloseCaption = kCloseCaptionEnglish;
}  // namespace simulationpage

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
inline constexpr std::array<std::string_view, kSlotCount> kInputLabelNames{
    "Lbl_Input_01", "Lbl_Input_02", "Lbl_Input_03", "Lbl_Input_04", "Lbl_Input_05", "Lbl_Input_06",
    "Lbl_Input_07", "Lbl_Input_08", "Lbl_Input_09", "Lbl_Input_10", "Lbl_Input_11", "Lbl_Input_12"};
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

namespace kv300 {
const TestOperationProfile& testOperationProfile();
}
namespace kv200s {
const TestOperationProfile& testOperationProfile();
}
namespace kv200 {
const TestOperationProfile& testOperationProfile();
}
namespace kv100 {
const TestOperationProfile& testOperationProfile();
}

}  // namespace tarvo::models
