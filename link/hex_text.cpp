#include "link/hex_text.h"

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
      frame.position = i;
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
