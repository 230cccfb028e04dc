// tarvo scan: the drives on a line, one request at a time: which stations answer, each
// one's model (recognised from its replies), present alarm and program version, asked as
// the launcher's line window asks them (runtime/scan).
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/json_text.h"
#include "runtime/link/run_and_wait.h"
#include "runtime/scan/line_scan.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// The stations a scan asks by default.
constexpr StationRange kDefaultScannedStations{1, 31};

using scan::ScannedDrive;

// The JSON form of one scanned drive. Station and version are null when unknown. The alarm is an
// object of its code and shown name only when the drive gave an alarm and its model's alarm
// profile is known, and null otherwise. An unrecognised drive gets a "reason" member; only a
// recognised one can get "problem", so at most one of the two appears.
std::string driveJson(const ScannedDrive& drive, const models::AlarmProfile* alarms) {
  JsonObject object;
  if (drive.station) {
    object.add("station", *drive.station);
  } else {
    object.addRaw("station", "null");
  }
  object.add("model", scan::modelText(drive));
  object.addRaw(
      "alarm",
      drive.alarm && alarms != nullptr
          ? JsonObject()
                .add("code", drive.alarm->code)
                .add("name", ui::shownString(models::alarmName(*alarms, drive.alarm->code)))
                .text()
          : std::string("null"));
  if (drive.version) {
    object.add("version", *drive.version);
  } else {
    object.addRaw("version", "null");
  }
  if (!drive.recognition.model) {
    object.add("reason", drive.recognition.reason);
  } else if (!drive.problem.empty()) {
    object.add("problem", drive.problem);
  }
  return object.text();
}

// "station 7  KV-300  alarm 0 Normal  version 1.20".
std::string driveLine(const ScannedDrive& drive, const models::AlarmProfile* alarms) {
  // A drive with no station (a model without station addresses) has no "station N" prefix.
  std::string line = drive.station ? "station " + std::to_string(*drive.station) + "  " : "";
  line += scan::modelText(drive);
  // For an unrecognised drive the line ends with its reason; no alarm, version or problem follows.
  if (!drive.recognition.model) {
    return line + "  (" + drive.recognition.reason + ")";
  }
  if (drive.alarm && alarms != nullptr) {
    line += "  alarm " + std::to_string(drive.alarm->code) + " " +
            ui::shownString(models::alarmName(*alarms, drive.alarm->code));
  }
  if (drive.version) {
    line += "  version " + *drive.version;
  }
  if (!drive.problem.empty()) {
    line += "  (" + drive.problem + ")";
  }
  return line;
}

}  // namespace

// Opens the session, then scans either one station-less drive or every station in the range,
// reporting each drive that answers. In --json mode the answers are gathered and printed as one
// array after the scan; in text mode each is printed as it arrives. The summary goes to standard
// error, so standard output holds only results.
int runScan(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  QElapsedTimer clock;
  clock.start();
  std::vector<std::string> items;
  // The alarm profile comes from the recognised model only, so a drive of unknown model is
  // reported with no alarm name.
  const auto report = [&](const ScannedDrive& drive) {
    const models::AlarmProfile* alarms =
        drive.recognition.model ? &models::modelProfile(*drive.recognition.model).alarms : nullptr;
    if (console.json()) {
      items.push_back(driveJson(drive, alarms));
    } else {
      console.result(driveLine(drive, alarms));
    }
  };
  // A model without station addresses has one drive per port, so there is no range to scan, only
  // that drive's state to read.
  if (!hasStations(session->profile())) {
    if (options.stations) {
      return console.fail(ExitCode::BadInput, std::string(session->profile().driveName) +
                                                  " has no station addresses: leave out "
                                                  "--stations");
    }
    // Opening the session made the link check: a drive of the model answers.
    ScannedDrive drive;
    // Marking the drive as the session's model lets readDriveState and report treat it as
    // recognised, so its alarm and version are read and shown.
    drive.recognition.model = session->profile().model;
    report(link::runAndWait(scan::readDriveState(session->drive(), session->profile(), drive)));
    if (console.json()) {
      console.result(jsonArray(items));
    }
    return exitStatus(ExitCode::Success);
  }
  const StationRange range = options.stations.value_or(kDefaultScannedStations);
  // --wait gives the time to wait for each station, in milliseconds; without it the scan's own
  // probe wait is used.
  const std::chrono::milliseconds wait(
      options.waitMs.value_or(static_cast<int>(scan::kStationProbeWait.count())));
  // The scanner asks for a link by profile: the callback moves the session to that profile (talkAs
  // remakes the link on the same port) and hands back the drive link. Each station can then be
  // asked in the protocol of the model being tried.
  scan::LineScanner scanner(
      [&session](const models::ModelProfile& profile) -> link::DriveLink& {
        session->talkAs(profile);
        return session->drive();
      },
      session->profile(), wait);
  int answered = 0;
  // The range is inclusive at both ends; a station that does not answer gives an empty result and
  // is neither counted nor reported.
  for (int station = range.first; station <= range.last; ++station) {
    if (const auto drive = link::runAndWait(scanner.scanStation(station))) {
      ++answered;
      report(*drive);
    }
    // Checked after every station, so a port that disappears partway ends the scan with
    // DriveFailure at once. Lines already printed in text mode stay, but in --json mode the
    // gathered array is not printed.
    if (!scanner.portOpen()) {
      return console.fail(ExitCode::DriveFailure,
                          "scan: the port " + session->device().toStdString() + " went away");
    }
  }
  char took[32];
  // The elapsed milliseconds are shown as seconds with one decimal; 12340 ms becomes "12.3".
  std::snprintf(took, sizeof took, "%.1f", static_cast<double>(clock.elapsed()) / 1000.0);
  console.message(std::to_string(answered) + " of stations " + std::to_string(range.first) + "-" +
                  std::to_string(range.last) + " answered in " + took + " s");
  if (console.json()) {
    console.result(jsonArray(items));
  }
  // With no answers the command still prints the (empty) array in --json mode first, then fails,
  // so a JSON reader gets the array followed by the error object.
  if (answered == 0) {
    return console.fail(ExitCode::DriveFailure,
                        "scan: no station answered on " + session->device().toStdString());
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
