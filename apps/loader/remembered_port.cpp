/*
 * Saves and restores the link a loader last used in the user settings, in one group per model.
 * rememberLink writes every field and removes the station key when there is none. rememberedLink
 * reads the fields back: a missing baud key means no remembered link, and absent or invalid values
 * fall back to defaults.
 */
#include "apps/loader/remembered_port.h"

#include <QSettings>
#include <QString>

#include <algorithm>

#include "ui/user_settings.h"

namespace tarvo::loader {
namespace {

QString groupOf(models::Model model) {
  // Each model gets its own group, so loaders of different models keep separate links.
  return QStringLiteral("link-") + QString::fromUtf8(models::modelName(model).data());
}

// A stored enumeration value, or `fallback` when it is none of the enumeration's.
template <typename Enum>
Enum enumValue(const QSettings& settings, const char* key, Enum last, Enum fallback) {
  bool ok = false;
  const int value = settings.value(QLatin1String(key)).toInt(&ok);
  // A value that is not a number, is negative or lies past `last` yields `fallback`.
  return ok && value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : fallback;
}

}  // namespace

std::optional<RememberedLink> rememberedLink(models::Model model) {
  QSettings settings = ui::userSettings();
  settings.beginGroup(groupOf(model));
  // The baud key marks a stored link. Without it the caller gets no link at all rather than one
  // made of defaults.
  if (!settings.contains(QStringLiteral("baud"))) {
    return std::nullopt;
  }
  RememberedLink link;
  models::LinkSettings& port = link.choice.settings;
  port.portNumber = settings.value(QStringLiteral("port"), 0).toInt();
  // Missing keys keep the values a fresh LinkSettings starts with.
  port.baudRate = settings.value(QStringLiteral("baud"), port.baudRate).toUInt();
  port.dataBits = settings.value(QStringLiteral("dataBits"), port.dataBits).toInt();
  port.stopBits = settings.value(QStringLiteral("stopBits"), port.stopBits).toInt();
  port.parity = enumValue(settings, "parity", models::Parity::Space, port.parity);
  port.flow = enumValue(settings, "flow", models::SoftwareFlow::Transmit, port.flow);
  link.choice.devicePath = settings.value(QStringLiteral("device")).toString().toStdString();
  link.choice.responseWaitMs =
      std::max(0, settings.value(QStringLiteral("responseWaitMs"), 0).toInt());
  bool ok = false;
  const int station = settings.value(QStringLiteral("station")).toInt(&ok);
  // The station is set only when the stored value converts, so a link saved without a station
  // reads back none.
  if (ok) {
    link.station = station;
  }
  return link;
}

void rememberLink(models::Model model, const RememberedLink& link) {
  QSettings settings = ui::userSettings();
  settings.beginGroup(groupOf(model));
  const models::LinkSettings& port = link.choice.settings;
  settings.setValue(QStringLiteral("port"), port.portNumber);
  settings.setValue(QStringLiteral("baud"), port.baudRate);
  settings.setValue(QStringLiteral("dataBits"), port.dataBits);
  settings.setValue(QStringLiteral("stopBits"), port.stopBits);
  settings.setValue(QStringLiteral("parity"), static_cast<int>(port.parity));
  settings.setValue(QStringLiteral("flow"), static_cast<int>(port.flow));
  settings.setValue(QStringLiteral("device"), QString::fromStdString(link.choice.devicePath));
  settings.setValue(QStringLiteral("responseWaitMs"), link.choice.responseWaitMs);
  if (link.station) {
    settings.setValue(QStringLiteral("station"), *link.station);
  } else {
    // Removing the key keeps a station from an earlier connection from coming back.
    settings.remove(QStringLiteral("station"));
  }
  settings.sync();
}

}  // namespace tarvo::loader
