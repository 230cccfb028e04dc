/*
 * Describes the KV-200S test pages as one constant TestOperationProfile that
 * testOperationProfile() hands out by reference. Only position teaching and input forcing are
 * filled in; jog, autoJog and simulation stay value-initialized. The teaching window offers the 31
 * codes of kTeachingTargets and reads the current position from register 11 with -1 decimals. Each
 * mode, direction, stop and exit button carries a registerCommand on kJogCommand with an address
 * and a value, plus its success and failure texts. For example, exit reuses address 0x04BB of the
 * JOG0 mode but sends 0x8A instead of 1.
 */
#include "models/test_operation_profile.h"
#include "models/model_folders.h"

// KV-200S test pages: the position teaching window of the P5 page and input forcing.
// The main window has no jog, automatic jog or simulation page.
namespace tarvo::models::kv200s {
namespace {

using link::kJogCommand;

// The P5 position commands the teaching window can store into (P5-32 cannot).
constexpr std::array<std::string_view, 31> kTeachingTargets{
    "P5-01", "P5-02", "P5-03", "P5-04", "P5-05", "P5-06", "P5-07", "P5-08",
    "P5-09", "P5-10", "P5-11", "P5-12", "P5-13", "P5-14", "P5-15", "P5-16",
    "P5-17", "P5-18", "P5-19", "P5-20", "P5-21", "P5-22", "P5-23", "P5-24",
    "P5-25", "P5-26", "P5-27", "P5-28", "P5-29", "P5-30", "P5-31"};

// clang-format off
constexpr std::array<TeachingCommand, 4> kTeachingModes{{
    {{"RadioButton_JOG0",  "JOG0"},  registerCommand(kJogCommand, 0x04BB, 1), "JOG_0 OK",  "JOG_0 FAIL"},
    {{"RadioButton_JOG1",  "JOG1"},  registerCommand(kJogCommand, 0x04BC, 2), "JOG_1 OK",  "JOG_1 FAIL"},
    {{"RadioButton_IJOG0", "IJOG0"}, registerCommand(kJogCommand, 0x04BD, 3), "IJOG_0 OK", "IJOG_0 FAIL"},
    {{"RadioButton_IJOG1", "IJOG1"}, registerCommand(kJogCommand, 0x04BE, 4), "IJOG_1 OK", "IJOG_1 FAIL"},
}};

// Slots 5, 9, 10 and 11 are push buttons: the input is forced only while held.
constexpr std::array<ForcingSlot, forcingpage::kSlotCount> kForcingSlots{{
    {"SW_SVONEN",  "Shape_SVONEN",  "COM0",        SwitchAction::Toggle},
    {"SW_SPD1",    "Shape_SPD1",    "COM1",        SwitchAction::Toggle},
    {"SW_SPD2",    "Shape_SPD2",    "COM2",        SwitchAction::Toggle},
    {"SW_SPD3",    "Shape_SPD3",    "COM3",        SwitchAction::Toggle},
    {"SW_DIR",     "Shape_DIR",     "COM4",        SwitchAction::Toggle},
    {"SW_PPI",     "Shape_PPI",     "START",       SwitchAction::Momentary},
    {"SW_CCWLIM",  "Shape_CCWLIM",  "SVONEN",      SwitchAction::Toggle},
    {"SW_CWLIM",   "Shape_CWLIM",   "CCWLIM",      SwitchAction::Toggle},
    {"SW_TLIM",    "Shape_TLIM",    "CWLIM",       SwitchAction::Toggle},
    {"SW_ESTOP",   "Shape_ESTOP",   "OrgDog",      SwitchAction::Momentary},
    {"SW_STOP",    "Shape_STOP",    "OrgCom",      SwitchAction::Momentary},
    {"SW_ALARMST", "Shape_ALARMST", "ALMRST/STOP", SwitchAction::Momentary},
}};
// clang-format on

constexpr TestOperationProfile kProfile{
    .jog = {},
    .positionTeaching =
        {
            .available = true,
            .formName = "TForm_JOGC",
            .caption = "JOG SET WINDOW",
            .groupBoxCaption = "JOG",
            .selectorName = "ComboBox_JOG",
            .selectorPlaceholder = "JOG MODE",
            .targets = kTeachingTargets,
            .openButton = {"Btn_JOG", "JOG"},
            .noTargetMessage = "Choose Parameter.",
            .positionDisplay = "SText_POSITION",
            .positionInitialText = "0000.0",
            .positionLabel = "현재 표시값",
            .statusDisplay = "StaticText_SF",
            .statusInitialText = "READY...",
            .positionRegister = 11,  // St-02 "Current Position"
            .positionDecimals = -1,
            .modes = kTeachingModes,
            .clockwise = {{"SpeedButton_Right_I", {}},
                          registerCommand(kJogCommand, 0x04B3, 0x84),
                          "JOG_CW",
                          "Order CW Fail"},
            .counterClockwise = {{"SpeedButton_Left_I", {}},
                                 registerCommand(kJogCommand, 0x04B2, 0x83),
                                 "JOG_CCW",
                                 "Order CCW Fail"},
            .stop = {{"SpeedButton_STOP_I", {}},
                     registerCommand(kJogCommand, 0x04B4, 0x88),
                     "STOP",
                     "Order Stop Fail"},
            .exit = {{"Btn_exit", "EXIT"},
                     registerCommand(kJogCommand, 0x04BB, 0x8A),
                     "JOG EXIT",
                     "JOG EXIT Fail"},
            .saveButton = {"Btn_Save", "SAVE"},
            .closeWhileMovingQuestion = "The axis is still moving. Stop it and close?",
        },
    .autoJog = {},
    .simulation = {},
    // "리 셋" has no action on this model; there is no emergency-stop button.
    .inputForcing = fixedLabelForcingPage("입력접점 제어창", kForcingSlots,
                                          /*resendButtonActive=*/false, std::nullopt),
};

}  // namespace

// Returns a reference, not a copy. kProfile is a namespace-scope constexpr object, so it is
// constant-initialized and the reference stays valid for the whole run. modelProfile() calls this
// function while building its own static profile, and constant initialization ensures kProfile
// already exists at that point.
const TestOperationProfile& testOperationProfile() {
  // Every call returns the same object, so callers may keep the reference or its address.
  return kProfile;
}

}  // namespace tarvo::models::kv200s
