#include "models/english_loaders/test_operation_profile.h"
#include "models/model_folders.h"
#include "models/test_operation_profile.h"

// KV-100 test pages over the character link: jog (commands "CJ"), automatic jog
// (commands "CA", rows in item group 'A') and simulation (commands "CS"). No input
// forcing, no position teaching.
namespace tarvo::models::kv100 {
namespace {

constexpr std::string_view kJogLetters = "CJ";
constexpr std::string_view kAutoJogLetters = "CA";
constexpr std::string_view kSimulationLetters = "CS";

// Items 01 .. 06 of group 'A', read one by one; same rows and labels as KV-200.
// clang-format off
constexpr std::array<TestParameterRow, 6> kAutoJogRows{{
    asciiRow(kTsAutoJogRowTexts[0], kAutoJogItemLetter, 1, -5000.0, 5000.0, 1),
    asciiRow(kTsAutoJogRowTexts[1], kAutoJogItemLetter, 2, -5000.0, 5000.0, 1),
    asciiRow(kTsAutoJogRowTexts[2], kAutoJogItemLetter, 3, -5000.0, 5000.0, 1),
    asciiRow(kTsAutoJogRowTexts[3], kAutoJogItemLetter, 4, 1.0,     50000.0, 0),
    asciiRow(kTsAutoJogRowTexts[4], kAutoJogItemLetter, 5, 1.0,     50000.0, 0),
    asciiRow(kTsAutoJogRowTexts[5], kAutoJogItemLetter, 6, 1.0,     50000.0, 0),
}};

constexpr std::array<AutoJogSwitch, 2> kAutoJogSwitches{{
    {kAutoJogOnButton,  characterCommand(kAutoJogLetters, '5'), true},
    {kAutoJogOffButton, characterCommand(kAutoJogLetters, '0'), false},
}};
// clang-format on

constexpr english_loaders::JogCommands kJogCommands{
    .on = characterCommand(kJogLetters, '1'),
    .off = characterCommand(kJogLetters, '0'),
    .forward = characterCommand(kJogLetters, 0x83),
    .reverse = characterCommand(kJogLetters, 0x84),
    .stop = characterCommand(kJogLetters, 0x88),
};

constexpr TestOperationProfile kProfile{
    .jog = english_loaders::jogPage(
        "회전방향 선택(모터 Shaft측 기준)", {}, {},
        asciiRow(kTsJogSpeedText, kJogItemLetter, 1, -5000.0, 5000.0, 1), kJogCommands),
    .positionTeaching = {},
    .autoJog =
        english_loaders::autoJogPage(kAutoJogRows, 0, 0, kAutoJogSwitches, AutoJogLock::None),
    .simulation =
        {
            .available = true,
            .modeOn = characterCommand(kSimulationLetters, '1'),
            .modeOff = characterCommand(kSimulationLetters, '0'),
            // St-01, motor speed: status item "W" 01, shown as the drive sends it.
            .value = {.letter = 'W', .number = 1},
        },
    .inputForcing = {},
};

}  // namespace

const TestOperationProfile& testOperationProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100
