// tarvo ports: what is on the machine.
#include <QFileInfo>
#include <QSerialPortInfo>

#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/json_text.h"
#include "sim/discovery_link.h"
#include "ui/network_ports.h"

namespace tarvo::cli {

// Lists three sources in order: serial ports, running simulated drives, then network ports used
// before. The options are not read. With --json every entry is gathered and printed once, at the
// end, as one object with a "ports" member; otherwise each entry is printed as its own line as
// soon as it is found.
int runPorts(const CliOptions& options, Console& console) {
  (void)options;
  std::vector<std::string> items;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    const std::string path = info.systemLocation().toStdString();
    if (console.json()) {
      items.push_back(JsonObject().add("path", path).add("kind", "serial").text());
    } else {
      const std::string description = info.description().toStdString();
      // The description is added after two spaces only when the port has one; with an empty
      // description the line is just the path.
      console.result(description.empty() ? path
                                         : std::string(path).append("  ").append(description));
    }
  }
  for (const sim::DiscoveredSimulator& simulator : sim::discoverSimulators()) {
    // The device shown is the target of the simulator's link path; Qt's symLinkTarget gives an
    // empty string when that path is not a symbolic link.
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
  // Finding no ports at all still ends in success.
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
