#pragma once

#include <cstdint>

namespace tarvo::link {

// How a parameter's value travels in its register.
enum class ValueKind : std::uint8_t {
  Integer = 0,
  Float = 1,  // IEEE-754 single
};

// One drive parameter of the register-protocol models: where it lives, how its value is
// carried, the limits a written value must lie within (inclusive) and how it is rounded
// for display. Tables are constant arrays of these; a descriptor is copied, never
// referenced, when a value is written.
struct ParameterDescriptor {
  std::uint16_t registerAddress = 0;
  ValueKind kind = ValueKind::Integer;
  float minimum = 0.0F;
  float maximum = 0.0F;
  // The power of ten a shown value is rounded to: 0 whole number, -1 one decimal
  // place, -2 two, ...
  int roundingExponent = 0;
};

// Builds a descriptor the way the drive's parameter tables read: register, kind,
// minimum, maximum, decimals. A table's decimals field is a 32-bit word of which only the
// low byte counts, as a signed number: 0x1FF rounds like -1.
constexpr ParameterDescriptor makeDescriptor(std::uint16_t registerAddress, ValueKind kind,
                                             float minimum, float maximum, std::int32_t decimals) {
  return ParameterDescriptor{registerAddress, kind, minimum, maximum,
                             static_cast<std::int8_t>(static_cast<std::uint8_t>(
                                 static_cast<std::uint32_t>(decimals) & 0xFFU))};
}

}  // namespace tarvo::link
