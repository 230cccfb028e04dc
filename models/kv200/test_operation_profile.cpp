#include "models/english_loaders/test_operation_profile.h"
#include "models/model_folders.h"
#include "models/test_operation_profile.h"

// KV-200 test pages: jog, automatic jog (three speeds and three times, tS-11 to tS-16),
// simulation and input forcing. No position teaching.
namespace tarvo::models::kv200 {
namespace {

using link::kAutoJogCommand;
using link::kJogCommand;
using link::kSimulationCommand;

// Registers 700 .. 705, read as one block of six.
// clang-format off
constexpr std::array<TestParameterRow, 6> kAutoJogRows{{
    rtuRow(kTsAutoJogRowTexts[0], 700, kFloat, -5000.0F, 5000.0F, -1),
    rtuRow(kTsAutoJogRowTexts[1], 701, kFloat, -5000.0F, 5000.0F, -1),
    rtuRow(kTsAutoJogRowTexts[2], 702, kFloat, -5000.0F, 5000.0F, -1),
    rtuRow(kTsAutoJogRowTexts[3], 703, kInt,   1.0F,     50000.0F, 0),
    rtuRow(kTsAutoJogRowTexts[4], 704, kInt,   1.0F,     50000.0F, 0),
    rtuRow(kTsAutoJogRowTexts[5], 705, kInt,   1.0F,     50000.0F, 0),
}};

constexpr std::array<AutoJogSwitch, 2> kAutoJogSwitches{{
    {kAutoJogOnButton,  registerCommand(kAutoJogCommand, 0x04B7, 0x35), true},
    {kAutoJogOffButton, registerCommand(kAutoJogCommand, 0x04B8, 0x30), false},
}};
// clang-format on

constexpr english_loaders::JogCommands kJogCommands{
    .on = registerCommand(kJogCommand, 0x04B0, 0x31),
    .off = registerCommand(kJogCommand, 0x04B1, 0x30),
    .forward = registerCommand(kJogCommand, 0x04B2, 0x83),
    .reverse = registerCommand(kJogCommand, 0x04B3, 0x84),
    .stop = registerCommand(kJogCommand, 0x04B4, 0x88),
};

constexpr TestOperationProfile kProfile{
    .jog = english_loaders::jogPage(jogpage::kDirectionGroupCaption, "시계 방향", "반시계 방향",
                                    rtuRow(kTsJogSpeedText, 600, kFloat, -5000.0F, 5000.0F, -1),
                                    kJogCommands),
    .positionTeaching = {},
    .autoJog = english_loaders::autoJogPage(kAutoJogRows, 700, 6, kAutoJogSwitches,
                                            AutoJogLock::CloseButton),
    .simulation =
        {
            .available = true,
            .modeOn = registerCommand(kSimulationCommand, 0x04B9, 0x31),
            .modeOff = registerCommand(kSimulationCommand, 0x04BA, 0x30),
            // St-01, the first status value, shown with one decimal.
            .value = {.descriptor = link::makeDescriptor(10, kFloat, -9999.9F, 9999.9F, -1)},
        },
    // The emergency-stop button acts on SW_ESTOP.
    .inputForcing = fixedLabelForcingPage("Input Status Control Panel", kSpeedDriveForcingSlots,
                                          /*resendButtonActive=*/true, /*estopSlot=*/9),
};

}  // namespace

const TestOperationProfile& testOperationProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
