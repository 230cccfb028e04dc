#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/request_frames.h"

// A test page's command as the drive receives it: what the link needs to send a jog,
// automatic jog, simulation or forcing command, apart from any window text.
namespace tarvo::models {

// One drive command of a test page.
// Register protocol: the ten-byte frame station, function, register, value, CRC.
// Character link: the six-byte frame FF, two command letters, command byte, 03, check.
struct TestCommand {
  std::uint8_t function = 0;  // 0x46 jog, 0x47 automatic jog, 0x48 simulation, 6 a write
  std::uint16_t registerAddress = 0;
  std::uint32_t value = 0;     // register value; the command byte on the character link
  std::string_view letters{};  // "CJ", "CA", "CS" on the character link; empty otherwise

  [[nodiscard]] constexpr bool isCharacterCommand() const { return !letters.empty(); }
  // The ten-byte frame for the drive at `station`.
  [[nodiscard]] link::ValueFrame valueFrame(std::uint8_t station) const;
  // The six-byte character-link frame.
  [[nodiscard]] std::array<std::uint8_t, 6> characterFrame() const;
};

constexpr TestCommand registerCommand(std::uint8_t function, std::uint16_t registerAddress,
                                      std::uint32_t value) {
  return TestCommand{function, registerAddress, value, {}};
}

constexpr TestCommand characterCommand(std::string_view letters, std::uint8_t code) {
  return TestCommand{0, 0, code, letters};
}

}  // namespace tarvo::models
