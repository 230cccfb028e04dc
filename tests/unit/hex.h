/*
 * Converts hex text to bytes and back for test frames. fromHex takes digits of either case, skips
 * spaces and throws on any other character. toHex writes upper-case pairs with no separators.
 */
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Hex text <-> bytes for writing frames in tests the way they are written on paper:
// "01 03 00 0A" or "0103000A". Upper-case output.
namespace tarvo::test {

inline std::vector<std::uint8_t> fromHex(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  // Holds the first digit of the byte being read, or -1 when none is waiting: "0A" gives 0, then
  // 0*16+10 = 10.
  int high = -1;
  for (char c : text) {
    // Spaces are skipped even between the two digits of one byte, so "0 A" also reads as 0x0A.
    if (c == ' ') {
      continue;
    }
    int nibble = -1;
    if (c >= '0' && c <= '9') {
      nibble = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      nibble = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      nibble = c - 'a' + 10;
    } else {
      throw std::invalid_argument("not a hex digit in test frame");
    }
    if (high < 0) {
      high = nibble;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + nibble));
      high = -1;
    }
  }
  // A digit still waiting means the text ended halfway through a byte.
  if (high >= 0) {
    throw std::invalid_argument("odd number of hex digits in test frame");
  }
  return bytes;
}

inline std::string toHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4U];
    text += kDigits[b & 0x0FU];
  }
  return text;
}

}  // namespace tarvo::test
