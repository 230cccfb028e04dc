#pragma once

#include <QSettings>

namespace tarvo::ui {

// The settings the suite keeps for the user, one file for every program
// (~/.config/tarvo/tarvo.ini on Linux): the language, the last folder of the file
// dialogs, each loader's last port and station.
QSettings userSettings();

}  // namespace tarvo::ui
