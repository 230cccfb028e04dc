#pragma once

#include <chrono>

namespace tarvo::link {

// How long a bus step waits for its reply on a real line, whatever the protocol; tests
// shorten it together with the simulated drive's delays.
inline constexpr std::chrono::milliseconds kResponseWait{1000};

}  // namespace tarvo::link
