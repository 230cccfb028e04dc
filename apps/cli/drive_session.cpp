#include "apps/cli/drive_session.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <vector>

#include "drivelinks/make_drive_link.h"
#include "link/port/com_port.h"
#include "link/port/open_failure_message.h"
#include "link/port/run_and_wait.h"
#include "sim/discovery_link.h"

namespace tarvo::cli {
namespace {

std::optional<int> portNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

QString canonical(const QString& path) {
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return resolved.isEmpty() ? path : resolved;
}

}  // namespace

bool hasStations(const models::ModelProfile& profile) {
  return profile.link.station.selection != models::StationSelection::LinkCheckOnly;
}

std::optional<Target> resolveTarget(const CliOptions& options, SessionFailure& failure) {
  failure.code = ExitCode::BadInput;
  Target target;
  if (options.port.empty()) {
    const std::vector<sim::DiscoveredSimulator> simulators = sim::discoverSimulators();
    std::vector<const sim::DiscoveredSimulator*> candidates;
    for (const sim::DiscoveredSimulator& simulator : simulators) {
      const auto model = models::modelFromName(simulator.modelName);
      if (model && (!options.model || *options.model == *model)) {
        candidates.push_back(&simulator);
      }
    }
    if (candidates.size() != 1) {
      failure.message = candidates.empty()
                            ? "no --port given and no simulated drive running"
                            : "no --port given and " + std::to_string(candidates.size()) +
                                  " simulated drives running (tarvo ports lists them)";
      return std::nullopt;
    }
    target.device = QString::fromStdString(candidates.front()->linkPath);
    target.model = *models::modelFromName(candidates.front()->modelName);
    return target;
  }
  if (const auto number = portNumber(options.port)) {
    if (*number < 1) {
      failure.message = "--port " + options.port + " names no port (numbers start at 1)";
      return std::nullopt;
    }
    target.device = link::deviceForPortNumber(*number);
  } else {
    target.device = QString::fromStdString(options.port);
  }
  if (options.model) {
    target.model = *options.model;
    return target;
  }
  // Only a simulated drive can tell its model: look for one behind the port.
  const std::vector<sim::DiscoveredSimulator> simulators = sim::discoverSimulators();
  const QString wanted = canonical(target.device);
  const auto found = std::find_if(
      simulators.begin(), simulators.end(), [&wanted](const sim::DiscoveredSimulator& simulator) {
        return canonical(QString::fromStdString(simulator.linkPath)) == wanted;
      });
  const auto model =
      found == simulators.end() ? std::nullopt : models::modelFromName(found->modelName);
  if (!model) {
    failure.message = "--model is needed for " + target.device.toStdString();
    return std::nullopt;
  }
  target.model = *model;
  return target;
}

DriveSession::DriveSession(const models::ModelProfile& profile, QString device)
    : m_profile(profile),
      m_device(std::move(device)),
      m_port(std::make_unique<link::ComPort>()),
      m_drive(link::makeDriveLink(profile, *m_port)) {}

DriveSession::~DriveSession() {
  m_drive.reset();  // the link goes before the port it talks over
  m_port->close();
}

std::string DriveSession::where() const {
  if (!hasStations(m_profile)) {
    return m_device.toStdString();
  }
  return "station " + std::to_string(m_drive->station()) + " on " + m_device.toStdString();
}

std::unique_ptr<DriveSession> DriveSession::open(const CliOptions& options,
                                                 SessionFailure& failure) {
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return nullptr;
  }
  const models::ModelProfile& profile = models::modelProfile(target->model);
  if (options.station && !hasStations(profile)) {
    failure = {ExitCode::BadInput,
               std::string(profile.driveName) + " has no station addresses: leave out --station"};
    return nullptr;
  }
  std::unique_ptr<DriveSession> session(new DriveSession(profile, target->device));
  link::PortSettings settings;
  settings.device = target->device;
  settings.baud = options.baud;
  if (!session->m_port->open(settings)) {
    // A failure the user can fix is named with its fix; any other with the port's text.
    const std::optional<QString> fixable =
        link::openFailureMessage(session->m_port->lastOpenFailure());
    std::string reason = fixable ? fixable->toStdString()
                                 : "cannot open " + target->device.toStdString() + ": " +
                                       session->m_port->lastError().toStdString();
    failure = {ExitCode::DriveFailure, std::move(reason)};
    return nullptr;
  }
  link::DriveLink& drive = *session->m_drive;
  drive.clearLink();
  if (hasStations(profile)) {
    drive.setStation(static_cast<std::uint8_t>(options.station.value_or(kDefaultStation)));
    if (options.command == Command::Scan) {
      // Each station is asked once; no drive is taken as the model's.
      drive.setProbingStations(true);
      return session;
    }
    // Before anything is shown or written, the drive proves it is the model named: the
    // registers of another model mean other parameters.
    const link::BusAck confirmed = link::runAndWait(drive.confirmModel());
    if (!confirmed) {
      failure = {ExitCode::DriveFailure,
                 confirmed.error().kind == link::BusErrorKind::DriveException
                     ? "the drive at " + session->where() + " is not a " +
                           std::string(profile.driveName) + ": it refuses a register every " +
                           std::string(profile.driveName) +
                           " has (is --model right?); nothing was read or written"
                     : "no drive answers at " + session->where() + " (" +
                           link::describeBusError(confirmed.error()) + ")"};
      return nullptr;
    }
    return session;
  }
  // The character link has no addresses: as the loader does, it first checks that a
  // drive answers at all.
  const link::BusAck answered = link::runAndWait(drive.checkLink());
  if (!answered) {
    failure = {ExitCode::DriveFailure, std::string(profile.link.messages.noAnswer) + " (" +
                                           link::describeBusError(answered.error()) + " on " +
                                           target->device.toStdString() + ")"};
    return nullptr;
  }
  return session;
}

}  // namespace tarvo::cli
