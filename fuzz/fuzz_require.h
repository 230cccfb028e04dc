#pragma once

#include <cstdlib>

// A property every input must keep: its breach ends the run, and libFuzzer keeps the
// input that broke it.
namespace tarvo::fuzz {

inline void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace tarvo::fuzz
