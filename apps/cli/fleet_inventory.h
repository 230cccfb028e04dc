#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

// The inventory `tarvo backup` reads: the lines of drives to save, as JSON
//
//   {"lines": [{"name": "line1", "port": "/dev/ttyUSB0", "baud": 57600,
//               "drives": [{"station": 1, "model": "KV-300"}]}]}
//
// "baud" may be left out (9600); a line without "drives" is scanned (stations 1-31, or
// "scan": "1-8") and each drive found is saved as the model it is recognised as. Entries naming the
// same port are one line: their drives are merged and asked one after another. The line's name
// becomes a folder of the backup, so only plain names are taken (see lineNameRefusal).
namespace tarvo::cli {

struct FleetDrive {
  std::string line;  // the name of the inventory entry that lists it
  int station = 0;
  models::Model model = models::Model::Kv300;
};

// One port with everything on it: the unit that runs one transaction at a time.
struct FleetLine {
  std::string port;
  int baud = 0;
  std::vector<FleetDrive> drives;
  // Scanned lines: the entry's name, and no drives until the scan has found them.
  bool scan = false;
  std::string scanName;
  std::string scanStations;  // "1-8" as written; empty: the scan's own range
};

struct InventoryRead {
  std::vector<FleetLine> lines;
  std::string error;  // what is wrong with the inventory; empty when it is good
};

InventoryRead readInventory(std::string_view text);

// Why `name` cannot name a line (a folder inside the backup), or none: empty, "." and
// "..", a path separator, a leading dot or blank, a control character, or longer than
// 64 bytes.
std::optional<std::string> lineNameRefusal(std::string_view name);

// Where a drive's parameter file goes inside the backup folder: "line1/KV-300_station1.lpa".
std::string driveFilePath(std::string_view line, models::Model model, int station);

}  // namespace tarvo::cli
