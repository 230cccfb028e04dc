#pragma once

// What the benchmarks that hold the suite's bus against libmodbus share: the KV-300 status
// block read they both time (station 1, 18 registers from register 10) and the owner of a
// libmodbus context.
#include <modbus.h>

#include <array>
#include <cstdint>

#include "link/request_frames.h"

namespace tarvo::bench {

inline constexpr std::uint8_t kStation = 1;
inline constexpr std::uint16_t kStatusBlock = 10;
inline constexpr std::uint16_t kStatusCount = 18;

// The status block read without CRC or header: station (unit id on TCP), function, first
// register and count, high bytes first. libmodbus adds the CRC on a serial context and the
// MBAP header on a TCP context.
inline constexpr std::array<std::uint8_t, 6> kStatusBlockRequest{
    kStation,
    link::kReadRegisters,
    static_cast<std::uint8_t>(kStatusBlock >> 8),
    static_cast<std::uint8_t>(kStatusBlock & 0xFF),
    static_cast<std::uint8_t>(kStatusCount >> 8),
    static_cast<std::uint8_t>(kStatusCount & 0xFF)};

// libmodbus closes and frees its context when this goes.
struct ModbusContextDeleter {
  void operator()(modbus_t* context) const {
    modbus_close(context);
    modbus_free(context);
  }
};

}  // namespace tarvo::bench
