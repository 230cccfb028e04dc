/*
 * Computes the Modbus CRC-16 one byte at a time from a 256-entry lookup table built at compile
 * time.
 */
#include "link/crc16.h"

#include <array>

namespace tarvo::link {
namespace {

// The standard 256-entry Modbus CRC table, computed once at compile time.
constexpr std::array<std::uint16_t, 256> makeCrcTable() {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t index = 0; index < 256; ++index) {
    std::uint32_t crc = index;
    for (int bit = 0; bit < 8; ++bit) {
      // Each entry is its index shifted right eight times, with 0xA001 folded in whenever a 1 bit
      // drops off the end.
      crc = (crc & 1U) != 0 ? (crc >> 1U) ^ 0xA001U : crc >> 1U;
    }
    table[index] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr auto kCrcTable = makeCrcTable();
// Checks two entries, so a wrong table fails the build.
static_assert(kCrcTable[1] == 0xC0C1 && kCrcTable[255] == 0x4040);

}  // namespace

std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    // The low byte of the running CRC XOR the input byte picks the entry, and the high byte shifts
    // down. A length of zero returns 0xFFFF.
    crc = static_cast<std::uint16_t>(kCrcTable[(crc ^ bytes[i]) & 0xFFU] ^ (crc >> 8U));
  }
  return crc;
}

}  // namespace tarvo::link
