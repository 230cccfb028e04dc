#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The register protocol through a Modbus TCP gateway. On TCP a frame travels behind the
// seven-byte MBAP header (transaction id, protocol id 0, length, unit id) in place of the
// serial line's station byte and CRC; the PDU between them is the same. The bus keeps
// building and checking serial (RTU) frames: requests are rewrapped on the way out and
// replies turned back into RTU frames, with a CRC of their own, on the way in. The
// framing moves PDUs and reads none of them, so the register protocol's own function
// codes and its four bytes per register pass unchanged.
namespace tarvo::link {

inline constexpr std::size_t kMbapHeaderLength = 7;
// The length field counts the unit id and the PDU: at least a function code, at most a
// PDU of 253 bytes (a serial frame's 256 less station and CRC).
inline constexpr std::uint16_t kMinMbapLength = 2;
inline constexpr std::uint16_t kMaxMbapLength = 254;

// The RTU frame `rtuFrame` (station, PDU, two CRC bytes) as a Modbus TCP request:
// `transaction` (big endian), protocol id 0, length 1 + PDU length (big endian), the
// station as unit id, the PDU. The CRC is dropped unchecked. A frame with no PDU (fewer
// than four bytes) or a PDU longer than a gateway takes gives no request (empty).
std::vector<std::uint8_t> mbapRequestOf(std::span<const std::uint8_t> rtuFrame,
                                        std::uint16_t transaction);

struct MbapReply {
  enum class Kind : std::uint8_t { Frame, Malformed };
  Kind kind = Kind::Frame;
  std::uint16_t transaction = 0;
  // Frame: unit id + PDU + a CRC-16 computed here, low byte first as on the serial line.
  std::vector<std::uint8_t> rtuFrame;
  std::string reason;  // Malformed: what was wrong with the header (English)
};

// Cuts the TCP byte stream of a gateway's replies back into RTU frames for the register
// bus, which checks them as it checks serial replies (station, function, length, and
// the transaction against the request it sent). Pure: bytes in, replies out.
//
// A header whose protocol id is not 0 or whose length is below kMinMbapLength or above
// kMaxMbapLength means the stream is out of step: nothing after it can be cut with
// confidence. The cutter then reports one Malformed reply and drops everything it holds,
// including the rest of that chunk; it starts afresh with the next chunk (in practice
// the run-time port closes the connection).
class MbapReplyCutter {
 public:
  // Bytes as they come, split anywhere; returns the replies completed by them, in order.
  std::vector<MbapReply> feed(std::span<const std::uint8_t> bytes);

  // Drops a partial reply (before a new request, after a reconnect).
  void clear() { m_held.clear(); }

  // Part of a reply has arrived.
  [[nodiscard]] bool midReply() const { return !m_held.empty(); }

 private:
  std::vector<std::uint8_t> m_held;  // the start of a reply not yet complete
};

}  // namespace tarvo::link
