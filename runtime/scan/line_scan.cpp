#include "runtime/scan/line_scan.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/drivelinks/drive_connection.h"
#include "status/status_texts.h"
#include "ui/language.h"

namespace tarvo::scan {
namespace {

// The status item the loaders show as the drive's program version (every model's status
// list has one under this name).
constexpr std::string_view kVersionItemName = "Program Version";

// The program version as the status page shows it; none without a valid reply.
QCoro::Task<std::optional<std::string>> readVersion(link::DriveLink& drive,
                                                    const models::ModelProfile& profile) {
  const auto values = co_await drive.readStatusBlock({});
  if (!values) {
    co_return std::nullopt;
  }
  for (const status::StatusText& text : status::statusTexts(profile.status, *values)) {
    if (profile.status.items[text.item].name == kVersionItemName) {
      co_return ui::shownString(text.text);
    }
  }
  co_return std::nullopt;
}

}  // namespace

const models::ModelProfile& probeProfile() {
  const auto model = std::find_if(
      models::kAllModels.begin(), models::kAllModels.end(),
      [](models::Model each) { return models::addressesStations(models::linkProfile(each)); });
  return models::modelProfile(*model);
}

std::string modelText(const ScannedDrive& drive) {
  return drive.recognition.model ? std::string(models::modelName(*drive.recognition.model))
                                 : "unknown";
}

QCoro::Task<ScannedDrive> readDriveState(link::DriveLink& drive,
                                         const models::ModelProfile& profile,
                                         ScannedDrive scanned) {
  scanned.alarm = co_await status::readPresentAlarm(profile.alarms, drive);
  scanned.version = co_await readVersion(drive, profile);
  scanned.problem.clear();
  if (!scanned.alarm || !scanned.version) {
    scanned.problem = std::string(!scanned.alarm ? "alarm" : "version") + ": no valid reply";
  }
  co_return scanned;
}

LineScanner::LineScanner(TalkAs talkAs, const models::ModelProfile& probeProfile,
                         std::chrono::milliseconds probeWait)
    : m_talkAs(std::move(talkAs)), m_probeProfile(probeProfile), m_probeWait(probeWait) {}

link::DriveLink& LineScanner::talkAs(const models::ModelProfile& profile) {
  link::DriveLink& drive = m_talkAs(profile);
  m_drive = &drive;
  return drive;
}

// Whether anything at the station speaks the protocol: a refusal is an answer too. The
// register is one every drive of the model has: the first parameter of the first page.
QCoro::Task<bool> LineScanner::stationAnswers(int station) {
  // (The drive is held by pointer across the waits: a reference local to a coroutine is
  // not kept in its frame by every compiler this builds with.)
  link::DriveLink* drive = &talkAs(m_probeProfile);
  drive->setProbingStations(true);
  drive->setResponseWait(m_probeWait);
  drive->setStation(static_cast<std::uint8_t>(station));
  const models::ParameterGroup& group = m_probeProfile.groups.front();
  const models::ParameterTarget target = models::targetOf(group, group.rows.front());
  const auto answer = co_await drive->readParameter(target);
  drive->clearLinkLoss();
  co_return answer || answer.error().kind == link::BusErrorKind::DriveException;
}

// Each model's check register asked in turn (with the model's own link and its standard
// reply wait), the model decided, and the drive then taken up as that model (the link in
// step, its model proven) for its alarm and version.
QCoro::Task<ScannedDrive> LineScanner::recognise(int station) {
  ScannedDrive scanned;
  scanned.station = station;
  std::vector<models::ModelCheck> checks;
  for (const models::Model model : models::recognisableModels()) {
    link::DriveLink* drive = &talkAs(models::modelProfile(model));
    drive->setProbingStations(true);
    drive->setStation(static_cast<std::uint8_t>(station));
    const auto answer = co_await drive->confirmModel();
    drive->clearLinkLoss();
    checks.push_back({model, answer ? models::CheckAnswer::Answered
                             : answer.error().kind == link::BusErrorKind::DriveException
                                 ? models::CheckAnswer::Refused
                                 : models::CheckAnswer::NoReply});
  }
  scanned.recognition = models::recognizeModel(checks);
  if (!scanned.recognition.model) {
    co_return scanned;
  }
  const models::ModelProfile* profile = &models::modelProfile(*scanned.recognition.model);
  link::DriveLink* drive = &talkAs(*profile);
  const link::Connection connection =
      co_await link::connectDrive(*drive, profile->link, static_cast<std::uint8_t>(station));
  if (connection.result != link::ConnectResult::Connected) {
    scanned.problem =
        "not taken up as " + std::string(profile->driveName) + " (" +
        (connection.error ? link::describeBusError(*connection.error) : std::string("no answer")) +
        ")";
    co_return scanned;
  }
  scanned = co_await readDriveState(*drive, *profile, std::move(scanned));
  drive->clearLinkLoss();
  co_return scanned;
}

QCoro::Task<std::optional<ScannedDrive>> LineScanner::scanStation(int station) {
  // The wait is a statement of its own: g++ 12 resumes a frame already gone when a
  // co_await sits in an if condition.
  const bool answers = co_await stationAnswers(station);
  if (!answers) {
    co_return std::nullopt;
  }
  co_return co_await recognise(station);
}

QCoro::Task<ScannedDrive> LineScanner::refresh(ScannedDrive scanned) {
  if (!scanned.recognition.model || !scanned.station) {
    co_return scanned;
  }
  const models::ModelProfile* profile = &models::modelProfile(*scanned.recognition.model);
  link::DriveLink* drive = &talkAs(*profile);
  drive->setStation(static_cast<std::uint8_t>(*scanned.station));
  scanned = co_await readDriveState(*drive, *profile, std::move(scanned));
  drive->clearLinkLoss();
  co_return scanned;
}

}  // namespace tarvo::scan
