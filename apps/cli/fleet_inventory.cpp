/*
 * Parses the backup inventory JSON into one FleetLine per serial port. readInventory walks the
 * "lines" array. readEntry checks each entry's members, port and baud, and then either its drive
 * list (through readDrive) or its scan range. merge folds an entry that names an already seen port
 * into that port's line. Two maps keep the rules across entries: a name may stand for one port
 * only, and entries of one port must agree on baud and on being listed or scanned. The first fault
 * ends the read, and no lines are returned.
 */
#include "apps/cli/fleet_inventory.h"

#include <algorithm>
#include <map>
#include <set>

#include "apps/cli/cli_options.h"
#include "apps/cli/json_reader.h"
#include "models/model_profile.h"

namespace tarvo::cli {
namespace {

// The length limit lineNameRefusal applies, counted in bytes, not characters.
constexpr std::size_t kLongestLineName = 64;

// "line 2 (\"cell-a\")" or "line 2": where in the inventory a fault is.
std::string entryName(std::size_t index, const std::string& name) {
  return "line " + std::to_string(index + 1) + (name.empty() ? "" : " (\"" + name + "\")");
}

std::optional<std::string> unknownMember(const JsonValue& object,
                                         std::initializer_list<std::string_view> known) {
  // Returns the first member not in `known`, so a misspelt key such as "staton" is refused instead
  // of being ignored.
  for (const auto& [name, value] : object.members) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      return name;
    }
  }
  return std::nullopt;
}

// One drive of an entry; an error text, or empty.
std::string readDrive(const JsonValue& item, const std::string& where, FleetDrive& drive) {
  if (item.kind != JsonValue::Kind::Object) {
    return where + ": each drive is an object {\"station\": N, \"model\": \"KV-300\"}";
  }
  if (auto unknown = unknownMember(item, {"station", "model"})) {
    return where + ": unknown member \"" + *unknown + "\"";
  }
  const JsonValue* station = item.member("station");
  // wholeNumber gives none for a value that is not a whole number. The message below says
  // "missing" only when the member is absent; a bad value and an out-of-range one both read as
  // "out of" the range.
  const auto number = station != nullptr ? station->wholeNumber() : std::nullopt;
  if (!number || *number < kFirstStation || *number > kLastStation) {
    return where + ": station " +
           (station == nullptr
                ? std::string("missing")
                : "out of " + std::to_string(kFirstStation) + ".." + std::to_string(kLastStation)) +
           " (each drive needs \"station\": 1 to 247)";
  }
  drive.station = *number;
  const JsonValue* model = item.member("model");
  if (model == nullptr || model->kind != JsonValue::Kind::String) {
    return where + ": missing model";
  }
  const auto known = models::modelFromName(model->text);
  if (!known) {
    return where + ": unknown model \"" + model->text + "\" (KV-300, KV-200S or KV-200)";
  }
  // Only a model whose link addresses stations can share a port. A character-link model is refused
  // here even when it is alone on its line.
  if (!models::addressesStations(models::linkProfile(*known))) {
    return where + ": " + model->text +
           " has no station addresses and cannot share a line; save it with tarvo upload";
  }
  drive.model = *known;
  return "";
}

// One entry: name, port, baud and drives (none: scan). An error text, or empty.
std::string readEntry(const JsonValue& entry, std::size_t index, FleetLine& line,
                      std::string& name) {
  if (entry.kind != JsonValue::Kind::Object) {
    return entryName(index, "") + ": each line is an object with \"name\" and \"port\"";
  }
  const JsonValue* nameValue = entry.member("name");
  if (nameValue == nullptr || nameValue->kind != JsonValue::Kind::String) {
    return entryName(index, "") + ": missing name";
  }
  name = nameValue->text;
  const std::string where = entryName(index, name);
  if (auto refusal = lineNameRefusal(name)) {
    return where + ": " + *refusal;
  }
  if (auto unknown = unknownMember(entry, {"name", "port", "baud", "drives", "scan"})) {
    return where + ": unknown member \"" + *unknown + "\"";
  }
  const JsonValue* port = entry.member("port");
  if (port == nullptr || port->kind != JsonValue::Kind::String || port->text.empty()) {
    return where + ": missing port";
  }
  line.port = port->text;
  // The default is set first and replaced only by a present "baud", which must be a whole number
  // within kLeastBaud..kMostBaud.
  line.baud = kDefaultBaud;
  if (const JsonValue* baud = entry.member("baud")) {
    const auto rate = baud->wholeNumber();
    if (!rate || *rate < kLeastBaud || *rate > kMostBaud) {
      return where + ": baud takes " + std::to_string(kLeastBaud) + " to " +
             std::to_string(kMostBaud);
    }
    line.baud = *rate;
  }
  const JsonValue* drives = entry.member("drives");
  const JsonValue* scan = entry.member("scan");
  if (drives != nullptr && scan != nullptr) {
    return where + ": \"drives\" and \"scan\" do not go together (a line is listed or scanned)";
  }
  // Without "drives" the line is scanned. scanName keeps the entry's name because a scanned line
  // has no drives to carry it. With no "scan", scanStations stays empty and the scan uses its own
  // range.
  if (drives == nullptr) {
    line.scan = true;
    line.scanName = name;
    if (scan != nullptr) {
      // parseStationRange validates the range, but the text is stored as written.
      if (scan->kind != JsonValue::Kind::String || !parseStationRange(scan->text)) {
        return where + ": \"scan\" takes stations A-B within " + std::to_string(kFirstStation) +
               ".." + std::to_string(kLastStation) + " (\"1-8\")";
      }
      line.scanStations = scan->text;
    }
    return "";
  }
  // An empty list is refused rather than taken as a scan, so a line is scanned only when "drives"
  // is left out.
  if (drives->kind != JsonValue::Kind::Array || drives->items.empty()) {
    return where + ": \"drives\" is a list of at least one drive (leave it out to scan the line)";
  }
  for (std::size_t i = 0; i < drives->items.size(); ++i) {
    FleetDrive drive;
    // Each drive keeps its own entry's name, which decides its folder even after entries of one
    // port are merged.
    drive.line = name;
    const std::string error =
        readDrive(drives->items[i], where + ", drive " + std::to_string(i + 1), drive);
    if (!error.empty()) {
      return error;
    }
    line.drives.push_back(drive);
  }
  return "";
}

// Folds `entry` into the line of its port. An error text, or empty.
std::string merge(FleetLine& line, const FleetLine& entry, const std::string& where) {
  // Entries on one port share one serial line, so they must agree on baud. A scanned port takes no
  // second entry at all, whether that entry lists drives or scans.
  if (line.baud != entry.baud) {
    return where + ": port " + entry.port + " is given with two baud rates (" +
           std::to_string(line.baud) + " and " + std::to_string(entry.baud) + ")";
  }
  if (line.scan != entry.scan) {
    return where + ": port " + entry.port +
           " is listed with its drives in one entry and to be scanned in another";
  }
  if (line.scan) {
    return where + ": port " + entry.port + " is to be scanned twice";
  }
  // Drives are appended in entry order, after those already on the line.
  for (const FleetDrive& drive : entry.drives) {
    line.drives.push_back(drive);
  }
  return "";
}

}  // namespace

std::optional<std::string> lineNameRefusal(std::string_view name) {
  if (name.empty()) {
    return "a line needs a name";
  }
  if (name.size() > kLongestLineName) {
    return "a line name of at most " + std::to_string(kLongestLineName) + " bytes";
  }
  // A leading dot also catches "." and "..". Together with the separator check below, the name is
  // always a single folder name.
  if (name.front() == '.' || name.front() == ' ') {
    return "a line name may not start with a dot or a blank (it becomes a folder)";
  }
  for (const char c : name) {
    if (c == '/' || c == '\\') {
      return "a line name may not hold a path separator (it becomes a folder)";
    }
    // Bytes below 0x20 and DEL are refused. Bytes above 0x7F pass, so UTF-8 names are taken.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return "a line name may not hold a control character";
    }
  }
  return std::nullopt;
}

std::string driveFilePath(std::string_view line, models::Model model, int station) {
  // For line "line1", station 1 and the model named "KV-300", this gives
  // "line1/KV-300_station1.lpa".
  return std::string(line) + "/" + std::string(models::modelName(model)) + "_station" +
         std::to_string(station) + ".lpa";
}

InventoryRead readInventory(std::string_view text) {
  InventoryRead read;
  const JsonRead json = readJson(text);
  if (!json.value) {
    read.error = "not JSON: " + json.error;
    return read;
  }
  const JsonValue* entries = json.value->member("lines");
  if (entries == nullptr || entries->kind != JsonValue::Kind::Array || entries->items.empty()) {
    read.error = "an inventory is an object {\"lines\": [...]} with at least one line";
    return read;
  }
  // Built apart and handed over only when the whole inventory is good.
  std::vector<FleetLine> lines;
  // A port maps to its index in `lines`, so lines keep the order in which their ports first
  // appear.
  std::map<std::string, std::size_t> linesByPort;  // port -> index in lines
  // Maps a name to a port. The same name given again for the same port is allowed, and those
  // entries merge.
  std::map<std::string, std::string> portOfName;
  for (std::size_t i = 0; i < entries->items.size(); ++i) {
    FleetLine entry;
    std::string name;
    if (std::string error = readEntry(entries->items[i], i, entry, name); !error.empty()) {
      read.error = std::move(error);
      return read;
    }
    const std::string where = entryName(i, name);
    // Two ports under one name would share a folder.
    if (const auto named = portOfName.find(name);
        named != portOfName.end() && named->second != entry.port) {
      read.error = where + ": the name is already used for port " + named->second;
      return read;
    }
    portOfName[name] = entry.port;
    const auto found = linesByPort.find(entry.port);
    if (found == linesByPort.end()) {
      // The size before push_back is the index the new line will have.
      linesByPort[entry.port] = lines.size();
      lines.push_back(std::move(entry));
    } else if (std::string error = merge(lines[found->second], entry, where); !error.empty()) {
      read.error = std::move(error);
      return read;
    }
  }
  // Duplicates are checked only after merging, so a station listed in two entries of one port is
  // caught. Scanned lines have no drives yet and pass.
  for (const FleetLine& line : lines) {
    std::set<int> stations;
    for (const FleetDrive& drive : line.drives) {
      // insert returns false for a station already in the set, for example station 3 given in two
      // entries for "/dev/ttyUSB0".
      if (!stations.insert(drive.station).second) {
        read.error =
            "port " + line.port + ": station " + std::to_string(drive.station) + " is listed twice";
        return read;
      }
    }
  }
  read.lines = std::move(lines);
  return read;
}

}  // namespace tarvo::cli
