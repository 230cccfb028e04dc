#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The input forcing page's arithmetic, free of widgets: the forcing word from the lamps,
// the input an emergency stop acts on, and the labels named after the assigned functions.
namespace tarvo::testop {

// The word sent to the forcing register: bit i is 0 while lamp i is on (green) and 1
// while it is off (grey); bits above the lamps stay 0. Every commit carries every lamp.
std::uint16_t forcingWord(std::span<const bool> lampOn);

// The slot (input n is slot n - 1) of the highest input whose assigned function is
// `functionCode`; none when no input has it or no assignment was read.
std::optional<std::size_t> highestSlotAssigned(std::span<const std::optional<int>> inputCodes,
                                               int functionCode);

// The input labels named after the functions assigned to the inputs, in slot order, or
// none when the preset labels stay: no assignment of input 1 was read, or its code is 0.
// An input whose code is unknown or has no name keeps `presetLabels`' text.
std::optional<std::vector<std::string_view>> labelsAfterAssignment(
    std::span<const std::optional<int>> inputCodes, std::span<const std::string_view> functionNames,
    std::span<const std::string_view> presetLabels);

}  // namespace tarvo::testop
