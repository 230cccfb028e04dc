/*
 * Computes the input forcing page's values from plain spans: the forcing word, the highest slot
 * with a given function, and the renamed labels.
 */
#include "testop/forcing_word.h"

namespace tarvo::testop {

std::uint16_t forcingWord(std::span<const bool> lampOn) {
  constexpr std::size_t kWordBits = 16;
  std::uint16_t word = 0;
  // Lamps past 16 are not encoded. Lamps {on, off, on} give 0b010 = 2.
  for (std::size_t i = 0; i < lampOn.size() && i < kWordBits; ++i) {
    if (!lampOn[i]) {
      word = static_cast<std::uint16_t>(word | (1U << i));
    }
  }
  return word;
}

std::optional<std::size_t> highestSlotAssigned(std::span<const std::optional<int>> inputCodes,
                                               int functionCode) {
  std::optional<std::size_t> slot;
  for (std::size_t i = 0; i < inputCodes.size(); ++i) {
    // An empty optional compares unequal to any int, so unread slots never match; with no break,
    // the highest matching slot wins.
    if (inputCodes[i] == functionCode) {
      slot = i;
    }
  }
  return slot;
}

std::optional<std::vector<std::string_view>> labelsAfterAssignment(
    std::span<const std::optional<int>> inputCodes, std::span<const std::string_view> functionNames,
    std::span<const std::string_view> presetLabels) {
  // Input 1's code gates the whole rename: if it is unread or 0, nullopt keeps every preset.
  if (inputCodes.empty() || !inputCodes[0] || *inputCodes[0] == 0) {
    return std::nullopt;
  }
  std::vector<std::string_view> labels(presetLabels.begin(), presetLabels.end());
  // The result always has one entry per preset label: inputs beyond the presets are ignored, and
  // presets beyond the codes keep their text.
  for (std::size_t i = 0; i < labels.size() && i < inputCodes.size(); ++i) {
    const std::optional<int> code = inputCodes[i];
    if (code && *code >= 0 && static_cast<std::size_t>(*code) < functionNames.size()) {
      labels[i] = functionNames[static_cast<std::size_t>(*code)];
    }
  }
  return labels;
}

}  // namespace tarvo::testop
