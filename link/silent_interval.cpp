/*
 * Computes the frame gap from the baud rate and then raises it to the USB adapter floor.
 */
#include "link/silent_interval.h"

#include <algorithm>

namespace tarvo::link {
namespace {

constexpr int kBitsPerCharacter = 11;
constexpr int kFixedGapAboveBaud = 19200;
constexpr std::chrono::microseconds kFixedGap{1750};

}  // namespace

std::chrono::microseconds threeAndAHalfCharacters(int baud) {
  if (baud > kFixedGapAboveBaud || baud <= 0) {
    return kFixedGap;
  }
  // 3.5 characters = 7 half characters; rounded up to the next microsecond.
  const long long halfCharacterBits = 7LL * kBitsPerCharacter * 1'000'000LL;
  // Ceiling division: at 9600 baud, 77,000,000 / 19,200 = 4010.4 becomes 4011 microseconds.
  return std::chrono::microseconds((halfCharacterBits + 2LL * baud - 1) / (2LL * baud));
}

std::chrono::microseconds silentInterval(int baud) {
  return std::max(threeAndAHalfCharacters(baud), kUsbAdapterFloor);
}

}  // namespace tarvo::link
