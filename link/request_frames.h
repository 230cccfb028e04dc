#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/transaction_state.h"

namespace tarvo::link {

// Codes handed to MAKE_REQUEST_ARRAY. 204 is not a wire function: it builds the
// input-forcing write, which goes out as function 6 to the model's forcing register.
inline constexpr std::uint8_t kReadRegisters = 3;
inline constexpr std::uint8_t kWriteRegister = 6;
inline constexpr std::uint8_t kWriteRegisters = 16;
inline constexpr std::uint8_t kForceInputs = 204;

// Function codes of the ten-byte frames built outside MAKE_REQUEST_ARRAY.
inline constexpr std::uint8_t kJogCommand = 0x46;
inline constexpr std::uint8_t kAutoJogCommand = 0x47;
inline constexpr std::uint8_t kSimulationCommand = 0x48;
inline constexpr std::uint8_t kAlarmCommand = 0x49;  // alarm reset, history reset
inline constexpr std::uint8_t kAlarmRead = 0x50;     // present alarm, alarm history

// The one-byte station queries; a single drive on the line answers with its address.
inline constexpr std::uint8_t kStationQueryKv200S = 0xFE;
inline constexpr std::uint8_t kStationQueryKv200 = 0xFD;

// Builds `state.Request` for code 3, 6, 16 or 204 from the request fields of `state`
// and returns the number of bytes to send. Any other code builds nothing and returns 0.
// Code 16 needs WriteCount <= kMaxWriteValues (the frame must fit the 200-byte buffer);
// a larger count builds nothing and returns 0.
std::size_t MAKE_REQUEST_ARRAY(TransactionState& state, std::uint8_t code);

using ValueFrame = std::array<std::uint8_t, 10>;

// The ten-byte single-value layout shared by function 6, the command frames
// (0x46..0x49) and the alarm reads (0x50): station, function, register high/low, the
// 32-bit value most significant byte first, CRC low byte first.
ValueFrame buildValueFrame(std::uint8_t station, std::uint8_t function,
                           std::uint16_t registerAddress, std::uint32_t value);

}  // namespace tarvo::link
