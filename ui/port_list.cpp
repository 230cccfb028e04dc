/*
 * Gathers the openable ports from three sources in a fixed order: running simulators, serial ports
 * Qt finds, then remembered network addresses. Each entry carries the device to open, a shown
 * description and, for simulators only, a model name.
 */
#include "ui/port_list.h"

#include <QSerialPortInfo>

#include "sim/discovery_link.h"
#include "ui/network_ports.h"

namespace tarvo::ui {

QList<PortEntry> availablePorts() {
  QList<PortEntry> entries;
  for (const sim::DiscoveredSimulator& simulator : sim::discoverSimulators()) {
    // The simulator's link path is the device; model "KV-300" at station 3 shows as "Simulated
    // KV-300, station 3".
    entries.append({QString::fromStdString(simulator.linkPath),
                    QStringLiteral("Simulated %1, station %2")
                        .arg(QString::fromStdString(simulator.modelName))
                        .arg(simulator.station),
                    QString::fromStdString(simulator.modelName)});
  }
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
    QString description = port.systemLocation();
    // A port without a system description is shown by its location alone.
    if (!port.description().isEmpty()) {
      description += QStringLiteral(" — %1").arg(port.description());
    }
    entries.append({port.systemLocation(), description, QString()});
  }
  // Network ports a drive answered through before, most recent first.
  for (const QString& address : rememberedNetworkPorts()) {
    // Listed as stored; nothing here checks that the address still answers.
    entries.append(
        {address, QStringLiteral("%1 — network port used before").arg(address), QString()});
  }
  return entries;
}

}  // namespace tarvo::ui
