#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvo::link {

// Modbus CRC-16 (reflected polynomial 0xA001, start 0xFFFF) over the first `length`
// bytes. The frame carries the result low byte first.
std::uint16_t crc16(const std::uint8_t* bytes, std::size_t length);

inline std::uint16_t crc16(std::span<const std::uint8_t> bytes) {
  return crc16(bytes.data(), bytes.size());
}

// Writes `crc` low byte first at `out[0]`, `out[1]`.
inline void putCrc(std::uint8_t* out, std::uint16_t crc) {
  out[0] = static_cast<std::uint8_t>(crc & 0xFFU);
  out[1] = static_cast<std::uint8_t>(crc >> 8U);
}

}  // namespace tarvo::link
