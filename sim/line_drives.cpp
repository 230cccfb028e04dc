/*
 * Parses the command-line descriptions of which drives sit on a simulated line and checks whether
 * a set of drives may share one. parseStationList walks a comma-separated list of stations and
 * ranges, expanding each into the output in the order given. parseLineDrive splits a MODEL:STATION
 * pair, and lineMisfit vets a finished set. Each parser returns either a value with an empty error
 * or an error text with no value, and the texts quote the input that failed.
 */
#include "sim/line_drives.h"

#include <algorithm>
#include <set>

#include "link/station_address.h"

namespace tarvo::sim {
namespace {

std::string stationRangeText() {
  // Built from the station_address constants, so the error texts follow the accepted range.
  return std::to_string(link::kLowestStation) + ".." + std::to_string(link::kHighestStation);
}

}  // namespace

ParsedStations parseStationList(std::string_view text) {
  ParsedStations parsed;
  // Copied before the loop trims `text`, so errors can quote the whole list.
  const std::string original(text);
  if (text.empty()) {
    return {{}, "the station list is empty"};
  }
  std::set<std::uint8_t> seen;
  while (true) {
    const auto comma = text.find(',');
    // With no comma, find returns npos and substr takes the rest, which is the last item.
    const std::string_view item = text.substr(0, comma);
    // "7" is a range of one station; "1-4" runs from its first to its last.
    const auto dash = item.find('-');
    const auto first = link::stationFromText(item.substr(0, dash));
    // Without a dash the item is a single station, so last equals first.
    const auto last =
        dash == std::string_view::npos ? first : link::stationFromText(item.substr(dash + 1));
    if (!first || !last) {
      return {{},
              "\"" + std::string(item) + "\" in the station list \"" + original +
                  "\" is no station " + stationRangeText() + " nor a range of them"};
    }
    if (*last < *first) {
      return {{}, "the range \"" + std::string(item) + "\" runs backwards"};
    }
    // Expands "1-4" to 1, 2, 3, 4. A station met twice, within an item or across items as in
    // "1-4,3", rejects the whole list when it is met again.
    for (int station = *first; station <= *last; ++station) {
      if (!seen.insert(static_cast<std::uint8_t>(station)).second) {
        return {{}, "station " + std::to_string(station) + " is twice in \"" + original + "\""};
      }
      parsed.stations.push_back(static_cast<std::uint8_t>(station));
    }
    if (comma == std::string_view::npos) {
      return parsed;
    }
    // Drops the item and its comma, so the next pass starts at the next item.
    text.remove_prefix(comma + 1);
  }
}

ParsedLineDrive parseLineDrive(std::string_view text) {
  // The station follows the last colon: model names hold dashes, never colons.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    return {std::nullopt, "--drive takes MODEL:STATION, not \"" + std::string(text) + "\""};
  }
  const auto model = models::modelFromName(text.substr(0, colon));
  if (!model) {
    return {std::nullopt, "unknown model \"" + std::string(text.substr(0, colon)) + "\""};
  }
  const auto station = link::stationFromText(text.substr(colon + 1));
  if (!station) {
    return {std::nullopt,
            "station must be " + stationRangeText() + " in \"" + std::string(text) + "\""};
  }
  return {LineDrive{*model, *station}, {}};
}

std::string lineMisfit(const std::vector<LineDrive>& drives) {
  if (drives.empty()) {
    return "no drive on the line";
  }
  // A single drive returns before the count and character-link checks, so a lone character-link
  // drive passes.
  if (drives.size() == 1) {
    return {};
  }
  if (drives.size() > kMostDrivesOnALine) {
    return "a line carries at most " + std::to_string(kMostDrivesOnALine) + " drives, not " +
           std::to_string(drives.size());
  }
  // Among two or more drives, any character-link drive is refused; the message names the first one
  // found.
  const auto characterLink = std::find_if(drives.begin(), drives.end(), [](const LineDrive& drive) {
    return models::usesCharacterLink(drive.model);
  });
  if (characterLink != drives.end()) {
    return std::string(models::modelName(characterLink->model)) +
           " speaks the character link, which has no stations: it cannot share a line with "
           "other drives";
  }
  // Reports the first station met a second time, in the order given.
  std::set<std::uint8_t> seen;
  for (const LineDrive& drive : drives) {
    if (!seen.insert(drive.station).second) {
      return "two drives on station " + std::to_string(drive.station);
    }
  }
  return {};
}

}  // namespace tarvo::sim
