#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// What an exception reply says, for the bus tool's log: a frame of station, function code
// with its high bit set, exception code and a valid check.
namespace tarvo::link {

// "exception 2: illegal data address" for 01 83 02 C0 F1; none for any other frame.
std::optional<std::string> exceptionReplyText(std::span<const std::uint8_t> frame);

}  // namespace tarvo::link
