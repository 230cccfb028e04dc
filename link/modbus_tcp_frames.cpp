#include "link/modbus_tcp_frames.h"

#include <iterator>
#include <utility>

#include "link/crc16.h"

namespace tarvo::link {
namespace {

// Bytes of an RTU frame around its PDU: the station before it, the CRC after it.
constexpr std::size_t kStationLength = 1;
constexpr std::size_t kCrcLength = 2;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8U));
  out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
}

std::uint16_t bigEndianAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>((bytes[offset] << 8U) | bytes[offset + 1]);
}

// What is wrong with a reply header that carries `protocol` and `length`; empty if nothing.
std::string headerFault(std::uint16_t protocol, std::uint16_t length) {
  if (protocol != 0) {
    return "protocol id " + std::to_string(protocol) + " in a reply header, where Modbus has 0";
  }
  if (length < kMinMbapLength) {
    return "length " + std::to_string(length) +
           " in a reply header leaves no room for a function code";
  }
  if (length > kMaxMbapLength) {
    return "length " + std::to_string(length) + " in a reply header is above the largest, " +
           std::to_string(kMaxMbapLength);
  }
  return {};
}

}  // namespace

std::vector<std::uint8_t> mbapRequestOf(std::span<const std::uint8_t> rtuFrame,
                                        std::uint16_t transaction) {
  if (rtuFrame.size() < kStationLength + 1 + kCrcLength) {
    return {};
  }
  const std::span<const std::uint8_t> pdu =
      rtuFrame.subspan(kStationLength, rtuFrame.size() - kStationLength - kCrcLength);
  const std::size_t length = kStationLength + pdu.size();
  if (length > kMaxMbapLength) {
    return {};
  }
  std::vector<std::uint8_t> request;
  request.reserve(kMbapHeaderLength + pdu.size());
  putBigEndian(request, transaction);
  putBigEndian(request, 0);  // protocol id: Modbus
  putBigEndian(request, static_cast<std::uint16_t>(length));
  request.push_back(rtuFrame[0]);  // unit id: the station
  request.insert(request.end(), pdu.begin(), pdu.end());
  return request;
}

std::vector<MbapReply> MbapReplyCutter::feed(std::span<const std::uint8_t> bytes) {
  std::vector<MbapReply> replies;
  m_held.insert(m_held.end(), bytes.begin(), bytes.end());
  std::size_t start = 0;  // where the next reply begins in m_held
  const std::span<const std::uint8_t> held(m_held);
  // The length field (bytes 4 and 5) tells whether the header can be trusted and how long
  // the reply is; the unit id after it is part of the counted length.
  constexpr std::size_t kLengthFieldEnd = 6;
  while (held.size() - start >= kLengthFieldEnd) {
    const std::uint16_t transaction = bigEndianAt(held, start);
    const std::uint16_t protocol = bigEndianAt(held, start + 2);
    const std::uint16_t length = bigEndianAt(held, start + 4);
    std::string fault = headerFault(protocol, length);
    if (!fault.empty()) {
      MbapReply malformed;
      malformed.kind = MbapReply::Kind::Malformed;
      malformed.transaction = transaction;
      malformed.reason = std::move(fault);
      replies.push_back(std::move(malformed));
      m_held.clear();
      return replies;
    }
    const std::size_t replyLength = kLengthFieldEnd + length;
    if (held.size() - start < replyLength) {
      break;
    }
    MbapReply reply;
    reply.transaction = transaction;
    const auto unitAndPdu = held.subspan(start + kLengthFieldEnd, length);
    reply.rtuFrame.reserve(unitAndPdu.size() + kCrcLength);
    reply.rtuFrame.assign(unitAndPdu.begin(), unitAndPdu.end());
    const std::uint16_t crc = crc16(reply.rtuFrame);
    reply.rtuFrame.resize(unitAndPdu.size() + kCrcLength);
    putCrc(&reply.rtuFrame[unitAndPdu.size()], crc);
    replies.push_back(std::move(reply));
    start += replyLength;
  }
  m_held.erase(m_held.begin(), std::next(m_held.begin(), static_cast<std::ptrdiff_t>(start)));
  return replies;
}

}  // namespace tarvo::link
