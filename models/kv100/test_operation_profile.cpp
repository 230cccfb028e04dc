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

constexpr TestOperationProfile kProfile{
    .jog =
        {
            .available = true,
            .directionGroupCaption = "회전방향 선택(모터 Shaft측 기준)",
            .closeCaption = kCloseCaptionEnglish,
            .forwardLabel = {},
            .reverseLabel = {},
            .speed = asciiRow(kTsJogSpeedText, kJogItemLetter, 1, -5000.0, 5000.0, 1),
            .jogOn = characterCommand(kJogLetters, '1'),
            .jogOff = characterCommand(kJogLetters, '0'),
            .forwardRun = characterCommand(kJogLetters, 0x83),
            .reverseRun = characterCommand(kJogLetters, 0x84),
            .stop = characterCommand(kJogLetters, 0x88),
            .paintsPressedButton = false,
            .speedReadBack = JogSpeedReadBack::JogRead,
            .closeWhileOnQuestion = "JOG mode is still ON. Close anyway?",
        },
    .positionTeaching = {},
    .autoJog =
        {
            .available = true,
            .closeCaption = kCloseCaptionEnglish,
            .rows = kAutoJogRows,
            .modeDescriptor = std::nullopt,
            .modeCode = {},
            .readFirstRegister = 0,
            .readCount = 0,
            .firstRowValue = 1,
            .switches = kAutoJogSwitches,
            .lockWhileRunning = AutoJogLock::None,
            .closeWhileRunningQuestion = kAutoJogRunningQuestionEnglish,
        },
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
