/*
 * Parses the text as an integer, then applies the same 1..247 check as stationFromNumber.
 */
#include "link/station_address.h"

#include "link/number_text.h"

namespace tarvo::link {

std::optional<std::uint8_t> stationFromText(std::string_view text) {
  const auto number = parseInteger(text);
  if (!number) {
    return std::nullopt;
  }
  return stationFromNumber(*number);
}

}  // namespace tarvo::link
