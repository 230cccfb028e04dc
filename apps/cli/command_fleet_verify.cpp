// tarvo verify --manifest: every drive a backup saved compared with its file, as `tarvo
// verify FILE` compares one (each a child run of it, the lines in parallel:
// apps/cli/fleet_workers.h), and the drift shown as one table.
#include <QString>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/fleet_files.h"
#include "apps/cli/fleet_workers.h"
#include "apps/cli/json_reader.h"
#include "apps/cli/json_text.h"

namespace tarvo::cli {
namespace {

// One parameter that differs, as the child run reported it: its "file" value is kept as saved and
// its "drive" value as now.
struct Drift {
  std::string code;
  std::string name;
  std::string saved;
  std::string now;
};

// One drive's comparison: equal, drifted (with the parameters), or not compared.
struct DriveComparison {
  // Points into the loaded manifest's drive list, which runVerifyManifest keeps alive until it
  // returns, after every callback has run.
  const ManifestDrive* drive = nullptr;
  // Set only by readVerifyResult. While false, failure holds the reason, and drift stays empty.
  bool compared = false;
  std::vector<Drift> drift;
  std::string failure;  // why it was not compared
};

// Used as the label in progress lines, in not-compared messages and in the drift table's first
// column. A drive with no model shows kUnknownModel in place of the model name.
std::string driveName(const ManifestDrive& drive) {
  return drive.line + " station " + std::to_string(drive.station) + " " +
         (drive.model ? std::string(models::modelName(*drive.model)) : std::string(kUnknownModel));
}

// Gives an empty string when the member is missing or is not a JSON string, so a malformed row
// still becomes a Drift, with that field blank.
std::string memberText(const JsonValue& object, std::string_view name) {
  const JsonValue* value = object.member(name);
  return value != nullptr && value->kind == JsonValue::Kind::String ? value->text : std::string();
}

// What `tarvo verify FILE --json` printed: {"equal", "differences": [{code, name, file,
// drive}]} on 0 or 3.
void readVerifyResult(const ChildResult& result, DriveComparison& comparison) {
  // json.value is null when the child's output does not parse, and then rows stays null.
  const JsonRead json = readJson(result.output);
  const JsonValue* rows = json.value ? json.value->member("differences") : nullptr;
  // Only exit codes 0 and 3 with a "differences" array count as a comparison. Any other code,
  // unparsable output, or a missing or non-array member leaves the drive not compared, with the
  // child's own failure text.
  if ((result.exitCode != 0 && result.exitCode != 3) || rows == nullptr ||
      rows->kind != JsonValue::Kind::Array) {
    comparison.failure = result.failureText();
    return;
  }
  // Each array row becomes one Drift, in the child's order. An empty array means the drive equals
  // its file.
  comparison.compared = true;
  for (const JsonValue& row : rows->items) {
    comparison.drift.push_back({memberText(row, "code"), memberText(row, "name"),
                                memberText(row, "file"), memberText(row, "drive")});
  }
}

// Prepares one drive: its file found inside the manifest's folder and unchanged since the
// backup, then the child run that compares it. A drive not saved or with a changed file
// is not compared.
void addComparison(LineWorker& worker, const QString& folder, const CliOptions& options,
                   DriveComparison& comparison, FleetDisplay& display) {
  const ManifestDrive& drive = *comparison.drive;
  // A drive that is saved but has no model takes the same branch and the same "not saved" text,
  // and no child run is queued for it.
  if (!drive.saved() || !drive.model) {
    comparison.failure = "not saved by the backup (" + drive.outcome + ")";
    return;
  }
  std::string error;
  // On a miss, driveFile leaves its reason in error.
  const std::optional<QString> file = driveFile(folder, drive, error);
  if (!file) {
    comparison.failure = error;
    return;
  }
  // The file's current hash must match the one the manifest recorded. This ensures the values
  // compared are those the backup saved, and an edited file is reported as not compared rather
  // than as drift.
  if (fileSha256(*file) != drive.sha256) {
    comparison.failure = "the saved file " + file->toStdString() +
                         " changed since the backup (its sha256 differs): not compared";
    return;
  }
  // The child gets the connection the manifest recorded for this drive, plus --json so that
  // readVerifyResult can parse what it prints.
  QStringList arguments{"verify",    *file,
                        "--model",   QString::fromUtf8(models::modelName(*drive.model)),
                        "--port",    QString::fromStdString(drive.port),
                        "--baud",    QString::number(drive.baud),
                        "--station", QString::number(drive.station),
                        "--json"};
  // Timeout and language are forwarded only when given, so otherwise the child uses its own
  // defaults.
  if (options.timeoutMs) {
    arguments << "--timeout" << QString::number(*options.timeoutMs);
  }
  if (!options.language.empty()) {
    arguments << "--lang" << QString::fromStdString(options.language);
  }
  // The callback holds references to comparison and display. This works because the comparisons
  // vector is sized once and never grows, and display outlives runWorkers.
  worker.add({"station " + std::to_string(drive.station), arguments,
              [&comparison, &display](const ChildResult& result) {
                readVerifyResult(result, comparison);
                // Example progress line: "<driveName>: 2 parameters differ". A single difference
                // reads "1 parameter differs".
                display.done(driveName(*comparison.drive) + ": " +
                             (!comparison.compared ? "not compared: " + comparison.failure
                              : comparison.drift.empty()
                                  ? std::string("equal")
                                  : std::to_string(comparison.drift.size()) +
                                        (comparison.drift.size() == 1 ? " parameter differs"
                                                                      : " parameters differ")));
              }});
}

// One drive as a JSON object. Its outcome is "failed: <reason>", "equal" or "drift", and its
// differences list the saved and current value of each.
std::string jsonOf(const DriveComparison& comparison) {
  const ManifestDrive& drive = *comparison.drive;
  std::vector<std::string> rows;
  for (const Drift& drift : comparison.drift) {
    rows.push_back(JsonObject()
                       .add("code", drift.code)
                       .add("name", drift.name)
                       .add("saved", drift.saved)
                       .add("now", drift.now)
                       .text());
  }
  return JsonObject()
      .add("line", drive.line)
      .add("port", drive.port)
      .add("station", drive.station)
      .add("model", drive.model ? models::modelName(*drive.model) : kUnknownModel)
      .add("outcome", !comparison.compared       ? "failed: " + comparison.failure
                      : comparison.drift.empty() ? std::string("equal")
                                                 : std::string("drift"))
      .addRaw("differences", jsonArray(rows))
      .text();
}

// The drift table: drive, parameter, saved, now, each column as wide as its widest cell.
void printDriftTable(const std::vector<DriveComparison>& comparisons) {
  // The header row is counted when the widths are taken, so a column is never narrower than its
  // title.
  std::vector<std::array<std::string, 4>> rows{{"drive", "parameter", "saved", "now"}};
  for (const DriveComparison& comparison : comparisons) {
    for (const Drift& drift : comparison.drift) {
      rows.push_back(
          {driveName(*comparison.drive), drift.code + " " + drift.name, drift.saved, drift.now});
    }
  }
  std::array<std::size_t, 4> widths{};
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], row[i].size());
    }
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      std::string cell = row[i];
      // Every column but the last is padded to its width plus two spaces. For example, widths[0] =
      // 20 and cell "drive" gives 17 spaces. The last cell is left unpadded, so lines have no
      // trailing blanks.
      if (i + 1 < row.size()) {
        cell.append(widths[i] - cell.size() + 2, ' ');
      }
      line += cell;
    }
    std::cout << line << '\n';
  }
  std::cout.flush();
}

}  // namespace

// Loads the manifest, queues one child comparison per drive on its port's worker, and runs all the
// workers. It then reports through JSON, the drift table, or an "equal" line, and returns Success,
// Differences or DriveFailure.
int runVerifyManifest(const CliOptions& options, Console& console) {
  const ManifestOnDisk loaded = loadManifest(options.manifestPath);
  if (!loaded.manifest) {
    return console.fail(ExitCode::BadInput, loaded.error);
  }
  const Manifest& manifest = *loaded.manifest;
  // Sized once, with one slot per manifest drive. Callbacks hold references to its elements, so it
  // must not be resized after addComparison.
  std::vector<DriveComparison> comparisons(manifest.drives.size());
  FleetDisplay display;
  // One worker per port, in the order the manifest first names each.
  std::vector<std::unique_ptr<LineWorker>> owned;
  std::map<std::string, LineWorker*> byPort;
  for (std::size_t i = 0; i < manifest.drives.size(); ++i) {
    const ManifestDrive& drive = manifest.drives[i];
    comparisons[i].drive = &drive;
    // Later drives on a port already seen join that port's worker, even when their line name
    // differs from the one the worker was created with.
    LineWorker*& worker = byPort[drive.port];
    if (worker == nullptr) {
      owned.push_back(std::make_unique<LineWorker>(drive.line));
      worker = owned.back().get();
    }
    addComparison(*worker, loaded.folder, options, comparisons[i], display);
  }
  std::vector<LineWorker*> workers;
  for (const auto& worker : owned) {
    workers.push_back(worker.get());
  }
  // On an interrupt, nothing is printed; only the interrupted message is given.
  if (!runWorkers(workers, display)) {
    return console.interrupted("the comparison was stopped");
  }

  // Lines the backup itself could not save make the run failed, even when every listed drive
  // compared equal.
  bool failed = !manifest.lineFailures.empty();
  bool drift = false;
  std::vector<std::string> items;
  for (const DriveComparison& comparison : comparisons) {
    failed = failed || !comparison.compared;
    drift = drift || !comparison.drift.empty();
    items.push_back(jsonOf(comparison));
    if (!comparison.compared) {
      console.message(driveName(*comparison.drive) + ": not compared: " + comparison.failure);
    }
  }
  for (const LineFailure& line : manifest.lineFailures) {
    console.message(line.line + " (" + line.port + "): not saved by the backup: " + line.reason);
  }
  // In JSON, "equal" is true only with no drift and no failure.
  if (console.json()) {
    console.result(
        JsonObject().add("equal", !drift && !failed).addRaw("drives", jsonArray(items)).text());
  } else if (drift) {
    // Text output prints the drift table even when some drives also failed. When there is failure
    // but no drift, only the messages above are shown.
    printDriftTable(comparisons);
  } else if (!failed) {
    console.result("equal: " + std::to_string(comparisons.size()) + " drives");
  }
  // Failure outranks drift: a run with both exits with DriveFailure.
  if (failed) {
    return exitStatus(ExitCode::DriveFailure);
  }
  return exitStatus(drift ? ExitCode::Differences : ExitCode::Success);
}

}  // namespace tarvo::cli
