/*
 * Builds the two wire forms of a test page command and looks up a model's test page profiles. A
 * register command becomes the ten-byte value frame through the link's frame builder. A character
 * command is laid out here byte by byte and closed with the character link's check byte.
 */
#include "models/test_operation_profile.h"

#include "models/model_profile.h"

#include "asciilink/ascii_frames.h"

namespace tarvo::models {

link::ValueFrame TestCommand::valueFrame(std::uint8_t station) const {
  return link::buildValueFrame(station, function, registerAddress, value);
}

std::array<std::uint8_t, 6> TestCommand::characterFrame() const {
  // A missing letter becomes byte 0, so "CJ" fills bytes 1 and 2 with 'C' and 'J' while empty
  // letters leave both 0. Only the low byte of value is sent as the command byte.
  std::array<std::uint8_t, 6> frame{asciilink::kStartByte,
                                    static_cast<std::uint8_t>(!letters.empty() ? letters[0] : 0),
                                    static_cast<std::uint8_t>(letters.size() > 1 ? letters[1] : 0),
                                    static_cast<std::uint8_t>(value & 0xFFU),
                                    asciilink::kEndByte,
                                    0};
  // The check covers everything after the start byte up to and including the end byte.
  frame[5] = asciilink::checkByte(std::span<const std::uint8_t>(frame).subspan(1, 4));
  return frame;
}

const TestOperationProfile& testOperationProfile(Model model) {
  return modelProfile(model).testOperation;
}

}  // namespace tarvo::models
