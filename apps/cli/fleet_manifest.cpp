/*
 * Writes and reads the backup manifest JSON. manifestText turns each ManifestDrive into one JSON
 * object through driveJson, lays them out one per text line, and adds the line failures as a plain
 * array. readManifest parses the text back: it requires a "drives" array and checks each entry
 * with readDrive, while the top-level strings and "lineFailures" are taken when present and left
 * empty otherwise. fileRefusal is the path rule that keeps a manifest's files under its own
 * folder; readDrive applies it to every saved drive.
 */
#include "apps/cli/fleet_manifest.h"

#include "apps/cli/json_reader.h"
#include "apps/cli/json_text.h"

namespace tarvo::cli {
namespace {

std::string driveJson(const ManifestDrive& drive) {
  JsonObject object;
  object.add("line", drive.line)
      .add("port", drive.port)
      .add("baud", drive.baud)
      .add("station", drive.station)
      .add("model", drive.model ? models::modelName(*drive.model) : kUnknownModel);
  // "file" is written only when set, so an unrecognised drive has no "file" member.
  if (!drive.file.empty()) {
    object.add("file", drive.file);
  }
  return object.add("sha256", drive.sha256).add("outcome", drive.outcome).text();
}

const std::string* textMember(const JsonValue& object, std::string_view name) {
  const JsonValue* value = object.member(name);
  // Gives null both for a missing member and for one of any other kind, so callers treat the two
  // alike as absent.
  return value != nullptr && value->kind == JsonValue::Kind::String ? &value->text : nullptr;
}

// One entry of "drives"; an error text, or empty.
std::string readDrive(const JsonValue& item, std::size_t index, ManifestDrive& drive) {
  const std::string where = "drive " + std::to_string(index + 1);
  if (item.kind != JsonValue::Kind::Object) {
    return where + ": not an object";
  }
  // All five must be strings. An empty "sha256" still passes here, as a failed drive has one.
  for (const auto name : {"line", "port", "model", "outcome", "sha256"}) {
    if (textMember(item, name) == nullptr) {
      return where + ": missing " + name;
    }
  }
  drive.line = *textMember(item, "line");
  drive.port = *textMember(item, "port");
  drive.sha256 = *textMember(item, "sha256");
  drive.outcome = *textMember(item, "outcome");
  const JsonValue* station = item.member("station");
  const JsonValue* baud = item.member("baud");
  const auto stationNumber = station != nullptr ? station->wholeNumber() : std::nullopt;
  const auto baudNumber = baud != nullptr ? baud->wholeNumber() : std::nullopt;
  // A non-integer value lands here as well, reported as missing.
  if (!stationNumber || !baudNumber) {
    return where + ": missing station or baud";
  }
  drive.station = *stationNumber;
  drive.baud = *baudNumber;
  const std::string& model = *textMember(item, "model");
  drive.model = models::modelFromName(model);
  // "unknown" is accepted only for a drive that was not saved. A saved drive must name a known
  // model, and any other unrecognised name is refused.
  if (!drive.model && (model != kUnknownModel || drive.saved())) {
    return where + ": unknown model \"" + model + "\"";
  }
  if (const std::string* file = textMember(item, "file")) {
    drive.file = *file;
  }
  // Only saved drives must have a valid file path and hash; a failed drive's file and hash are not
  // checked. Uppercase hex is refused, matching the lowercase hex fileSha256 produces.
  if (drive.saved()) {
    if (auto refusal = fileRefusal(drive.file)) {
      return where + ": file \"" + drive.file + "\": " + *refusal;
    }
    if (drive.sha256.size() != 64 ||
        drive.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) {
      return where + ": sha256 is not 64 hexadecimal digits";
    }
  }
  return "";
}

}  // namespace

std::optional<std::string> fileRefusal(std::string_view file) {
  if (file.empty()) {
    return "no file named";
  }
  if (file.front() == '/') {
    return "not a path inside the manifest's folder";
  }
  // Splits on "/" and checks each part. For "a/b", start runs 0, then 2, and stops at 4. "a/"
  // yields a final empty part (start 2, end 2) and "a//b" an empty middle one; both are refused.
  std::size_t start = 0;
  while (start <= file.size()) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    const std::string_view part = file.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") {
      return "not a path inside the manifest's folder";
    }
    start = end + 1;
  }
  for (const char c : file) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      return "a backslash or control character in the path";
    }
  }
  return std::nullopt;
}

std::string manifestText(const Manifest& manifest) {
  std::vector<std::string> drives;
  drives.reserve(manifest.drives.size());
  for (const ManifestDrive& drive : manifest.drives) {
    drives.push_back(driveJson(drive));
  }
  std::vector<std::string> failures;
  for (const LineFailure& failure : manifest.lineFailures) {
    failures.push_back(JsonObject()
                           .add("line", failure.line)
                           .add("port", failure.port)
                           .add("reason", failure.reason)
                           .text());
  }
  // One drive per line of text, so that the file reads well and diffs by drive.
  std::string drivesText = "[";
  // With two drives the text is "[\n  {…},\n  {…}\n]"; with none it is "[]".
  for (std::size_t i = 0; i < drives.size(); ++i) {
    drivesText += (i == 0 ? "\n  " : ",\n  ") + drives[i];
  }
  drivesText += drives.empty() ? "]" : "\n]";
  // The trailing newline ends the file with a line break.
  return JsonObject()
             .add("suiteVersion", manifest.suiteVersion)
             .add("started", manifest.started)
             .add("ended", manifest.ended)
             .addRaw("drives", drivesText)
             .addRaw("lineFailures", jsonArray(failures))
             .text() +
         "\n";
}

ManifestRead readManifest(std::string_view text) {
  ManifestRead read;
  const JsonRead json = readJson(text);
  if (!json.value) {
    read.error = "not JSON: " + json.error;
    return read;
  }
  const JsonValue* drives = json.value->member("drives");
  if (drives == nullptr || drives->kind != JsonValue::Kind::Array) {
    read.error = "not a backup manifest (no \"drives\" list)";
    return read;
  }
  Manifest manifest;
  // The top-level strings are optional: a missing or non-string member leaves its field empty.
  for (const auto& [name, target] :
       {std::pair{"suiteVersion", &manifest.suiteVersion}, std::pair{"started", &manifest.started},
        std::pair{"ended", &manifest.ended}}) {
    if (const std::string* value = textMember(*json.value, name)) {
      *target = *value;
    }
  }
  for (std::size_t i = 0; i < drives->items.size(); ++i) {
    ManifestDrive drive;
    // The first bad drive ends the read, and no manifest is returned.
    if (std::string error = readDrive(drives->items[i], i, drive); !error.empty()) {
      read.error = std::move(error);
      return read;
    }
    manifest.drives.push_back(std::move(drive));
  }
  // "lineFailures" is optional, and a value that is not an array is ignored. Within an item, a
  // missing string leaves that field empty instead of refusing the manifest.
  if (const JsonValue* failures = json.value->member("lineFailures");
      failures != nullptr && failures->kind == JsonValue::Kind::Array) {
    for (const JsonValue& item : failures->items) {
      LineFailure failure;
      for (const auto& [name, target] :
           {std::pair{"line", &failure.line}, std::pair{"port", &failure.port},
            std::pair{"reason", &failure.reason}}) {
        if (const std::string* value = textMember(item, name)) {
          *target = *value;
        }
      }
      manifest.lineFailures.push_back(std::move(failure));
    }
  }
  read.manifest = std::move(manifest);
  return read;
}

}  // namespace tarvo::cli
