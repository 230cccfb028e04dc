#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "link/reply_values.h"

namespace tarvo::status::test {

using OutputStates = std::array<std::uint8_t, link::kOutputTerminals>;

// The output terminal states with the outputs `entries` on and every other output off.
inline OutputStates outputsOn(std::initializer_list<std::size_t> entries) {
  OutputStates bits{};
  for (const std::size_t entry : entries) {
    bits[entry] = 1;
  }
  return bits;
}

}  // namespace tarvo::status::test
