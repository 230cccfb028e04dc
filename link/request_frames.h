#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "link/transaction_state.h"

namespace tarvo::link {

// Function codes of the register protocol.
inline constexpr std::uint8_t kReadRegisters = 3;
inline constexpr std::uint8_t kWriteRegister = 6;
inline constexpr std::uint8_t kWriteRegisters = 16;

// Function codes of the ten-byte command and alarm frames.
inline constexpr std::uint8_t kJogCommand = 0x46;
inline constexpr std::uint8_t kAutoJogCommand = 0x47;
inline constexpr std::uint8_t kSimulationCommand = 0x48;
inline constexpr std::uint8_t kAlarmCommand = 0x49;  // alarm reset, history reset
inline constexpr std::uint8_t kAlarmRead = 0x50;     // present alarm, alarm history

// The one-byte station queries; a single drive on the line answers with its address.
inline constexpr std::uint8_t kStationQueryKv200S = 0xFE;
inline constexpr std::uint8_t kStationQueryKv200 = 0xFD;

// Function 3: `count` registers from `first`.
std::vector<std::uint8_t> buildReadRequest(std::uint8_t station, std::uint16_t first,
                                           std::uint16_t count);

// Function 6: one 32-bit value into `registerAddress`.
std::vector<std::uint8_t> buildWriteRequest(std::uint8_t station, std::uint16_t registerAddress,
                                            ValueWord value);

// Function 16: consecutive values from `first`. At most kMaxWriteValues values fit the
// 200-byte buffer; more build nothing (an empty frame).
std::vector<std::uint8_t> buildBlockWriteRequest(std::uint8_t station, std::uint16_t first,
                                                 std::span<const ValueWord> values);

// The input-forcing write: function 6 with `forceWord` (one bit per input) as the low
// word, to the model's forcing register.
std::vector<std::uint8_t> buildForcingRequest(std::uint8_t station, std::uint16_t forcingRegister,
                                              std::uint16_t forceWord);

using ValueFrame = std::array<std::uint8_t, 10>;

// The ten-byte single-value layout shared by function 6, the command frames
// (0x46..0x49) and the alarm reads (0x50): station, function, register high/low, the
// 32-bit value most significant byte first, CRC low byte first.
ValueFrame buildValueFrame(std::uint8_t station, std::uint8_t function,
                           std::uint16_t registerAddress, std::uint32_t value);

}  // namespace tarvo::link
