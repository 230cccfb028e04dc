// tarvo ports, tarvo scan: what is on the machine and on the line.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/json_text.h"
#include "runtime/link/run_and_wait.h"
#include "sim/discovery_link.h"
#include "ui/network_ports.h"

namespace tarvo::cli {
namespace {

// The stations a scan asks, and how long it waits for each by default: a drive answers
// a one-register read within a few milliseconds, so a short wait keeps 31 stations quick.
constexpr int kFirstScannedStation = 1;
constexpr int kLastScannedStation = 31;
constexpr int kDefaultScanWaitMs = 200;

}  // namespace

int runPorts(const CliOptions& options, Console& console) {
  (void)options;
  std::vector<std::string> items;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const std::string path = info.systemLocation().toStdString();
    if (console.json()) {
      items.push_back(JsonObject().add("path", path).add("kind", "serial").text());
    } else {
      const std::string description = info.description().toStdString();
      console.result(description.empty() ? path
                                         : std::string(path).append("  ").append(description));
    }
  }
  for (const sim::DiscoveredSimulator& simulator : sim::discoverSimulators()) {
    const std::string device =
        QFileInfo(QString::fromStdString(simulator.linkPath)).symLinkTarget().toStdString();
    if (console.json()) {
      items.push_back(JsonObject()
                          .add("path", simulator.linkPath)
                          .add("kind", "simulated")
                          .add("model", simulator.modelName)
                          .add("station", simulator.station)
                          .add("device", device)
                          .text());
    } else {
      console.result(simulator.linkPath + "  " + simulator.modelName + "  station " +
                     std::to_string(simulator.station) + "  simulated (" + device + ")");
    }
  }
  // Network ports this user reached a drive through before.
  for (const QString& address : ui::rememberedNetworkPorts()) {
    if (console.json()) {
      items.push_back(
          JsonObject().add("path", address.toStdString()).add("kind", "network").text());
    } else {
      console.result(address.toStdString() + "  network port used before");
    }
  }
  if (console.json()) {
    console.result(JsonObject().addRaw("ports", jsonArray(items)).text());
  }
  return exitStatus(ExitCode::Success);
}

int runScan(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  const models::ModelProfile& profile = session->profile();
  link::DriveAddressing& addressing = session->drive();
  link::LinkHealth& health = session->drive();
  link::ParameterAccess& parameters = session->drive();
  QElapsedTimer clock;
  clock.start();
  if (!hasStations(profile)) {
    // Opening the session made the link check; a drive answered.
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    if (console.json()) {
      console.result(JsonObject()
                         .add("model", profile.driveName)
                         .add("answers", true)
                         .addRaw("stations", "[]")
                         .add("seconds", seconds)
                         .text());
    } else {
      console.result(std::string(profile.driveName) + ": a drive answers on " +
                     session->device().toStdString() + " (its link has no station addresses)");
    }
    return exitStatus(ExitCode::Success);
  }
  // One register every drive of the model has: the first parameter of the first page.
  const models::ParameterGroup& group = profile.groups.front();
  const models::ParameterTarget probe = models::targetOf(group, group.rows.front());
  health.setResponseWait(std::chrono::milliseconds(options.waitMs.value_or(kDefaultScanWaitMs)));
  std::vector<int> found;
  for (int station = kFirstScannedStation; station <= kLastScannedStation; ++station) {
    addressing.setStation(static_cast<std::uint8_t>(station));
    const auto answer = link::runAndWait(parameters.readParameter(probe));
    // A refusal is an answer too: something at that address speaks the protocol.
    if (answer || answer.error().kind == link::BusErrorKind::DriveException) {
      found.push_back(station);
      if (!console.json()) {
        console.result("station " + std::to_string(station) + " answers");
      }
    }
    health.clearLinkLoss();
    if (!health.portOpen()) {
      return console.fail(ExitCode::DriveFailure,
                          "scan: the port " + session->device().toStdString() + " went away");
    }
  }
  const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  std::vector<std::string> stations;
  stations.reserve(found.size());
  for (const int station : found) {
    stations.push_back(std::to_string(station));
  }
  if (console.json()) {
    console.result(JsonObject()
                       .add("model", profile.driveName)
                       .add("answers", !found.empty())
                       .addRaw("stations", jsonArray(stations))
                       .add("seconds", seconds)
                       .text());
  } else {
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", seconds);
    console.result(std::to_string(found.size()) + " of stations " +
                   std::to_string(kFirstScannedStation) + "-" +
                   std::to_string(kLastScannedStation) + " answered in " + took + " s");
  }
  if (found.empty()) {
    return console.fail(ExitCode::DriveFailure,
                        "scan: no station answered on " + session->device().toStdString());
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
