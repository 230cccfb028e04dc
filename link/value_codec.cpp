/*
 * Encodes typed or parsed numbers into the 32-bit word a write sends, checked against a
 * parameter's limits. It also decodes four reply bytes back into a number and formats values for
 * display. Text goes through parseDecimal or parseInteger and then through encodeSingle or
 * encodeWhole, chosen by the descriptor's kind. parameterValueText reuses encodeForWrite to test
 * whether a rounded text would be accepted.
 */
#include "link/value_codec.h"

#include <bit>
#include <cmath>
#include <limits>

#include "link/number_text.h"

namespace tarvo::link {
namespace {

// How many decimals beyond its own a parameter's value near a range limit may be shown
// with.
constexpr int kMostExtraDecimals = 3;

ValueWord wordsOf(std::uint32_t bits) {
  return ValueWord{static_cast<std::uint16_t>(bits >> 16U),
                   static_cast<std::uint16_t>(bits & 0xFFFFU)};
}

std::uint32_t singleBits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// The single that goes on the wire, checked against the stored single limits.
EncodedValue encodeSingle(const ParameterDescriptor& descriptor, double number) {
  if (!std::isfinite(number)) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  // Refused before the conversion, so the cast to float below only ever sees values within float
  // range.
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  // Adding +0 turns a typed "-0" into 0, so the drive never receives the sign bit alone.
  const float wireValue = static_cast<float>(number) + 0.0F;
  if (wireValue < descriptor.minimum || wireValue > descriptor.maximum) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  return {wordsOf(singleBits(wireValue)), ValueRefusal::NotANumber};
}

EncodedValue encodeWhole(const ParameterDescriptor& descriptor, std::int32_t value) {
  // The limits are compared as doubles, so no int32 value can overflow in the comparison.
  if (static_cast<double>(value) < static_cast<double>(descriptor.minimum) ||
      static_cast<double>(value) > static_cast<double>(descriptor.maximum)) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  // Values in -32768..65535 fit in 16 bits and go in the low word; -1 masks to 0xFFFF. Anything
  // outside that range, such as 70000, has its float bits fill both words.
  if (value >= -32768 && value <= 65535) {
    return {ValueWord{0, static_cast<std::uint16_t>(value & 0xFFFF)}, ValueRefusal::NotANumber};
  }
  return {wordsOf(singleBits(static_cast<float>(value))), ValueRefusal::NotANumber};
}

}  // namespace

EncodedValue encodeFloat(const ParameterDescriptor& descriptor, std::string_view text) {
  const auto parsed = parseDecimal(text);
  if (!parsed) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  return encodeSingle(descriptor, *parsed);
}

EncodedValue encodeInteger(const ParameterDescriptor& descriptor, std::string_view text) {
  const auto parsed = parseInteger(text);
  if (!parsed) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  return encodeWhole(descriptor, *parsed);
}

EncodedValue encodeForWrite(const ParameterDescriptor& descriptor, std::string_view text) {
  return descriptor.kind == ValueKind::Float ? encodeFloat(descriptor, text)
                                             : encodeInteger(descriptor, text);
}

EncodedValue encodeNumber(const ParameterDescriptor& descriptor, double number, bool whole) {
  if (!whole && descriptor.kind == ValueKind::Float) {
    return encodeSingle(descriptor, number);
  }
  // A non-finite number fails this range test, since NaN and infinity compare false against both
  // bounds, so it is refused here too. A fraction such as 2.5 fails the trunc test.
  const bool inRange = number >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                       number <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (!inRange || std::trunc(number) != number) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  return encodeWhole(descriptor, static_cast<std::int32_t>(number));
}

float decodeSingle(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  const std::uint32_t bits = (static_cast<std::uint32_t>(b0) << 24U) |
                             (static_cast<std::uint32_t>(b1) << 16U) |
                             (static_cast<std::uint32_t>(b2) << 8U) | b3;
  if (bits == 0xFFFFFFFFU || bits == 0x7F800000U) {
    return 0.0F;
  }
  return std::bit_cast<float>(bits);
}

float registerValueToNumber(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  // A zero high word gives b2 * 256 + b3, so 00 00 01 F4 reads as 500. Any other high word is
  // decoded as a single.
  if (b0 == 0 && b1 == 0) {
    return static_cast<float>(b2 * 256 + b3);
  }
  return decodeSingle(b0, b1, b2, b3);
}

std::string numberToDisplayText(double value, int roundingExponent) {
  return formatGeneral(roundToPowerOfTen(value, roundingExponent));
}

std::string parameterValueText(const ParameterDescriptor& descriptor, double value) {
  // Tries the descriptor's rounding first, then up to three more decimals, and returns the first
  // text that encodeForWrite accepts. For example, exponent 0 tries 10^0, 10^-1, 10^-2 and 10^-3.
  // If none is accepted, the usual rounding is shown.
  for (int extra = 0; extra <= kMostExtraDecimals; ++extra) {
    std::string text = formatGeneral(roundToPowerOfTen(value, descriptor.roundingExponent - extra));
    if (encodeForWrite(descriptor, text).ok()) {
      return text;
    }
  }
  return numberToDisplayText(value, descriptor.roundingExponent);
}

std::string wholeNumberText(double value) {
  return formatGeneral(roundToPowerOfTen(value, 0));
}

}  // namespace tarvo::link
