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

}  // namespace

EncodedValue encodeFloat(const ParameterDescriptor& descriptor, std::string_view text) {
  const auto parsed = parseDecimal(text);
  if (!parsed) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  if (std::fabs(*parsed) > static_cast<double>(std::numeric_limits<float>::max())) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  // Adding +0 turns a typed "-0" into 0, so the drive never receives the sign bit alone.
  const float wireValue = static_cast<float>(*parsed) + 0.0F;
  if (wireValue < descriptor.Minimum || wireValue > descriptor.Maximum) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  return {wordsOf(singleBits(wireValue)), ValueRefusal::NotANumber};
}

EncodedValue encodeInteger(const ParameterDescriptor& descriptor, std::string_view text) {
  const auto parsed = parseInteger(text);
  if (!parsed) {
    return {std::nullopt, ValueRefusal::NotANumber};
  }
  const std::int32_t value = *parsed;
  if (static_cast<double>(value) < static_cast<double>(descriptor.Minimum) ||
      static_cast<double>(value) > static_cast<double>(descriptor.Maximum)) {
    return {std::nullopt, ValueRefusal::OutOfRange};
  }
  if (value >= -32768 && value <= 65535) {
    return {ValueWord{0, static_cast<std::uint16_t>(value & 0xFFFF)}, ValueRefusal::NotANumber};
  }
  return {wordsOf(singleBits(static_cast<float>(value))), ValueRefusal::NotANumber};
}

EncodedValue encodeForWrite(const ParameterDescriptor& descriptor, std::string_view text) {
  return descriptor.Kind() == ValueKind::Float ? encodeFloat(descriptor, text)
                                               : encodeInteger(descriptor, text);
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
  if (b0 == 0 && b1 == 0) {
    return static_cast<float>(b2 * 256 + b3);
  }
  return decodeSingle(b0, b1, b2, b3);
}

std::string numberToDisplayText(double value, std::int32_t decimals) {
  return formatGeneral(roundToPowerOfTen(value, roundingExponentOf(decimals)));
}

std::string parameterValueText(const ParameterDescriptor& descriptor, double value) {
  const int exponent = roundingExponentOf(descriptor.Decimals);
  for (int extra = 0; extra <= kMostExtraDecimals; ++extra) {
    std::string text = formatGeneral(roundToPowerOfTen(value, exponent - extra));
    if (encodeForWrite(descriptor, text).ok()) {
      return text;
    }
  }
  return numberToDisplayText(value, descriptor.Decimals);
}

std::string wholeNumberText(double value) {
  return formatGeneral(roundToPowerOfTen(value, 0));
}

}  // namespace tarvo::link
