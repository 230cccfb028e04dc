#include "status/terminal_lamps.h"

namespace tarvo::status {
namespace {

template <std::size_t N>
void fillFromText(std::array<std::uint8_t, N>& bits, std::string_view ioText, std::size_t offset,
                  std::size_t count, char onCharacter) {
  for (std::size_t j = 0; j < count && j < N; ++j) {
    const std::size_t at = offset + j;
    bits[j] = (at < ioText.size() && ioText[at] == onCharacter) ? 1 : 0;
  }
}

std::vector<LampState> lampStates(std::span<const models::TerminalLamp> lamps,
                                  std::span<const std::uint8_t> bits) {
  std::vector<LampState> states;
  states.reserve(lamps.size());
  for (const models::TerminalLamp& lamp : lamps) {
    const bool on = lamp.terminal < bits.size() && bits[lamp.terminal] == 1;
    states.push_back(LampState{lamp.control, on});
  }
  return states;
}

}  // namespace

TerminalBits terminalBitsFromIoText(const models::IoStatusText& layout, std::string_view ioText) {
  TerminalBits bits;
  fillFromText(bits.inputs, ioText, layout.inputOffset, layout.inputCount, layout.onCharacter);
  fillFromText(bits.outputs, ioText, layout.outputOffset, layout.outputCount, layout.onCharacter);
  return bits;
}

std::vector<LampState> inputLampStates(const models::StatusProfile& profile,
                                       std::span<const std::uint8_t> inputBits) {
  return lampStates(profile.inputLamps, inputBits);
}

std::vector<LampState> outputLampStates(const models::StatusProfile& profile,
                                        std::span<const std::uint8_t> outputBits) {
  return lampStates(profile.outputLamps, outputBits);
}

}  // namespace tarvo::status
