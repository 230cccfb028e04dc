#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/drive_model.h"
#include "sim/rtu_request_cutter.h"

// The drive's answers on the register protocol.
namespace tarvo::sim {

// Modbus exception codes the drive uses.
inline constexpr std::uint8_t kIllegalDataAddress = 2;
inline constexpr std::uint8_t kIllegalDataValue = 3;
inline constexpr std::uint8_t kDeviceFailure = 4;

// The reply to one request, or nullopt when the drive stays silent (a frame for another
// station, or one whose CRC is wrong). Writes and commands take effect on `drive`; a
// write of the station ID moves the drive to its new station after this reply.
std::optional<std::vector<std::uint8_t>> respondRtu(DriveModel& drive, const CutRequest& request);

// The exception reply station, function | 0x80, code, CRC.
std::vector<std::uint8_t> exceptionReply(std::uint8_t station, std::uint8_t function,
                                         std::uint8_t code);

}  // namespace tarvo::sim
