/*
 * Decides which device and model a command talks to, refuses a network port or baud rate that does
 * not fit the model, opens the port and connects to the drive. The path goes open → resolveTarget
 * → findTarget (a single running simulator, or --port with --model or a simulator found behind it)
 * → the refusals → opening the port → either the scan set-up or connectDrive. A DriveSession owns
 * the port and the drive link built over it. talkAs rebuilds that link for another profile on the
 * same open port, and where names the drive for messages.
 */
#include "apps/cli/drive_session.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <vector>

#include "runtime/drivelinks/drive_connection.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/addressed_port.h"
#include "runtime/link/com_port.h"
#include "runtime/link/open_failure_message.h"
#include "runtime/link/run_and_wait.h"
#include "runtime/scan/line_scan.h"
#include "sim/discovery_link.h"
#include "ui/language.h"
#include "ui/network_ports.h"

namespace tarvo::cli {
namespace {

// The whole text must be a decimal integer: "3" gives 3, while "3a" and "" give nothing. "-1"
// parses and is refused later as less than 1.
std::optional<int> portNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

QString canonical(const QString& path) {
  // Qt's canonicalFilePath resolves symbolic links and gives an empty string for a path that does
  // not exist; the path is then kept as given.
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return resolved.isEmpty() ? path : resolved;
}

}  // namespace

bool hasStations(const models::ModelProfile& profile) {
  return models::addressesStations(profile.link);
}

namespace {

// Chooses the device and model. Without --port, exactly one running simulator whose model name is
// known (and matches --model if given) must exist. With --port, a number becomes a port device and
// anything else is used as a path; the model then comes from --model, from a simulator behind that
// path, or, for a scan only, from the probe profile.
std::optional<Target> findTarget(const CliOptions& options, SessionFailure& failure) {
  // Set first so that every refusal below reports BadInput.
  failure.code = ExitCode::BadInput;
  Target target;
  if (options.port.empty()) {
    const std::vector<sim::DiscoveredSimulator> simulators = sim::discoverSimulators();
    std::vector<const sim::DiscoveredSimulator*> candidates;
    for (const sim::DiscoveredSimulator& simulator : simulators) {
      const auto model = models::modelFromName(simulator.modelName);
      // Simulators whose model name is not known are skipped, and with --model only simulators of
      // that model count.
      if (model && (!options.model || *options.model == *model)) {
        candidates.push_back(&simulator);
      }
    }
    // For example, two matching simulators and no --port give "2 simulated drives running"; none
    // gives the "no simulated drive running" message.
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
  // A scan recognises each drive's model itself: without --model it talks the register
  // protocol (as the first model with stations) unless a simulated drive behind the port
  // names another model.
  const bool scan = options.command == Command::Scan;
  // Only a simulated drive can tell its model: look for one behind the port.
  const std::vector<sim::DiscoveredSimulator> simulators = sim::discoverSimulators();
  // Both sides are made canonical, so a --port given as a simulator's link path and one given as
  // the device it points to both match.
  const QString wanted = canonical(target.device);
  const auto found = std::find_if(
      simulators.begin(), simulators.end(), [&wanted](const sim::DiscoveredSimulator& simulator) {
        return canonical(QString::fromStdString(simulator.linkPath)) == wanted;
      });
  const auto model =
      found == simulators.end() ? std::nullopt : models::modelFromName(found->modelName);
  // A scan with no model known falls back to the probe profile's model; every other command needs
  // one.
  if (!model && scan) {
    target.model = tarvo::scan::probeProfile().model;
    return target;
  }
  if (!model) {
    failure.message = "--model is needed for " + target.device.toStdString();
    return std::nullopt;
  }
  target.model = *model;
  return target;
}

// Why `baud` is refused for the model: a rate its port settings do not offer.
std::optional<std::string> baudRefusal(const models::ModelProfile& profile, int baud) {
  // An empty list of rates refuses no baud rate.
  const auto rates = profile.link.settingsDialog.baudRates;
  if (rates.empty() ||
      std::find(rates.begin(), rates.end(), static_cast<std::uint32_t>(baud)) != rates.end()) {
    return std::nullopt;
  }
  std::string offered;
  for (const std::uint32_t rate : rates) {
    // For example, rates 9600 and 19200 give "9600, 19200" in the message.
    offered += (offered.empty() ? "" : ", ") + std::to_string(rate);
  }
  return "--baud " + std::to_string(baud) + " is not a rate " + std::string(profile.driveName) +
         " offers (" + offered + ")";
}

}  // namespace

// findTarget's choice is then checked against the model: first whether the device is a network
// port the model refuses, then whether --baud is a rate its settings offer. The first refusal
// found is reported as BadInput.
std::optional<Target> resolveTarget(const CliOptions& options, SessionFailure& failure) {
  std::optional<Target> target = findTarget(options, failure);
  if (!target) {
    return std::nullopt;
  }
  if (auto refusal = link::networkPortRefusal(target->model, target->device.toStdString())) {
    failure = {ExitCode::BadInput, std::move(*refusal)};
    return std::nullopt;
  }
  if (auto refusal = baudRefusal(models::modelProfile(target->model), options.baud)) {
    failure = {ExitCode::BadInput, std::move(*refusal)};
    return std::nullopt;
  }
  return target;
}

// The drive link is made for the profile over the port just created.
DriveSession::DriveSession(const models::ModelProfile& profile, QString device)
    : m_profile(&profile),
      m_device(std::move(device)),
      m_port(std::make_unique<link::AddressedPort>()),
      m_drive(link::makeDriveLink(profile, *m_port)) {}

DriveSession::~DriveSession() {
  // Releasing the link before closing the port keeps the link from outliving the port it uses.
  m_drive.reset();  // the link goes before the port it talks over
  m_port->close();
}

void DriveSession::talkAs(const models::ModelProfile& profile) {
  m_profile = &profile;
  // The port stays open and keeps its settings; only the link is rebuilt, with the --timeout wait
  // the session was opened with, if any.
  link::remakeDriveLink(
      m_drive, profile, *m_port,
      m_timeoutMs ? std::optional(std::chrono::milliseconds(*m_timeoutMs)) : std::nullopt);
}

// Example: "station 7 on /dev/ttyUSB0"; for a model without station addresses, just the device.
std::string DriveSession::where() const {
  if (!hasStations(*m_profile)) {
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
  // A --station for a model without station addresses is refused before the port is opened.
  if (options.station && !hasStations(profile)) {
    failure = {ExitCode::BadInput,
               std::string(profile.driveName) + " has no station addresses: leave out --station"};
    return nullptr;
  }
  std::unique_ptr<DriveSession> session(new DriveSession(profile, target->device));
  // Kept so that talkAs can give each rebuilt link the same response wait.
  session->m_timeoutMs = options.timeoutMs;
  link::PortSettings settings;
  settings.device = target->device;
  settings.baud = options.baud;
  settings.responseWaitMs = options.timeoutMs.value_or(0);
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
  if (options.timeoutMs) {
    drive.setResponseWait(std::chrono::milliseconds(*options.timeoutMs));
  }
  // Without --station, kDefaultStation is used.
  const std::optional<std::uint8_t> station =
      static_cast<std::uint8_t>(options.station.value_or(kDefaultStation));
  // A scan of a station-addressed model skips connectDrive: the link is cleared, addressed and set
  // to probe, and the scanner asks each station itself.
  if (options.command == Command::Scan && hasStations(profile)) {
    // Each station is asked once; no drive is taken as the model's.
    drive.clearLink();
    drive.setStation(*station);
    drive.setProbingStations(true);
    return session;
  }
  // As the loaders do: the link cleared, the drive addressed and (register protocol) its
  // proof that it is the model named, before anything is shown or written.
  const link::Connection connection =
      link::runAndWait(link::connectDrive(drive, profile.link, station));
  const std::string name(profile.driveName);
  const std::string reason =
      connection.error ? link::describeBusError(*connection.error) : std::string("no answer");
  // Only Connected goes on. OtherModel and NotSent/NoAnswer return DriveFailure before anything is
  // read or written, and a failed connection never reaches rememberNetworkPort.
  switch (connection.result) {
    case link::ConnectResult::Connected:
      break;
    case link::ConnectResult::OtherModel:
      failure = {ExitCode::DriveFailure, "the drive at " + session->where() + " is not a " + name +
                                             ": it refuses a register every " + name +
                                             " has (is --model right?); nothing was read or "
                                             "written"};
      return nullptr;
    case link::ConnectResult::NotSent:
    case link::ConnectResult::NoAnswer:
      failure = {ExitCode::DriveFailure,
                 hasStations(profile)
                     ? "no drive answers at " + session->where() + " (" + reason + ")"
                     : ui::shownString(profile.link.messages.noAnswer) + " (" + reason + " on " +
                           target->device.toStdString() + ")"};
      return nullptr;
  }
  // A network port that led to a drive is offered again (tarvo ports, the port lists).
  ui::rememberNetworkPort(target->device);
  // Reached only after a successful connect, once the device has been recorded as a network port
  // that led to a drive.
  return session;
}

}  // namespace tarvo::cli
