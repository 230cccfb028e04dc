/*
 * Keeps a most-recent-first list of network port addresses under one user-settings key that every
 * program reads.
 */
#include "ui/network_ports.h"

#include <QSettings>

#include "link/port_address.h"
#include "ui/user_settings.h"

namespace tarvo::ui {
namespace {

const QString kKey = QStringLiteral("network/ports");

}  // namespace

QStringList rememberedNetworkPorts() {
  return userSettings().value(kKey).toStringList();
}

void rememberNetworkPort(const QString& address) {
  const link::PortAddress parsed = link::parsePortAddress(address.toStdString());
  // Serial addresses and ones that fail to parse never touch the settings.
  if (parsed.kind == link::PortKind::Serial || !parsed.error.empty()) {
    return;
  }
  // Stored as canonical text, so different spellings of one address collapse to one entry.
  const QString canonical = QString::fromStdString(link::networkAddressText(parsed.network));
  QSettings settings = userSettings();
  QStringList ports = settings.value(kKey).toStringList();
  // A repeat moves to the front instead of appearing twice; with 8 stored, a new address pushes
  // out the oldest.
  ports.removeAll(canonical);
  ports.prepend(canonical);
  while (ports.size() > kRememberedNetworkPorts) {
    ports.removeLast();
  }
  settings.setValue(kKey, ports);
  settings.sync();
}

}  // namespace tarvo::ui
