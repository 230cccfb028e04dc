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

std::size_t sealWithCrc(std::uint8_t* frame, std::size_t bodyLength) {
  putCrc(frame + bodyLength, Make_CRCvalue(frame, bodyLength));
  return bodyLength + 2;
}

}  // namespace

std::size_t MAKE_REQUEST_ARRAY(TransactionState& state, std::uint8_t code) {
  std::uint8_t* frame = state.Request.data();
  switch (code) {
    case kReadRegisters:
      putHeader(frame, state.StationAddress, kReadRegisters, state.Register);
      putWord(frame + 4, state.ReadCount);
      return sealWithCrc(frame, 6);
    case kWriteRegister:
      putHeader(frame, state.StationAddress, kWriteRegister, state.Register);
      putValue(frame + 4, state.ValueWords[0]);
      return sealWithCrc(frame, 8);
    case kWriteRegisters: {
      if (state.WriteCount > kMaxWriteValues) {
        return 0;
      }
      putHeader(frame, state.StationAddress, kWriteRegisters, state.Register);
      putWord(frame + 4, state.WriteCount);
      frame[6] = static_cast<std::uint8_t>(4 * state.WriteCount);
      for (std::size_t i = 0; i < state.WriteCount; ++i) {
        putValue(frame + 7 + 4 * i, state.ValueWords[i]);
      }
      return sealWithCrc(frame, 7 + 4 * std::size_t{state.WriteCount});
    }
    case kForceInputs:
      putHeader(frame, state.StationAddress, kWriteRegister, state.Registers.forcingRegister);
      putValue(frame + 4, ValueWord{0, state.ForceWord});
      return sealWithCrc(frame, 8);
    default:
      return 0;
  }
}

ValueFrame buildValueFrame(std::uint8_t station, std::uint8_t function,
                           std::uint16_t registerAddress, std::uint32_t value) {
  ValueFrame frame{};
  putHeader(frame.data(), station, function, registerAddress);
  putValue(frame.data() + 4, ValueWord{static_cast<std::uint16_t>(value >> 16U),
                                       static_cast<std::uint16_t>(value & 0xFFFFU)});
  sealWithCrc(frame.data(), 8);
  return frame;
}

}  // namespace tarvo::link
