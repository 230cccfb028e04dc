#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "models/test_operation_profile.h"

// The jog and automatic jog pages of the English loaders that have them (KV-200, KV-100):
// "Close" buttons and English questions before closing a running page. Each model gives
// its frames, its rows and how it reads them.
namespace tarvo::models::english_loaders {

struct JogCommands {
  TestCommand on;
  TestCommand off;
  TestCommand forward;
  TestCommand reverse;
  TestCommand stop;
};

// `forwardLabel` and `reverseLabel` go under ▶ and ◀; empty for none.
constexpr JogPageProfile jogPage(std::string_view directionGroupCaption,
                                 std::string_view forwardLabel, std::string_view reverseLabel,
                                 const TestParameterRow& speed, const JogCommands& commands) {
  return JogPageProfile{
      .available = true,
      .directionGroupCaption = directionGroupCaption,
      .closeCaption = kCloseCaptionEnglish,
      .forwardLabel = forwardLabel,
      .reverseLabel = reverseLabel,
      .speed = speed,
      .jogOn = commands.on,
      .jogOff = commands.off,
      .forwardRun = commands.forward,
      .reverseRun = commands.reverse,
      .stop = commands.stop,
      .paintsPressedButton = false,
      .closeWhileOnQuestion = "JOG mode is still ON. Close anyway?",
  };
}

// The rows are read as one block of `readCount` registers from `readFirstRegister`, or
// one by one where `readCount` is 0 (character link).
constexpr AutoJogPageProfile autoJogPage(std::span<const TestParameterRow> rows,
                                         std::uint16_t readFirstRegister, std::uint16_t readCount,
                                         std::span<const AutoJogSwitch> switches,
                                         AutoJogLock lockWhileRunning) {
  return AutoJogPageProfile{
      .available = true,
      .closeCaption = kCloseCaptionEnglish,
      .rows = rows,
      .modeDescriptor = std::nullopt,
      .readFirstRegister = readFirstRegister,
      .readCount = readCount,
      .firstRowValue = 1,
      .switches = switches,
      .lockWhileRunning = lockWhileRunning,
      .closeWhileRunningQuestion = kAutoJogRunningQuestionEnglish,
  };
}

}  // namespace tarvo::models::english_loaders
