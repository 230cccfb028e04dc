#include "link/value_codec.h"

#include <bit>
#include <cmath>
#include <limits>

#include "link/number_text.h"

namespace tarvo::link {
namespace {

ValueWord wordsOf(std::uint32_t bits) {
  return ValueWord{static_cast<std::uint16_t>(bits >> 16U),
                   static_cast<std::uint16_t>(bits & 0xFFFFU)};
}

std::uint32_t singleBits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

bool Change_Float2HEX(TransactionState& state, std::string_view text) {
  const auto parsed = parseDecimal(text);
  if (!parsed || std::fabs(*parsed) > static_cast<double>(std::numeric_limits<float>::max())) {
    return false;
  }
  // Adding +0 turns a typed "-0" into 0, so the drive never receives the sign bit alone.
  const float wireValue = static_cast<float>(*parsed) + 0.0F;
  const ParameterDescriptor& descriptor = state.CurrentDescriptor;
  if (wireValue < descriptor.Minimum || wireValue > descriptor.Maximum) {
    return false;
  }
  state.ValueWords[0] = wordsOf(singleBits(wireValue));
  return true;
}

bool Change_Int2HEX(TransactionState& state, std::string_view text) {
  const auto parsed = parseInteger(text);
  if (!parsed) {
    return false;
  }
  const std::int32_t value = *parsed;
  const ParameterDescriptor& descriptor = state.CurrentDescriptor;
  if (static_cast<double>(value) < static_cast<double>(descriptor.Minimum) ||
      static_cast<double>(value) > static_cast<double>(descriptor.Maximum)) {
    return false;
  }
  if (value >= -32768 && value <= 65535) {
    state.ValueWords[0] = ValueWord{0, static_cast<std::uint16_t>(value & 0xFFFF)};
  } else {
    state.ValueWords[0] = wordsOf(singleBits(static_cast<float>(value)));
  }
  return true;
}

bool convertForWrite(TransactionState& state, std::string_view text) {
  return state.CurrentDescriptor.Kind() == ValueKind::Float ? Change_Float2HEX(state, text)
                                                            : Change_Int2HEX(state, text);
}

float Change_HEX2Float(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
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
  return Change_HEX2Float(b0, b1, b2, b3);
}

std::string numberToDisplayText(double value, std::int32_t decimals) {
  return formatGeneral(roundToPowerOfTen(value, roundingExponentOf(decimals)));
}

std::string wholeNumberText(double value) {
  return formatGeneral(roundToPowerOfTen(value, 0));
}

}  // namespace tarvo::link
