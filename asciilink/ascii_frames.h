#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "asciilink/ascii_parameter_record.h"

// Request frames of the character link: start byte 0xFF, letters and digits, end byte
// 0x03 and a check byte that makes everything after the start byte sum to 0 mod 256.
namespace tarvo::asciilink {

inline constexpr std::uint8_t kStartByte = 0xFF;
inline constexpr std::uint8_t kEndByte = 0x03;

using ShortFrame = std::array<std::uint8_t, 4>;
inline constexpr ShortFrame kLinkCheckFrame{0xFF, 0xFC, 0x03, 0x01};
inline constexpr ShortFrame kAcknowledgeFrame{0xFF, 0x01, 0x03, 0xFC};
inline constexpr ShortFrame kRefuseFrame{0xFF, 0x02, 0x03, 0xFB};

// Codes of the short replies (second byte).
inline constexpr std::uint8_t kAcknowledgeCode = 0x01;
inline constexpr std::uint8_t kRefusalCode = 0x02;
inline constexpr std::uint8_t kWriteAcceptedCode = '0';
inline constexpr std::uint8_t kWriteRefusedCode = '2';

// Item letters of the parameter groups P1..P5, the jog commands and the status items.
inline constexpr std::array<char, 5> kGroupLetters{'M', 'C', 'S', 'P', 'T'};
inline constexpr char kJogLetter = 'J';
inline constexpr char kStatusLetter = 'W';

// The address every request is built from: two command letters ("P" "R" read,
// "P" "W" write, "M" "A" / "M" "I" monitor), the item letter and the two-digit number.
struct AsciiAddress {
  char letter1 = 'P';
  char letter2 = 'R';
  char item = 'M';
  char tens = '0';
  char units = '1';

  friend bool operator==(const AsciiAddress&, const AsciiAddress&) = default;
};

// Address of parameter `number` (1..99) of the group with item letter `item`.
AsciiAddress parameterAddress(char letter2, char item, int number);

// Two's complement of the sum of `bytes`: appended after the end byte.
std::uint8_t checkByte(std::span<const std::uint8_t> bytes);

struct AsciiRequest {
  std::array<std::uint8_t, 18> bytes{};
  std::size_t length = 0;

  [[nodiscard]] std::span<const std::uint8_t> frame() const { return {bytes.data(), length}; }
};

// Read request: 5 bytes "MI" for the status string (item W, number 12), 6 bytes "MA"
// plus item digit for the short monitor requests, otherwise 8 bytes with the full address.
AsciiRequest buildReadRequest(const AsciiAddress& address);

enum class WriteBuildError : std::uint8_t {
  None,
  WrongData,        // empty, out of range, or too long for the value field: "Wrong Data"
  VerifyDataError,  // not a number: "Verify Data Error"
};

struct WriteBuildResult {
  AsciiRequest request;  // length 0 unless error is None
  WriteBuildError error = WriteBuildError::None;
};

// The 18-byte write request: address header, the value rounded to the record's decimals
// (halves to even) right-aligned in a 10-character field, end byte, check byte.
WriteBuildResult buildWriteRequest(const AsciiAddress& address, std::string_view valueText,
                                   const AsciiParameterRecord& record);
// The same for a value already read from its text (a non-finite one is WrongData).
WriteBuildResult buildWriteRequest(const AsciiAddress& address, double value,
                                   const AsciiParameterRecord& record);

// Advances the two-digit parameter number by one ("09" -> "10").
void nextParameterNumber(AsciiAddress& address);

// The value text a write sends: the value rounded to `decimals` places, shortest
// decimal form, "." as separator.
std::string formatWriteValue(double value, int decimals);

}  // namespace tarvo::asciilink
