#pragma once

#include <array>
#include <string_view>

// What the test pages show: window names, captions, control names and the row texts that
// several models share. The frames and registers behind the buttons are in
// test_command.h and the model profiles.
namespace tarvo::models {

// A named control and its caption.
struct ControlText {
  std::string_view name;
  std::string_view caption;
};

// Labels and control names of one parameter row of a test page.
struct TestRowText {
  std::string_view code;     // "JOG-02", "tS-11"
  std::string_view name;     // "Key Jog Speed[RPM]"
  std::string_view hint;     // range hint shown with the label; empty if none
  std::string_view display;  // value display
  std::string_view input;    // edit box; empty where the page gives it no name
  std::string_view button;   // write button ("쓰기")
};

// Shown when a command is not acknowledged.
inline constexpr std::string_view kInstructionFailMessage = "Instruction fail. Try again";
inline constexpr std::string_view kCloseCaptionKorean = "닫 기";
inline constexpr std::string_view kCloseCaptionEnglish = "Close";
inline constexpr ControlText kRefreshButton{"btnReflash", "새로읽기"};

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

// --- Automatic jog page (TForm_AUTOJOG) --------------------------------------------
namespace autojogpage {
inline constexpr std::string_view kFormName = "TForm_AUTOJOG";
inline constexpr std::string_view kCaption = "AUTOJOG";
inline constexpr std::string_view kOnCaption = "A-JOG ON";
inline constexpr std::string_view kOffCaption = "A-JOG OFF";
}  // namespace autojogpage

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

}  // namespace tarvo::models
