#pragma once

#include <cstdint>

namespace tarvo::link {

// Value kind carried in bits 16..23 of the descriptor's register word.
enum class ValueKind : std::uint8_t {
  Integer = 0,
  Float = 1,  // IEEE-754 single
};

// One drive parameter of the register-protocol models. The register address and the
// value kind share one 32-bit word (bits 0..15 address, bits 16..23 kind), as the
// drive's parameter tables are laid out. Tables are constant arrays of these; a
// descriptor is copied, never referenced, when a value is written.
struct ParameterDescriptor {
  std::uint32_t RegisterAndKind = 0;
  float Minimum = 0.0F;
  float Maximum = 0.0F;
  // Rounding exponent for display: 0 whole number, -1 one decimal place, ...
  // Only the low byte counts.
  std::int32_t Decimals = 0;

  [[nodiscard]] constexpr std::uint16_t Register() const {
    return static_cast<std::uint16_t>(RegisterAndKind & 0xFFFFU);
  }
  [[nodiscard]] constexpr ValueKind Kind() const {
    return ((RegisterAndKind >> 16U) & 0xFFU) == 1U ? ValueKind::Float : ValueKind::Integer;
  }
};

// The rounding exponent a Decimals field stands for: its low byte, signed.
constexpr int roundingExponentOf(std::int32_t decimals) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(decimals & 0xFF));
}

// Builds a descriptor the way the tables read: register, kind, minimum, maximum, decimals.
constexpr ParameterDescriptor makeDescriptor(std::uint16_t registerAddress, ValueKind kind,
                                             float minimum, float maximum, std::int32_t decimals) {
  return ParameterDescriptor{
      static_cast<std::uint32_t>(registerAddress) | (static_cast<std::uint32_t>(kind) << 16U),
      minimum, maximum, decimals};
}

}  // namespace tarvo::link
