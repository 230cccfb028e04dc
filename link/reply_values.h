#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Decoding a complete, checked reply of the register protocol into what it carries.
// Pure functions over the reply bytes (station, function, byte count, data, CRC).
namespace tarvo::link {

inline constexpr std::size_t kInputTerminals = 12;
inline constexpr std::size_t kOutputTerminals = 11;

// The drive's terminals as the I/O status register reports them: entry i is 1 when
// input (output) terminal i is on.
struct TerminalBits {
  std::array<std::uint8_t, kInputTerminals> inputs{};
  std::array<std::uint8_t, kOutputTerminals> outputs{};

  friend bool operator==(const TerminalBits&, const TerminalBits&) = default;
};

// The values of a read reply (function 3) or an alarm read (0x50): every whole 4-byte
// group of the data field, decoded with registerValueToNumber. A stray partial group at
// the end would include check bytes and is not a value.
std::vector<float> decodeRegisterValues(std::span<const std::uint8_t> reply);

// The terminal bits of a one-register read of the I/O status register: inputs are
// bits 16..27 and outputs bits 0..9 of the register value.
TerminalBits decodeTerminalBits(std::span<const std::uint8_t> reply);

// The code of an exception reply (function with bit 7 set), or 0 for any other reply.
std::uint8_t exceptionCodeOf(std::span<const std::uint8_t> reply);

}  // namespace tarvo::link
