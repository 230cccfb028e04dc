#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Modbus TCP as a gateway in front of a register-protocol drive speaks it: each frame is
// a 7-byte MBAP header (transaction id, protocol id 0, length, unit id; words big-endian)
// and the PDU (function code and data), with no CRC. The length counts the unit id and
// the PDU. The gateway hands the drive the RTU frame (unit id as station, CRC added) and
// frames the drive's reply the other way. Pure code: no I/O.
namespace tarvo::sim {

inline constexpr std::size_t kMbapTransactionAt = 0;
inline constexpr std::size_t kMbapProtocolAt = 2;
inline constexpr std::size_t kMbapLengthAt = 4;
inline constexpr std::size_t kMbapUnitAt = 6;
inline constexpr std::size_t kMbapHeaderSize = 7;
// The unit id and the longest PDU (253 bytes): the longest length a header may carry.
inline constexpr std::uint16_t kMbapLongestLength = 254;

struct MbapHeader {
  std::uint16_t transaction = 0;
  std::uint16_t protocol = 0;
  std::uint16_t length = 0;  // unit id and PDU
  std::uint8_t unit = 0;
};

struct MbapFrame {
  MbapHeader header;
  std::vector<std::uint8_t> pdu;
};

// A big-endian word of a frame, and its setter (the frame holds at least at + 2 bytes).
std::uint16_t mbapWord(const std::vector<std::uint8_t>& frame, std::size_t at);
void setMbapWord(std::vector<std::uint8_t>& frame, std::size_t at, std::uint16_t value);

// Cuts the frames of one connection out of its byte stream, by the length in each
// header. A header no gateway takes (protocol id not 0, a length below 2 or above 254)
// breaks the stream: the cutter takes nothing more until reset, and the connection is to
// be closed, as a gateway does.
class MbapRequestCutter {
 public:
  // Takes one byte; returns a frame when it completes one.
  std::optional<MbapFrame> feed(std::uint8_t byte);

  [[nodiscard]] bool broken() const { return m_broken; }
  [[nodiscard]] bool holdsPartialFrame() const { return !m_buffer.empty(); }
  // Starts over (a new connection).
  void reset();

 private:
  std::vector<std::uint8_t> m_buffer;
  bool m_broken = false;
};

// The RTU frame a gateway sends the drive for `request`: unit id, PDU, CRC.
std::vector<std::uint8_t> rtuRequestOf(const MbapFrame& request);

// The MBAP frame a gateway sends back for the drive's RTU reply to `request`: the
// request's transaction id and unit id, and the reply without its station byte and CRC.
std::vector<std::uint8_t> mbapReplyOf(const MbapHeader& request,
                                      const std::vector<std::uint8_t>& rtuReply);

}  // namespace tarvo::sim
