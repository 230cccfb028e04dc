// tarvo scan: the drives on a line, one request at a time: which stations answer, each
// one's model (recognised from its replies), present alarm and program version.
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/json_text.h"
#include "apps/cli/model_recognition.h"
#include "runtime/drivelinks/drive_connection.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_commands.h"
#include "status/status_texts.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// The stations a scan asks by default, and how long it waits for each: a drive answers
// a one-register read within a few milliseconds, so a short wait keeps 31 stations quick.
constexpr StationRange kDefaultScannedStations{1, 31};
constexpr int kDefaultScanWaitMs = 200;

// The status item the loaders show as the drive's program version (every model's status
// list has one under this name).
constexpr std::string_view kVersionItemName = "Program Version";

// What the scan learnt of one drive.
struct ScannedDrive {
  std::optional<int> station;  // none on the character link
  Recognition recognition;
  std::optional<status::PresentAlarm> alarm;
  std::optional<std::string> version;
  std::string problem;  // why the alarm or version is missing, when the model is known
};

// The program version as the status page shows it; none without a valid reply.
std::optional<std::string> readVersion(DriveSession& session) {
  const models::StatusProfile& profile = session.profile().status;
  const auto values = link::runAndWait(session.drive().readStatusBlock({}));
  if (!values) {
    return std::nullopt;
  }
  for (const status::StatusText& text : status::statusTexts(profile, *values)) {
    if (profile.items[text.item].name == kVersionItemName) {
      return ui::shownString(text.text);
    }
  }
  return std::nullopt;
}

// The alarm and version of the drive the session talks to as its model.
void readAlarmAndVersion(DriveSession& session, ScannedDrive& drive) {
  drive.alarm =
      link::runAndWait(status::readPresentAlarm(session.profile().alarms, session.drive()));
  drive.version = readVersion(session);
  if (!drive.alarm || !drive.version) {
    drive.problem = std::string(!drive.alarm ? "alarm" : "version") + ": no valid reply";
  }
}

// The session made ready to ask stations once each, with the scan's short wait.
void probeAs(DriveSession& session, const models::ModelProfile& profile,
             std::chrono::milliseconds wait) {
  session.talkAs(profile);
  session.drive().setProbingStations(true);
  session.drive().setResponseWait(wait);
}

// Whether anything at the session's station speaks the protocol: a refusal is an answer
// too. The register is one every drive of the model has: the first parameter of the
// first page.
bool stationAnswers(DriveSession& session) {
  const models::ParameterGroup& group = session.profile().groups.front();
  const auto answer =
      link::runAndWait(session.drive().readParameter(models::targetOf(group, group.rows.front())));
  session.drive().clearLinkLoss();
  return answer || answer.error().kind == link::BusErrorKind::DriveException;
}

// Each model's check register asked in turn (with the model's own link and the
// standard reply wait, or --timeout's), the model decided, and the drive then taken up
// as that model (the link in step, its model proven) for its alarm and version.
ScannedDrive scanDrive(DriveSession& session, int station) {
  ScannedDrive drive;
  drive.station = station;
  std::vector<ModelCheck> checks;
  for (const models::Model model : recognisableModels()) {
    session.talkAs(models::modelProfile(model));
    session.drive().setProbingStations(true);
    const auto answer = link::runAndWait(session.drive().confirmModel());
    session.drive().clearLinkLoss();
    checks.push_back({model, answer ? CheckAnswer::Answered
                             : answer.error().kind == link::BusErrorKind::DriveException
                                 ? CheckAnswer::Refused
                                 : CheckAnswer::NoReply});
  }
  drive.recognition = recognizeModel(checks);
  if (!drive.recognition.model) {
    return drive;
  }
  const models::ModelProfile& profile = models::modelProfile(*drive.recognition.model);
  session.talkAs(profile);
  const link::Connection connection = link::runAndWait(
      link::connectDrive(session.drive(), profile.link, static_cast<std::uint8_t>(station)));
  if (connection.result != link::ConnectResult::Connected) {
    drive.problem =
        "not taken up as " + std::string(profile.driveName) + " (" +
        (connection.error ? link::describeBusError(*connection.error) : std::string("no answer")) +
        ")";
    return drive;
  }
  readAlarmAndVersion(session, drive);
  session.drive().clearLinkLoss();
  return drive;
}

std::string modelText(const ScannedDrive& drive) {
  return drive.recognition.model ? std::string(models::modelName(*drive.recognition.model))
                                 : "unknown";
}

std::string driveJson(const ScannedDrive& drive, const models::AlarmProfile* alarms) {
  JsonObject object;
  if (drive.station) {
    object.add("station", *drive.station);
  } else {
    object.addRaw("station", "null");
  }
  object.add("model", modelText(drive));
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
  std::string line = drive.station ? "station " + std::to_string(*drive.station) + "  " : "";
  line += modelText(drive);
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

int runScan(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  QElapsedTimer clock;
  clock.start();
  std::vector<std::string> items;
  const auto report = [&](const ScannedDrive& drive) {
    const models::AlarmProfile* alarms =
        drive.recognition.model ? &models::modelProfile(*drive.recognition.model).alarms : nullptr;
    if (console.json()) {
      items.push_back(driveJson(drive, alarms));
    } else {
      console.result(driveLine(drive, alarms));
    }
  };
  if (!hasStations(session->profile())) {
    if (options.stations) {
      return console.fail(ExitCode::BadInput, std::string(session->profile().driveName) +
                                                  " has no station addresses: leave out "
                                                  "--stations");
    }
    // Opening the session made the link check: a drive of the model answers.
    ScannedDrive drive;
    drive.recognition.model = session->profile().model;
    readAlarmAndVersion(*session, drive);
    report(drive);
    if (console.json()) {
      console.result(jsonArray(items));
    }
    return exitStatus(ExitCode::Success);
  }
  const StationRange range = options.stations.value_or(kDefaultScannedStations);
  const std::chrono::milliseconds wait(options.waitMs.value_or(kDefaultScanWaitMs));
  const models::ModelProfile& probeProfile = session->profile();
  int answered = 0;
  for (int station = range.first; station <= range.last; ++station) {
    probeAs(*session, probeProfile, wait);
    session->drive().setStation(static_cast<std::uint8_t>(station));
    if (stationAnswers(*session)) {
      ++answered;
      report(scanDrive(*session, station));
    }
    if (!session->drive().portOpen()) {
      return console.fail(ExitCode::DriveFailure,
                          "scan: the port " + session->device().toStdString() + " went away");
    }
  }
  char took[32];
  std::snprintf(took, sizeof took, "%.1f", static_cast<double>(clock.elapsed()) / 1000.0);
  console.message(std::to_string(answered) + " of stations " + std::to_string(range.first) + "-" +
                  std::to_string(range.last) + " answered in " + took + " s");
  if (console.json()) {
    console.result(jsonArray(items));
  }
  if (answered == 0) {
    return console.fail(ExitCode::DriveFailure,
                        "scan: no station answered on " + session->device().toStdString());
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
