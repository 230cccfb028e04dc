/*
 * Builds request frames byte by byte. Each builder writes the station/function/register header,
 * then its payload most significant byte first, then seals the body with a CRC placed right after
 * it. Variable-length requests come back as vectors. The fixed ten-byte layout goes through
 * valueFrame, which buildWriteRequest and buildForcingRequest reuse and which buildValueFrame
 * exposes with a 32-bit value split into high and low words.
 */
#include "link/request_frames.h"

#include "link/crc16.h"

namespace tarvo::link {
namespace {

void putWord(std::uint8_t* out, std::uint16_t word) {
  out[0] = static_cast<std::uint8_t>(word >> 8U);
  out[1] = static_cast<std::uint8_t>(word & 0xFFU);
}

void putValue(std::uint8_t* out, ValueWord value) {
  putWord(out, value.high);
  putWord(out + 2, value.low);
}

// Station, function, register: the header every request starts with.
void putHeader(std::uint8_t* out, std::uint8_t station, std::uint8_t function,
               std::uint16_t registerAddress) {
  out[0] = station;
  out[1] = function;
  putWord(out + 2, registerAddress);
}

// Writes the CRC of the first bodyLength bytes directly after them, so the buffer must hold
// bodyLength + 2 bytes. Returns that full length.
std::size_t sealWithCrc(std::uint8_t* frame, std::size_t bodyLength) {
  putCrc(frame + bodyLength, crc16(frame, bodyLength));
  return bodyLength + 2;
}

// The ten-byte single-value frame (see buildValueFrame).
ValueFrame valueFrame(std::uint8_t station, std::uint8_t function, std::uint16_t registerAddress,
                      ValueWord value) {
  ValueFrame frame{};
  putHeader(frame.data(), station, function, registerAddress);
  putValue(frame.data() + 4, value);
  sealWithCrc(frame.data(), 8);
  return frame;
}

}  // namespace

std::vector<std::uint8_t> buildReadRequest(std::uint8_t station, std::uint16_t first,
                                           std::uint16_t count) {
  // Eight bytes: six of header and register count, then two of CRC.
  std::vector<std::uint8_t> frame(8);
  putHeader(frame.data(), station, kReadRegisters, first);
  putWord(frame.data() + 4, count);
  sealWithCrc(frame.data(), 6);
  return frame;
}

std::vector<std::uint8_t> buildWriteRequest(std::uint8_t station, std::uint16_t registerAddress,
                                            ValueWord value) {
  const ValueFrame frame = valueFrame(station, kWriteRegister, registerAddress, value);
  return {frame.begin(), frame.end()};
}

std::vector<std::uint8_t> buildBlockWriteRequest(std::uint8_t station, std::uint16_t first,
                                                 std::span<const ValueWord> values) {
  // Refusing more than kMaxWriteValues keeps the frame within the 200-byte buffer: 47 values give
  // 7 + 188 + 2 = 197 bytes.
  if (values.size() > kMaxWriteValues) {
    return {};
  }
  const std::size_t bodyLength = 7 + 4 * values.size();
  std::vector<std::uint8_t> frame(bodyLength + 2);
  putHeader(frame.data(), station, kWriteRegisters, first);
  putWord(frame.data() + 4, static_cast<std::uint16_t>(values.size()));
  // The values' byte count follows the register count. For example, 3 values give 12, so the body
  // is 7 + 12 = 19 bytes and the CRC starts at index 19.
  frame[6] = static_cast<std::uint8_t>(4 * values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    putValue(frame.data() + 7 + 4 * i, values[i]);
  }
  sealWithCrc(frame.data(), bodyLength);
  return frame;
}

std::vector<std::uint8_t> buildForcingRequest(std::uint8_t station, std::uint16_t forcingRegister,
                                              std::uint16_t forceWord) {
  return buildWriteRequest(station, forcingRegister, ValueWord{0, forceWord});
}

ValueFrame buildValueFrame(std::uint8_t station, std::uint8_t function,
                           std::uint16_t registerAddress, std::uint32_t value) {
  return valueFrame(station, function, registerAddress,
                    ValueWord{static_cast<std::uint16_t>(value >> 16U),
                              static_cast<std::uint16_t>(value & 0xFFFFU)});
}

}  // namespace tarvo::link
