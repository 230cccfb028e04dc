#pragma once

// Character-link frames as the drive sends them, for tests: start byte, body, end byte,
// check byte.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"

namespace tarvo::test {

inline std::vector<std::uint8_t> characterFrame(const std::string& body) {
  std::vector<std::uint8_t> frame;
  frame.reserve(body.size() + 3);
  frame.push_back(asciilink::kStartByte);
  for (const char character : body) {
    frame.push_back(static_cast<std::uint8_t>(character));
  }
  frame.push_back(asciilink::kEndByte);
  frame.push_back(asciilink::checkByte(std::span(frame).subspan(1)));
  return frame;
}

// A short reply: the code alone between start and end byte.
inline std::vector<std::uint8_t> shortReplyFrame(std::uint8_t code) {
  return characterFrame(std::string(1, static_cast<char>(code)));
}

}  // namespace tarvo::test
