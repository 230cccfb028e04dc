/*
 * Turns a reply's data field, which starts at byte 3 after station, function and byte count, into
 * register values, terminal bits or an exception code. Each function checks the reply length
 * before it reads any bytes.
 */
#include "link/reply_values.h"

#include <algorithm>

#include "link/value_codec.h"

namespace tarvo::link {

std::vector<float> decodeRegisterValues(std::span<const std::uint8_t> reply) {
  std::vector<float> values;
  if (reply.size() < 3) {
    return values;
  }
  const std::size_t available = reply.size() - 3;
  // The byte count is capped at the bytes after the header, CRC included. For example, count 8 in
  // a 13-byte reply gives min(8, 10) / 4 = 2 values.
  const std::size_t count = std::min<std::size_t>(reply[2], available) / 4;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* group = reply.data() + 3 + 4 * i;
    values.push_back(registerValueToNumber(group[0], group[1], group[2], group[3]));
  }
  return values;
}

TerminalBits decodeTerminalBits(std::span<const std::uint8_t> reply) {
  TerminalBits bits;
  if (reply.size() < 7) {
    return bits;
  }
  const std::uint8_t* data = reply.data() + 3;
  for (std::size_t bit = 0; bit < 8; ++bit) {
    bits.inputs[bit] = (data[1] >> bit) & 1U;
    bits.outputs[bit] = (data[3] >> bit) & 1U;
  }
  for (std::size_t bit = 0; bit < 4; ++bit) {
    bits.inputs[8 + bit] = (data[0] >> bit) & 1U;
  }
  for (std::size_t bit = 0; bit < 2; ++bit) {
    bits.outputs[8 + bit] = (data[2] >> bit) & 1U;
  }
  return bits;
}

std::uint8_t exceptionCodeOf(std::span<const std::uint8_t> reply) {
  if (reply.size() < 3 || (reply[1] & 0x80U) == 0) {
    return 0;
  }
  return reply[2];
}

}  // namespace tarvo::link
