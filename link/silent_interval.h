#pragma once

#include <chrono>

// How long the line must stay quiet before what arrives next starts a new frame.
// Modbus RTU separates frames by 3.5 character times (11 bits each) and fixes the gap at
// 1.75 ms above 19200 baud. A USB serial adapter hands bytes over in bursts, up to its
// latency timer apart (16 ms by default on common chips), so on such a line a shorter
// gap proves nothing: the interval never goes below kUsbAdapterFloor.
namespace tarvo::link {

inline constexpr std::chrono::microseconds kUsbAdapterFloor{20'000};

[[nodiscard]] std::chrono::microseconds threeAndAHalfCharacters(int baud);
[[nodiscard]] std::chrono::microseconds silentInterval(int baud);

}  // namespace tarvo::link
