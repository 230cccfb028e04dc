#include "link/hex_text.h"

#include <algorithm>

#include "link/crc16.h"

namespace tarvo::link {
namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Bytes of the UTF-8 character that starts with `lead` (1 for anything that is no lead
// byte of a longer sequence).
std::size_t utf8Length(unsigned char lead) {
  if ((lead & 0xE0U) == 0xC0U) {
    return 2;
  }
  if ((lead & 0xF0U) == 0xE0U) {
    return 3;
  }
  if ((lead & 0xF8U) == 0xF0U) {
    return 4;
  }
  return 1;
}

// Characters (not bytes) before byte `end` of UTF-8 `text`.
std::size_t charactersBefore(std::string_view text, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) {
      ++count;
    }
  }
  return count;
}

}  // namespace

HexFrame parseHexFrame(std::string_view text) {
  HexFrame frame;
  int pendingHigh = -1;  // first digit of a pair, while its second is awaited
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == ' ' || c == '\t') && pendingHigh < 0) {
      continue;  // blanks only between whole bytes
    }
    const int value = digitValue(c);
    if (value < 0) {
      frame.bytes.clear();
      frame.error = HexError::BadCharacter;
      frame.badCharacter = c;
      const std::size_t length =
          std::min(utf8Length(static_cast<unsigned char>(c)), text.size() - i);
      frame.badCharacterText = std::string(text.substr(i, length));
      frame.position = charactersBefore(text, i);
      return frame;
    }
    if (pendingHigh < 0) {
      pendingHigh = value;
      continue;
    }
    frame.bytes.push_back(static_cast<std::uint8_t>(pendingHigh << 4 | value));
    pendingHigh = -1;
  }
  if (pendingHigh >= 0) {
    frame.bytes.clear();
    frame.error = HexError::OddDigits;
  } else if (frame.bytes.size() > kMaxHexFrameBytes) {
    frame.bytes.clear();
    frame.error = HexError::TooLong;
  }
  return frame;
}

std::string toHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4U]);
    text.push_back(kDigits[byte & 0x0FU]);
  }
  return text;
}

std::string crcHex(std::span<const std::uint8_t> bytes) {
  std::uint8_t check[2];
  putCrc(check, crc16(bytes));
  return toHex(check);
}

}  // namespace tarvo::link
