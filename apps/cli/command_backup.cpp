// tarvo backup: every drive of an inventory saved as `tarvo upload` saves one, the lines
// in parallel (apps/cli/fleet_workers.h says why each drive is a child run of tarvo), and
// a manifest of what was saved.
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/fleet_files.h"
#include "apps/cli/fleet_inventory.h"
#include "apps/cli/fleet_manifest.h"
#include "apps/cli/fleet_workers.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/json_reader.h"
#include "apps/cli/json_text.h"
#include "files/text_file.h"
#include "tarvo_version.h"

namespace tarvo::cli {
namespace {

// The inventory is read whole into memory, so a file larger than one mebibyte is refused by
// readBoundedFile before any parsing.
constexpr qint64 kMostInventoryBytes = qint64{1024} * 1024;

// What the backup of one line records, in the order its drives were asked.
struct LineRecord {
  // Each saved, failed or unrecognised drive, appended by record() as its child run or scan result
  // comes back.
  std::vector<ManifestDrive> drives;
  // A line whose scan failed is recorded here, not as a drive, and counts once toward the failures
  // in runBackup.
  std::vector<LineFailure> failures;
};

// The arguments that address `drive` on `line` for a child run, after the command's own.
QStringList driveArguments(const FleetLine& line, models::Model model, int station,
                           const CliOptions& options) {
  // Port and baud come from the inventory's line, not from the command line; only the language is
  // passed on, and --json makes each child's reply readable.
  QStringList arguments{"--model",   QString::fromUtf8(models::modelName(model)),
                        "--port",    QString::fromStdString(line.port),
                        "--baud",    QString::number(line.baud),
                        "--station", QString::number(station),
                        "--json"};
  if (!options.language.empty()) {
    arguments << "--lang" << QString::fromStdString(options.language);
  }
  return arguments;
}

// Owns one line's worker and queues a child run of tarvo for the line's scan and each drive. The
// callbacks capture `this`, so a LineBackup must stay at one address while its worker runs;
// runBackup keeps each in a unique_ptr for that reason.
class LineBackup {
 public:
  LineBackup(FleetLine line, QString folder, const CliOptions& options, FleetDisplay& display)
      : m_line(std::move(line)),
        m_folder(std::move(folder)),
        m_options(options),
        m_display(display),
        m_worker(std::make_unique<LineWorker>(m_line.scan ? m_line.scanName
                                                          : m_line.drives.front().line)) {
    if (m_line.scan) {
      // The scan is queued before the listed drives; the drives it finds are added from its
      // callback.
      addScan();
    }
    for (const FleetDrive& drive : m_line.drives) {
      addUpload(drive);
    }
  }

  [[nodiscard]] LineWorker* worker() const { return m_worker.get(); }
  [[nodiscard]] const LineRecord& record() const { return m_record; }

 private:
  void addScan() {
    QStringList arguments{"scan",
                          "--port",
                          QString::fromStdString(m_line.port),
                          "--baud",
                          QString::number(m_line.baud),
                          "--json"};
    // The callback runs when the child ends; scanned() then queues an upload for each recognised
    // drive on the same worker.
    m_worker->add({"scan", arguments, [this](const ChildResult& result) { scanned(result); }});
  }

  // The drives a scan found: each recognised one saved, the others recorded as failed.
  void scanned(const ChildResult& result) {
    const JsonRead json = readJson(result.output);
    // A failed exit, unreadable output or any JSON other than an array fails the whole scan: one
    // line failure, and no drive is asked.
    if (result.exitCode != 0 || !json.value || json.value->kind != JsonValue::Kind::Array) {
      m_record.failures.push_back({m_line.scanName, m_line.port, "scan: " + result.failureText()});
      m_display.done(m_line.scanName + ": scan failed: " + result.failureText());
      return;
    }
    for (const JsonValue& found : json.value->items) {
      const JsonValue* station = found.member("station");
      const JsonValue* model = found.member("model");
      const auto number = station != nullptr ? station->wholeNumber() : std::nullopt;
      // A found entry without a whole-number station cannot be addressed, so it is skipped without
      // a record.
      if (!number) {
        continue;
      }
      const auto known = model != nullptr ? models::modelFromName(model->text) : std::nullopt;
      if (known) {
        // A recognised model gets the same upload as a listed drive, under the scan's name as its
        // line.
        addUpload({m_line.scanName, *number, *known});
        continue;
      }
      const JsonValue* reason = found.member("reason");
      // The entry keeps line, port, baud and station; the model and file that manifestDrive filled
      // are cleared next, so the manifest shows this drive with no model and no file.
      ManifestDrive drive = manifestDrive({m_line.scanName, *number, models::Model::Kv300});
      drive.model.reset();
      drive.file.clear();
      drive.outcome = "failed: model not recognised (" +
                      (reason != nullptr ? reason->text : std::string("no reason given")) + ")";
      record(drive);
    }
  }

  [[nodiscard]] ManifestDrive manifestDrive(const FleetDrive& drive) const {
    ManifestDrive entry;
    entry.line = drive.line;
    entry.port = m_line.port;
    entry.baud = m_line.baud;
    entry.station = drive.station;
    entry.model = drive.model;
    // A path relative to the backup's folder, which is why addUpload joins it to m_folder before
    // the child is given it.
    entry.file = driveFilePath(drive.line, drive.model, drive.station);
    return entry;
  }

  void addUpload(const FleetDrive& drive) {
    ManifestDrive entry = manifestDrive(drive);
    const QString path = m_folder + "/" + QString::fromStdString(entry.file);
    QStringList arguments{"upload", path};
    arguments += driveArguments(m_line, drive.model, drive.station, m_options);
    const std::string label = "station " + std::to_string(drive.station) + " " +
                              std::string(models::modelName(drive.model));
    // The entry is copied into the callback and made mutable so the outcome and checksum can be
    // filled when the child ends, with no shared state between drives.
    m_worker->add({label, arguments, [this, entry, path](const ChildResult& result) mutable {
                     if (result.exitCode == 0) {
                       // A child that ended well still counts as failed if its file cannot be read
                       // back for the checksum; the checksum is left empty then.
                       const auto sha = fileSha256(path);
                       entry.sha256 = sha.value_or("");
                       entry.outcome = sha ? std::string(kSavedOutcome)
                                           : "failed: the saved file cannot be read back";
                     } else {
                       entry.outcome = "failed: " + result.failureText();
                     }
                     record(entry);
                   }});
  }

  void record(const ManifestDrive& drive) {
    // The model is printed as kUnknownModel for a scan entry whose model was cleared.
    m_display.done(
        drive.line + ": station " + std::to_string(drive.station) + " " +
        (drive.model ? std::string(models::modelName(*drive.model)) : std::string(kUnknownModel)) +
        ": " + drive.outcome);
    m_record.drives.push_back(drive);
  }

  FleetLine m_line;
  QString m_folder;
  const CliOptions& m_options;
  FleetDisplay& m_display;
  std::unique_ptr<LineWorker> m_worker;
  LineRecord m_record;
};

// The backup's folder and one folder per line name in it; an error text, or empty. A
// line folder that leads elsewhere (a symbolic link put there) is refused.
std::string makeFolders(const QString& folder, const std::vector<FleetLine>& lines) {
  // mkpath succeeds when the folder already exists, so an earlier backup's folder can be reused.
  if (!QDir().mkpath(folder)) {
    return "cannot make the folder " + folder.toStdString();
  }
  // The canonical form of the top folder is the base for every line folder, so the comparison
  // below is against a resolved path.
  const QString real = QFileInfo(folder).canonicalFilePath();
  for (const FleetLine& line : lines) {
    std::vector<std::string> names;
    if (line.scan) {
      names.push_back(line.scanName);
    }
    for (const FleetDrive& drive : line.drives) {
      names.push_back(drive.line);
    }
    // A scan line names one folder; otherwise each drive names its own, and the same name may
    // repeat, which mkpath accepts.
    for (const std::string& name : names) {
      const QString path = real + "/" + QString::fromStdString(name);
      if (!QDir().mkpath(path)) {
        return "cannot make the folder " + path.toStdString();
      }
      // A link in the way resolves elsewhere: with base /data/b and name L1, a link L1 to /tmp/x
      // canonicalises to /tmp/x, which differs from /data/b/L1 and is refused. A name holding ".."
      // fails the same way.
      if (QFileInfo(path).canonicalFilePath() != path) {
        return path.toStdString() + " leads out of the backup's folder";
      }
    }
  }
  return "";
}

}  // namespace

int runBackup(const CliOptions& options, Console& console) {
  const files::FileRead text =
      files::readBoundedFile(QString::fromStdString(options.inventoryPath), kMostInventoryBytes);
  if (!text.bytes) {
    return console.fail(ExitCode::BadInput,
                        options.inventoryPath + ": " + text.failure.toStdString());
  }
  InventoryRead inventory = readInventory(*text.bytes);
  if (!inventory.error.empty()) {
    return console.fail(ExitCode::BadInput,
                        options.inventoryPath + ": " + inventory.error + "; nothing was read");
  }
  const QString out = QString::fromStdString(options.outPath);
  // Every folder is made and checked before any child runs, so an error here leaves the drives
  // unread.
  if (std::string error = makeFolders(out, inventory.lines); !error.empty()) {
    return console.fail(ExitCode::BadInput, error + "; nothing was read");
  }
  // The resolved folder is the one makeFolders checked; children and the manifest both use it.
  const QString folder = QFileInfo(out).canonicalFilePath();

  Manifest manifest;
  manifest.suiteVersion = std::string(kSuiteVersion);
  manifest.started = isoTimeNow();
  FleetDisplay display;
  std::vector<std::unique_ptr<LineBackup>> lines;
  std::vector<LineWorker*> workers;
  // The inventory's lines are moved into the LineBackups and are not read again afterwards.
  for (FleetLine& line : inventory.lines) {
    lines.push_back(std::make_unique<LineBackup>(std::move(line), folder, options, display));
    workers.push_back(lines.back()->worker());
  }
  // False when the run did not finish; the manifest below is still written with whatever was
  // recorded.
  const bool complete = runWorkers(workers, display);
  manifest.ended = isoTimeNow();
  for (const auto& line : lines) {
    const LineRecord& record = line->record();
    // Drives are gathered line by line in inventory order, each line's in the order its results
    // arrived.
    manifest.drives.insert(manifest.drives.end(), record.drives.begin(), record.drives.end());
    manifest.lineFailures.insert(manifest.lineFailures.end(), record.failures.begin(),
                                 record.failures.end());
  }
  int saved = 0;
  for (const ManifestDrive& drive : manifest.drives) {
    saved += drive.saved() ? 1 : 0;
  }
  // Line failures count alongside unsaved drives: 5 drives with 4 saved and one failed scan give 5
  // - 4 + 1 = 2.
  const int failed = static_cast<int>(manifest.drives.size()) - saved +
                     static_cast<int>(manifest.lineFailures.size());

  const QString manifestPath = folder + "/manifest.json";
  QString error;
  // The manifest is saved before the interrupted check, so a stopped backup still lists what it
  // saved.
  if (!files::saveFileAtomically(manifestPath, manifestText(manifest), &error)) {
    return console.fail(ExitCode::DriveFailure,
                        "cannot save " + manifestPath.toStdString() + ": " + error.toStdString());
  }
  if (!complete) {
    return console.interrupted(std::to_string(saved) + " drives saved, the rest not (" +
                               manifestPath.toStdString() + ")");
  }
  if (console.json()) {
    console.result(JsonObject()
                       .add("manifest", manifestPath.toStdString())
                       .add("saved", saved)
                       .add("failed", failed)
                       .text());
  } else {
    // The total adds line failures to the drives: with the numbers above this prints "saved 4 of 6
    // drives".
    console.result("saved " + std::to_string(saved) + " of " + std::to_string(saved + failed) +
                   " drives; manifest " + manifestPath.toStdString());
  }
  // Any failed drive or line makes the exit a drive failure, even though the manifest was saved.
  if (failed > 0) {
    console.message(std::to_string(failed) + (failed == 1 ? " drive or line" : " drives or lines") +
                    " failed (see the manifest)");
    return exitStatus(ExitCode::DriveFailure);
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
