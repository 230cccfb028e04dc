#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "link/reply_values.h"

// What the character link's value fields and its I/O status text mean: decoding of the
// replies, apart from what a window makes of them.
namespace tarvo::asciilink {

// The character link sends the terminal states as one text, one character per lamp:
// the inputs first, then the outputs; "1" is on, anything else off.
struct IoStatusText {
  AsciiAddress address{};  // item "W", number "12": sent as the short "MI" request
  std::size_t length = 0;  // 0: the model reads the I/O status register instead
  std::size_t inputOffset = 0;
  std::size_t inputCount = 0;
  std::size_t outputOffset = 0;
  std::size_t outputCount = 0;
  char onCharacter = '1';
};

// The terminal states of an I/O text: entry j of the inputs is character `inputOffset`
// + j, entry j of the outputs character `outputOffset` + j; the on-character ("1") is
// on, any other character or a missing one is off.
link::TerminalBits terminalBitsFromIoText(const IoStatusText& layout, std::string_view ioText);

// A value as the drive sends it, without the blanks that pad its right-aligned field.
std::string valueFieldText(std::string_view valueField);

}  // namespace tarvo::asciilink
