/*
 * Maps each lamp of the profile to its terminal's entry in a span of bits, giving one LampState
 * per lamp in the profile's order. The input and output functions differ only in the lamp list and
 * bits they pass.
 */
#include "status/terminal_lamps.h"

namespace tarvo::status {
namespace {

std::vector<LampState> lampStates(std::span<const models::TerminalLamp> lamps,
                                  std::span<const std::uint8_t> bits) {
  std::vector<LampState> states;
  states.reserve(lamps.size());
  for (const models::TerminalLamp& lamp : lamps) {
    // A terminal past the bits, as with a short reply, shows off instead of reading out of range.
    // Only exactly 1 counts as on.
    const bool on = lamp.terminal < bits.size() && bits[lamp.terminal] == 1;
    states.push_back(LampState{lamp.control, on});
  }
  return states;
}

}  // namespace

std::vector<LampState> inputLampStates(const models::StatusProfile& profile,
                                       std::span<const std::uint8_t> inputBits) {
  return lampStates(profile.inputLamps, inputBits);
}

std::vector<LampState> outputLampStates(const models::StatusProfile& profile,
                                        std::span<const std::uint8_t> outputBits) {
  return lampStates(profile.outputLamps, outputBits);
}

}  // namespace tarvo::status
