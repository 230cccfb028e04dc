/*
 * Finds a program by name in a given folder, adding ".exe" on Windows, and starts it detached only
 * when that path is an executable file.
 */
#include "ui/sibling_program.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace tarvo::ui {

QString siblingProgramPath(const QString& folder, const QString& name) {
#ifdef Q_OS_WIN
  return QDir(folder).absoluteFilePath(name + QStringLiteral(".exe"));
#else
  return QDir(folder).absoluteFilePath(name);
#endif
}

bool startSiblingProgram(const QString& folder, const QString& name, const QStringList& arguments) {
  // An empty folder fails at once instead of resolving against the current directory.
  if (folder.isEmpty()) {
    return false;
  }
  const QString path = siblingProgramPath(folder, name);
  const QFileInfo file(path);
  if (!file.isFile() || !file.isExecutable()) {
    return false;
  }
  // The started program runs on independently of this one; false if it could not be started.
  return QProcess::startDetached(path, arguments);
}

}  // namespace tarvo::ui
