/*
 * Builds, as one constant TestOperationProfile, the KV-300's test windows as data for a shared
 * test-page code to read. The jog window sends its five actions as jog commands, each with its own
 * code and value, takes its speed from register 1001 and shows St-03 and St-07 live. The auto-jog
 * window reads the mode register and the sixteen programme rows together and turns modes on or off
 * through three switches. The forcing window labels its inputs by the assigned functions and
 * locates its E-stop the same way. Nothing here changes at run time, so the profile can be read at
 * any point and in any order.
 */
#include "models/test_operation_profile.h"
#include "models/model_folders.h"

// KV-300 test pages: jog, automatic jog (the drive's eight-step programme, JOG-04 to
// JOG-19) and input forcing. No simulation page, no position teaching.
namespace tarvo::models::kv300 {
namespace {

using link::kJogCommand;
using link::kWriteRegister;

// The automatic jog switch: register 1002 (JOG-03), 0 off, 1 mode 1, 2 mode 2. Written
// with an ordinary function-6 write.
constexpr std::uint16_t kAutoJogModeRegister = 1002;

// Rows JOG-04 .. JOG-19; row n (display _02 .. _17) writes register 1001 + n.
// clang-format off
constexpr std::array<TestParameterRow, 16> kAutoJogRows{{
    rtuRow({"JOG-04", "Jog Speed1 [rpm]",           {}, "STextAutojog_02", {}, "btnAutojog_02"}, 1003, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-05", "Jog Time1/REV1 [sec]/[rev]", {}, "STextAutojog_03", {}, "btnAutojog_03"}, 1004, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-06", "Jog Speed2 [rpm]",           {}, "STextAutojog_04", {}, "btnAutojog_04"}, 1005, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-07", "Jog Time2/REV2 [sec]/[rev]", {}, "STextAutojog_05", {}, "btnAutojog_05"}, 1006, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-08", "Jog Speed3 [rpm]",           {}, "STextAutojog_06", {}, "btnAutojog_06"}, 1007, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-09", "Jog Time3/REV3 [sec]/[rev]", {}, "STextAutojog_07", {}, "btnAutojog_07"}, 1008, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-10", "Jog Speed4 [rpm]",           {}, "STextAutojog_08", {}, "btnAutojog_08"}, 1009, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-11", "Jog Time4/REV4 [sec]/[rev]", {}, "STextAutojog_09", {}, "btnAutojog_09"}, 1010, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-12", "Jog Speed5 [rpm]",           {}, "STextAutojog_10", {}, "btnAutojog_10"}, 1011, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-13", "Jog Time5/REV5 [sec]/[rev]", {}, "STextAutojog_11", {}, "btnAutojog_11"}, 1012, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-14", "Jog Speed6 [rpm]",           {}, "STextAutojog_12", {}, "btnAutojog_12"}, 1013, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-15", "Jog Time6/REV6 [sec]/[rev]", {}, "STextAutojog_13", {}, "btnAutojog_13"}, 1014, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-16", "Jog Speed7 [rpm]",           {}, "STextAutojog_14", {}, "btnAutojog_14"}, 1015, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-17", "Jog Time7/REV7 [sec]/[rev]", {}, "STextAutojog_15", {}, "btnAutojog_15"}, 1016, kFloat, 0.0F, 5000.0F, -1),
    rtuRow({"JOG-18", "Jog Speed8 [rpm]",           {}, "STextAutojog_16", {}, "btnAutojog_16"}, 1017, kFloat, -9999.9F, 9999.9F, -1),
    rtuRow({"JOG-19", "Jog Time8/REV8 [sec]/[rev]", {}, "STextAutojog_17", {}, "btnAutojog_17"}, 1018, kFloat, 0.0F, 5000.0F, -1),
}};

// Each switch writes its mode number into the single mode register, so pressing one replaces the
// previous mode rather than adding to it. The third field is true for the two switches that write
// a nonzero mode and false for the off switch, which writes 0.
constexpr std::array<AutoJogSwitch, 3> kAutoJogSwitches{{
    {{"btnAJog1_On", "Mode 1"},       registerCommand(kWriteRegister, kAutoJogModeRegister, 1), true},
    {{"btnAJog2_On", "Mode 2"},       registerCommand(kWriteRegister, kAutoJogModeRegister, 2), true},
    {{"btnAJog_Off", "Auto-JOG OFF"}, registerCommand(kWriteRegister, kAutoJogModeRegister, 0), false},
}};
// clang-format on

// The motor's speed and position, shown live in the jog window: the status block's
// St-03 and St-07, read in one request.
constexpr std::array kJogLiveValues{
    rtuRow({"St-03", "Motor Speed [rpm]", {}, "STextJog_MotorSpeed", {}, {}}, 12, kFloat, -9999.9F,
           9999.9F, -1),
    rtuRow({"St-07", "Feedback Pulse [pls]", {}, "STextJog_FeedbackPulse", {}, {}}, 16, kFloat,
           -2.0e9F, 2.0e9F, 0),
};

// The auto-jog read spans registers 1002 through 1018 (1002 + 17 − 1). That covers the mode
// register and the sixteen rows at 1003 to 1018 in one request, so the read count must grow with
// the rows. The jog commands use distinct codes 0x0898 to 0x089C with values 1 to 5, and forward
// is clockwise. Position teaching and simulation stay value-initialized. Input forcing finds its
// E-stop slot as the input assigned function code 16, not by a fixed terminal.
constexpr TestOperationProfile kProfile{
    .jog =
        {
            .available = true,
            .directionGroupCaption = jogpage::kDirectionGroupCaption,
            .closeCaption = kCloseCaptionKorean,
            .forwardLabel = "시계 방향",
            .reverseLabel = "반시계 방향",
            .speed = rtuRow(
                {"JOG-02", "Key Jog Speed[RPM]", {}, "STextJOG_01", "EditJOG_01", "btnJOG_01"},
                1001, kFloat, -9999.9F, 9999.9F, -1),
            .jogOn = registerCommand(kJogCommand, 0x0898, 1),
            .jogOff = registerCommand(kJogCommand, 0x0899, 2),
            .forwardRun = registerCommand(kJogCommand, 0x089A, 3),  // clockwise
            .reverseRun = registerCommand(kJogCommand, 0x089B, 4),  // counter-clockwise
            .stop = registerCommand(kJogCommand, 0x089C, 5),
            .paintsPressedButton = true,
            .closeWhileOnQuestion = "JOG 모드가 켜져 있습니다. 그래도 닫으시겠습니까?",
            .liveValues = kJogLiveValues,
        },
    .positionTeaching = {},
    .autoJog =
        {
            .available = true,
            .closeCaption = kCloseCaptionKorean,
            .rows = kAutoJogRows,
            .modeDescriptor = link::makeDescriptor(kAutoJogModeRegister, kInt, 0.0F, 2.0F, 0),
            .readFirstRegister = kAutoJogModeRegister,
            .readCount = 17,
            .firstRowValue = 2,
            .switches = kAutoJogSwitches,
            .lockWhileRunning = AutoJogLock::OtherModeButtons,
            .closeWhileRunningQuestion = "자동 JOG가 동작 중입니다. 그래도 닫으시겠습니까?",
        },
    .simulation = {},
    .inputForcing =
        {
            .available = true,
            .caption = "Input Status Control Panel",
            .inputSlots = kSpeedDriveForcingSlots,
            .labelsFollowAssignment = true,
            .resendButtonActive = true,
            .estop = ForcingEStop::AssignedInput,
            .estopSlot = 0,
            .estopFunctionCode = 16,  // "ESTOP" in the input function list
            .estopCaption = "E-STOP",
            .estopHeading = "비 상 정 지",
            .estopAction = {"ACTION_ESTOP", "ESTOP"},
            .estopShortcut = "Ctrl+E",
        },
};

}  // namespace

// Returns a reference to a constant at namespace scope, so the object lives for the whole program
// and callers may keep the reference.
const TestOperationProfile& testOperationProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300
