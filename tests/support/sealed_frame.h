#pragma once

#include <cstdint>
#include <vector>

#include "link/crc16.h"

namespace tarvo::test {

// `body` followed by its CRC-16, low byte first: a register-protocol frame as it goes on
// the wire, for scripting what a drive answers.
inline std::vector<std::uint8_t> sealed(std::vector<std::uint8_t> body) {
  const std::uint16_t crc = link::crc16(body);
  body.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
  body.push_back(static_cast<std::uint8_t>(crc >> 8U));
  return body;
}

}  // namespace tarvo::test
