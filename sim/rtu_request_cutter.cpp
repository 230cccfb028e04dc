/*
 * Reassembles request frames byte by byte. feed() keeps a buffer and asks expectedLength() how
 * long a frame starting at its front must be. It slides the buffer one byte at a time past
 * anything that cannot begin a known frame. A complete frame is cut off the front with its CRC
 * checked, and a frame with a bad check is still returned, marked, for the caller to ignore.
 */
#include "sim/rtu_request_cutter.h"

#include "link/crc16.h"
#include "link/request_frames.h"

namespace tarvo::sim {
namespace {

// Longest accepted frame: the function-16 header and check plus four bytes per value; a byte count
// implying more is treated as no frame.
constexpr std::size_t kLongestRequest = 9 + 4 * link::kMaxWriteValues;

}  // namespace

std::optional<std::size_t> RtuRequestCutter::expectedLength() const {
  if (m_buffer.size() < 2) {
    // Fewer than two bytes: the function code is not in yet.
    return 0;
  }
  switch (m_buffer[1]) {
    case link::kReadRegisters:
      return 8;
    case link::kWriteRegister:
    case link::kJogCommand:
    case link::kAutoJogCommand:
    case link::kSimulationCommand:
    case link::kAlarmCommand:
    case link::kAlarmRead:
      return 10;
    case link::kWriteRegisters:
      if (m_buffer.size() < 7) {
        return 0;
      }
      // Example: a byte count of 8 gives 17 bytes, made of 7 header bytes, 8 data bytes and 2
      // check bytes.
      return 9 + std::size_t{m_buffer[6]};
    default:
      return std::nullopt;
  }
}

std::optional<CutRequest> RtuRequestCutter::feed(std::uint8_t byte) {
  // The station query is only recognised between frames; the same byte inside a frame is data.
  if (m_buffer.empty() && m_stationQueryByte != 0 && byte == m_stationQueryByte) {
    return CutRequest{{byte}, true, true};
  }
  m_buffer.push_back(byte);
  for (;;) {
    const auto expected = expectedLength();
    if (expected && (*expected == 0 || m_buffer.size() < *expected) &&
        *expected <= kLongestRequest) {
      return std::nullopt;
    }
    // An unknown function code or an oversized byte count drops the front byte and looks again, so
    // a frame starting later in the buffer can still be found.
    if (!expected || *expected > kLongestRequest) {
      // Not the start of a frame: slide one byte and look again.
      m_buffer.erase(m_buffer.begin());
      if (m_buffer.empty()) {
        return std::nullopt;
      }
      continue;
    }
    CutRequest request;
    request.bytes.assign(m_buffer.begin(),
                         m_buffer.begin() + static_cast<std::ptrdiff_t>(*expected));
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(*expected));
    const std::size_t length = request.bytes.size();
    const std::uint16_t crc = link::crc16(request.bytes.data(), length - 2);
    // The CRC travels low byte first.
    request.checkOk =
        request.bytes[length - 2] == (crc & 0xFFU) && request.bytes[length - 1] == (crc >> 8U);
    return request;
  }
}

}  // namespace tarvo::sim
