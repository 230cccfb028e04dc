#pragma once

#include <QtGlobal>

namespace tarvo::ui {

// Call before the application object is made. Qt's own event dispatcher serves the
// serial port with fewer system calls per reply than the GLib one (measured: about a
// third less CPU per transaction, see bench/loader_bench.cpp), and the suite needs
// nothing from GLib integration. A QT_NO_GLIB the user set is left as it is.
inline void preferQtEventDispatcher() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
    qputenv("QT_NO_GLIB", "1");
  }
}

}  // namespace tarvo::ui
