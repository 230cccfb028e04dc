#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The one rule for station addresses on the register-protocol line. 0 would broadcast
// every later write to all drives on the line without an answer, and the frames carry
// one byte, of which 248..255 are reserved; so a drive is addressed as 1..247. The
// loaders' station dialog, a written serial ID and the simulator's --station all keep it.
namespace tarvo::link {

inline constexpr long long kLowestStation = 1;
inline constexpr long long kHighestStation = 247;

// The station `number` names, or none when it is outside 1..247.
constexpr std::optional<std::uint8_t> stationFromNumber(long long number) {
  if (number < kLowestStation || number > kHighestStation) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(number);
}

// A station typed as text (" 7 "): a whole number 1..247, else none.
std::optional<std::uint8_t> stationFromText(std::string_view text);

}  // namespace tarvo::link
