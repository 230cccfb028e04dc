#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Frames typed and shown as hexadecimal text, as the bus tool handles them: two digits
// per byte, upper or lower case, blanks between byte pairs allowed (frames are often
// pasted that way), at most 30 bytes.
namespace tarvo::link {

inline constexpr std::size_t kMaxHexFrameBytes = 30;

enum class HexError : std::uint8_t {
  None,
  OddDigits,     // a half byte would be left over
  TooLong,       // more than kMaxHexFrameBytes bytes
  BadCharacter,  // `badCharacterText` at `position` (0-based, in characters as typed)
};

struct HexFrame {
  std::vector<std::uint8_t> bytes;
  HexError error = HexError::None;
  char badCharacter = 0;         // its first byte
  std::string badCharacterText;  // the whole character as typed (UTF-8), e.g. "가"
  std::size_t position = 0;

  [[nodiscard]] bool ok() const { return error == HexError::None; }
};

HexFrame parseHexFrame(std::string_view text);

// Upper-case digits, no separators: {0x01, 0x0A} -> "010A".
std::string toHex(std::span<const std::uint8_t> bytes);

// The Modbus RTU check of the frame as text to append: low byte first, upper-case
// ("840A" for 01 03 00 00 00 01; "FFFF" for no bytes).
std::string crcHex(std::span<const std::uint8_t> bytes);

}  // namespace tarvo::link
