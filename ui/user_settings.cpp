/*
 * Opens the per-user INI settings file that every suite program shares.
 */
#include "ui/user_settings.h"

namespace tarvo::ui {

QSettings userSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvo"),
                   QStringLiteral("tarvo"));
}

}  // namespace tarvo::ui
