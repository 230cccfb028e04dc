#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "link/reply_values.h"
#include "models/status_profile.h"

// The input and output terminal lamps of the main window, from the terminal states of
// one I/O status read.
namespace tarvo::status {

// Terminal states: one entry per terminal, 1 for on, as the I/O status register and
// the character link's I/O text both give them.
using TerminalBits = link::TerminalBits;

struct LampState {
  std::string_view control;  // "LED_SVONEN"
  bool on = false;
};

// One state per lamp of the profile, in the profile's lamp order: a lamp is on when
// the entry of its terminal is 1. An entry beyond `bits` counts as off.
std::vector<LampState> inputLampStates(const models::StatusProfile& profile,
                                       std::span<const std::uint8_t> inputBits);
std::vector<LampState> outputLampStates(const models::StatusProfile& profile,
                                        std::span<const std::uint8_t> outputBits);

}  // namespace tarvo::status
