/*
 * Recognises a Modbus exception reply and turns it into text. The reply must be five bytes long,
 * have the function's top bit set, and carry a correct CRC over its first three bytes. Any other
 * frame gives no text.
 */
#include "link/exception_reply.h"

#include "link/crc16.h"

namespace tarvo::link {
namespace {

// The exception codes of the Modbus application protocol.
std::string_view exceptionName(std::uint8_t code) {
  switch (code) {
    case 0x01:
      return "illegal function";
    case 0x02:
      return "illegal data address";
    case 0x03:
      return "illegal data value";
    case 0x04:
      return "server device failure";
    case 0x05:
      return "acknowledge";
    case 0x06:
      return "server device busy";
    case 0x08:
      return "memory parity error";
    case 0x0A:
      return "gateway path unavailable";
    case 0x0B:
      return "gateway target device failed to respond";
    default:
      return "unknown exception";
  }
}

constexpr std::size_t kExceptionFrameBytes = 5;
constexpr std::uint8_t kExceptionFlag = 0x80;

}  // namespace

std::optional<std::string> exceptionReplyText(std::span<const std::uint8_t> frame) {
  // The length is checked first, so frame[1] is read only from a five-byte frame.
  if (frame.size() != kExceptionFrameBytes || (frame[1] & kExceptionFlag) == 0) {
    return std::nullopt;
  }
  const std::uint16_t check = crc16(frame.first(3));
  // The CRC is compared low byte first, the order putCrc writes it in.
  if (frame[3] != (check & 0xFF) || frame[4] != (check >> 8)) {
    return std::nullopt;
  }
  // The flag is masked off to show the request's function: bytes 01 83 02 give "exception 2:
  // illegal data address (function 3)". Codes that are not listed, such as 0x07, give "unknown
  // exception".
  return "exception " + std::to_string(frame[2]) + ": " + std::string(exceptionName(frame[2])) +
         " (function " + std::to_string(frame[1] & ~kExceptionFlag & 0xFF) + ")";
}

}  // namespace tarvo::link
