/*
 * Builds the request frames of the character link. startRequest writes the start byte and the
 * address characters into the fixed 18-byte buffer, and seal appends the end byte and the check
 * byte. Read requests use a short form for the status string and the monitor items and the full
 * address otherwise. A write first rejects empty text, unparsable text, out-of-range values and
 * values too long for the field. It then right-aligns the rounded value in the 10-character field
 * that starts after the five address bytes. nextParameterNumber steps the two-digit number when
 * walking a group's parameters.
 */
#include "asciilink/ascii_frames.h"

#include <cmath>
#include <numeric>

#include "link/number_text.h"

namespace tarvo::asciilink {
namespace {

constexpr std::size_t kValueFieldOffset = 6;
constexpr std::size_t kValueFieldLength = 10;
// The layout is 1 start byte, 5 address bytes, 10 value bytes, the end byte and the check byte,
// which is 18; the assert ties the buffer size to this layout.
static_assert(kValueFieldOffset + kValueFieldLength + 2 == sizeof(AsciiRequest::bytes),
              "a write request is 18 bytes");

// Appends the end byte and the check over everything after the start byte.
void seal(AsciiRequest& request) {
  request.bytes[request.length++] = kEndByte;
  // The check covers the end byte too. Example: in kLinkCheckFrame, 0xFC + 0x03 = 0xFF and the
  // check 0x01 brings the sum to 0x100, which is 0 mod 256.
  const std::uint8_t check = checkByte({request.bytes.data() + 1, request.length - 1});
  request.bytes[request.length++] = check;
}

AsciiRequest startRequest(std::initializer_list<char> characters) {
  AsciiRequest request;
  request.bytes[request.length++] = kStartByte;
  for (char c : characters) {
    request.bytes[request.length++] = static_cast<std::uint8_t>(c);
  }
  return request;
}

}  // namespace

AsciiAddress parameterAddress(char letter2, char item, int number) {
  // Example: number 7 gives '0' '7' and number 42 gives '4' '2'.
  return AsciiAddress{'P', letter2, item, static_cast<char>('0' + number / 10),
                      static_cast<char>('0' + number % 10)};
}

std::uint8_t checkByte(std::span<const std::uint8_t> bytes) {
  const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0U);
  // Masking before and after the subtraction keeps the result in one byte. A sum of 0x1FF gives
  // 0x100 - 0xFF = 0x01; a sum of 0x100 gives 0x100 & 0xFF = 0.
  return static_cast<std::uint8_t>((0x100U - (sum & 0xFFU)) & 0xFFU);
}

AsciiRequest buildReadRequest(const AsciiAddress& address) {
  AsciiRequest request;
  // Only item, tens and units are tested, so any address with item W and number 12 becomes the
  // 5-byte "MI" request whatever its command letters.
  if (address.item == kStatusLetter && address.tens == '1' && address.units == '2') {
    request = startRequest({'M', 'I'});
  } else if (address.letter1 == 'M' && address.letter2 == 'A' && address.item >= '1' &&
             address.item <= '4') {
    request = startRequest({'M', 'A', address.item});
  } else {
    request =
        startRequest({address.letter1, address.letter2, address.item, address.tens, address.units});
  }
  seal(request);
  return request;
}

std::string formatWriteValue(double value, int decimals) {
  return link::formatFixedShortest(link::roundToPowerOfTen(value, -decimals));
}

WriteBuildResult buildWriteRequest(const AsciiAddress& address, std::string_view valueText,
                                   const AsciiParameterRecord& record) {
  WriteBuildResult result;
  // Blank text is caught here, before parsing, so it reports WrongData and not VerifyDataError.
  if (valueText.find_first_not_of(" \t") == std::string_view::npos) {
    result.error = WriteBuildError::WrongData;
    return result;
  }
  const auto value = link::parseDecimal(valueText);
  if (!value) {
    result.error = WriteBuildError::VerifyDataError;
    return result;
  }
  return buildWriteRequest(address, *value, record);
}

WriteBuildResult buildWriteRequest(const AsciiAddress& address, double value,
                                   const AsciiParameterRecord& record) {
  WriteBuildResult result;
  if (!std::isfinite(value)) {
    result.error = WriteBuildError::WrongData;
    return result;
  }
  // Decimals is rounded to the nearest whole number before use. Example: a value of 3 with 2
  // decimals gives the field text "3".
  const std::string field = formatWriteValue(value, static_cast<int>(std::lround(record.Decimals)));
  // A value the 10-character field cannot hold is refused with the range check.
  if (value < record.Minimum || value > record.Maximum || field.size() > kValueFieldLength) {
    result.error = WriteBuildError::WrongData;
    return result;
  }

  AsciiRequest request = startRequest({'P', 'W', address.item, address.tens, address.units});
  // Example: the text "12.5" has 4 characters, so bytes 6 to 11 are blanks and bytes 12 to 15 hold
  // "12.5".
  const std::size_t padding = kValueFieldLength - field.size();
  for (std::size_t i = 0; i < kValueFieldLength; ++i) {
    request.bytes[kValueFieldOffset + i] =
        i < padding ? ' ' : static_cast<std::uint8_t>(field[i - padding]);
  }
  // The loop writes by index without moving length, so length is set here to put the end byte
  // right after the field.
  request.length = kValueFieldOffset + kValueFieldLength;
  seal(request);
  result.request = request;
  return result;
}

void nextParameterNumber(AsciiAddress& address) {
  // Example: "09" becomes "10" because units wrap to '0' and carry one into tens.
  if (address.units >= '9') {
    address.units = '0';
    ++address.tens;
  } else {
    ++address.units;
  }
}

}  // namespace tarvo::asciilink
