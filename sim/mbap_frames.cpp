/*
 * Translates between Modbus TCP frames and the RTU frames a drive takes. MbapRequestCutter buffers
 * one connection's bytes until a header's length says a frame is whole. It then returns header and
 * PDU and starts the next frame; a bad header latches it broken until reset. rtuRequestOf and
 * mbapReplyOf convert each way, using mbapWord and setMbapWord for the header's big-endian words.
 */
#include "sim/mbap_frames.h"

#include "link/crc16.h"

namespace tarvo::sim {

std::uint16_t mbapWord(const std::vector<std::uint8_t>& frame, std::size_t at) {
  // The bytes 0x00 0x06 at `at` read as 6.
  return static_cast<std::uint16_t>((frame[at] << 8U) | frame[at + 1]);
}

void setMbapWord(std::vector<std::uint8_t>& frame, std::size_t at, std::uint16_t value) {
  frame[at] = static_cast<std::uint8_t>(value >> 8U);
  frame[at + 1] = static_cast<std::uint8_t>(value & 0xFFU);
}

std::optional<MbapFrame> MbapRequestCutter::feed(std::uint8_t byte) {
  if (m_broken) {
    return std::nullopt;
  }
  m_buffer.push_back(byte);
  if (m_buffer.size() < kMbapHeaderSize) {
    return std::nullopt;
  }
  const std::uint16_t length = mbapWord(m_buffer, kMbapLengthAt);
  // The header is checked once, the moment its seventh byte arrives; later bytes of the same frame
  // skip the check.
  if (m_buffer.size() == kMbapHeaderSize &&
      (mbapWord(m_buffer, kMbapProtocolAt) != 0 || length < 2 || length > kMbapLongestLength)) {
    m_broken = true;
    m_buffer.clear();
    return std::nullopt;
  }
  // The length counts the unit id, the header's last byte.
  if (m_buffer.size() < kMbapHeaderSize - 1 + length) {
    return std::nullopt;
  }
  MbapFrame frame;
  frame.header.transaction = mbapWord(m_buffer, kMbapTransactionAt);
  frame.header.protocol = mbapWord(m_buffer, kMbapProtocolAt);
  frame.header.length = length;
  frame.header.unit = m_buffer[kMbapUnitAt];
  frame.pdu.assign(m_buffer.begin() + kMbapHeaderSize, m_buffer.end());
  m_buffer.clear();
  return frame;
}

void MbapRequestCutter::reset() {
  m_buffer.clear();
  m_broken = false;
}

std::vector<std::uint8_t> rtuRequestOf(const MbapFrame& request) {
  std::vector<std::uint8_t> frame{request.header.unit};
  frame.insert(frame.end(), request.pdu.begin(), request.pdu.end());
  const std::uint16_t crc = link::crc16(frame.data(), frame.size());
  // The CRC is appended low byte first.
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8U));
  return frame;
}

std::vector<std::uint8_t> mbapReplyOf(const MbapHeader& request,
                                      const std::vector<std::uint8_t>& rtuReply) {
  // Station byte first, CRC last; a reply too short for both carries an empty PDU.
  const std::size_t pduSize = rtuReply.size() > 3 ? rtuReply.size() - 3 : 0;
  std::vector<std::uint8_t> frame(kMbapHeaderSize);
  setMbapWord(frame, kMbapTransactionAt, request.transaction);
  setMbapWord(frame, kMbapProtocolAt, 0);
  setMbapWord(frame, kMbapLengthAt, static_cast<std::uint16_t>(pduSize + 1));
  frame[kMbapUnitAt] = request.unit;
  // A reply of 3 bytes or fewer yields a header whose length is 1, counting only the unit id.
  if (pduSize > 0) {
    frame.insert(frame.end(), rtuReply.begin() + 1,
                 rtuReply.begin() + 1 + static_cast<std::ptrdiff_t>(pduSize));
  }
  return frame;
}

}  // namespace tarvo::sim
