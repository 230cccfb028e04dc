#pragma once

// Small helpers for the tests that run Qt: waiting on a condition with a deadline, and
// stand-in programs that show that they were started.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <functional>

namespace tarvo::test {

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the
// condition's last value.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) {
      return condition();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Writes an executable script at `path` that creates the file `marker` when it runs.
// False when it could not be written.
inline bool writeStandInProgram(const QString& path, const QString& marker) {
  QFile script(path);
  if (!script.open(QIODevice::WriteOnly)) {
    return false;
  }
  // The marker holds the folder the program ran in; MARKER.arguments its arguments, one
  // a line, written first so that the marker's presence means both are there.
  script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              "'%1.arguments'\npwd > '%1'\n")
                   .arg(marker)
                   .toUtf8());
  script.close();
  return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace tarvo::test
