#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

// Which drives share one simulated line, as kv-drive-sim is told: "--stations 1-4,7"
// (several drives of one model) and "--drive KV-200S:2" (one drive of a model). A plant
// puts up to 31 stations on one RS-485 line, each answering only its own station.
// Pure parsing and checks: no I/O.
namespace tarvo::sim {

// At most this many drives on one line: an RS-485 line takes 32 unit loads, one of them
// the loader's.
inline constexpr std::size_t kMostDrivesOnALine = 31;

struct LineDrive {
  models::Model model = models::Model::Kv300;
  std::uint8_t station = 1;

  friend bool operator==(const LineDrive&, const LineDrive&) = default;
};

// A list of stations: numbers and ranges separated by commas ("1-8", "1,3,5", "1-4,7"),
// in the order given, each 1..247 (link/station_address.h). An error text instead when
// the list is empty, malformed, names a station outside the range, a range that runs
// backwards, or one station twice.
struct ParsedStations {
  std::vector<std::uint8_t> stations;
  std::string error;  // empty when `stations` holds the list
};
ParsedStations parseStationList(std::string_view text);

// "KV-300:1": a model and its station; an error text instead.
struct ParsedLineDrive {
  std::optional<LineDrive> drive;
  std::string error;
};
ParsedLineDrive parseLineDrive(std::string_view text);

// Why `drives` cannot share one line: none at all, two on one station, more than
// kMostDrivesOnALine, or a character-link drive (KV-100, which has no stations) with any
// other. Empty when they can; a single drive of any model always can.
std::string lineMisfit(const std::vector<LineDrive>& drives);

}  // namespace tarvo::sim
