#include "runtime/link/open_failure_cause.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <vector>

#include "link/open_failure_text.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvo::link {
namespace {

#ifdef Q_OS_UNIX

// Where QSerialPort opens `device`: a bare name ("ttyUSB0") is under /dev.
QString systemLocation(const QString& device) {
  if (device.startsWith(QLatin1Char('/')) || device.startsWith(QLatin1Char('.'))) {
    return device;
  }
  return QStringLiteral("/dev/") + device;
}

// The device a path names, through any links (/dev/serial/by-id/..., a simulator's
// link); the path itself when it does not resolve.
QByteArray resolvedPath(const QString& path) {
  const QString resolved = QFileInfo(path).canonicalFilePath();
  return QFile::encodeName(resolved.isEmpty() ? path : resolved);
}

// A buffer big enough for the group and user database calls, grown when they say
// ERANGE.
std::vector<char> databaseBuffer(int sizeName) {
  const long suggested = ::sysconf(sizeName);
  return std::vector<char>(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024U);
}

QString groupName(gid_t gid) {
  std::vector<char> buffer = databaseBuffer(_SC_GETGR_R_SIZE_MAX);
  group entry{};
  group* found = nullptr;
  int error = 0;
  while ((error = ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->gr_name == nullptr) {
    return {};
  }
  return QString::fromLocal8Bit(found->gr_name);
}

// The group whose members may read and write the device; the usual serial group when
// the device cannot be looked at or its group has no name; none when the device's
// group may not read and write it (joining it would not help).
QString groupOfDevice(const QByteArray& path) {
  const auto usual = [] {
    return QString::fromLatin1(kUsualSerialGroup.data(),
                               static_cast<qsizetype>(kUsualSerialGroup.size()));
  };
  struct stat info {};
  if (::stat(path.constData(), &info) != 0) {
    return usual();
  }
  if ((info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) {
    return {};
  }
  QString name = groupName(info.st_gid);
  return name.isEmpty() ? usual() : name;
}

// This user's login name: from the user database, else from the environment; empty
// when neither knows it.
QString loginName() {
  std::vector<char> buffer = databaseBuffer(_SC_GETPW_R_SIZE_MAX);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
         ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (error == 0 && found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0') {
    return QString::fromLocal8Bit(found->pw_name);
  }
  for (const char* variable : {"USER", "LOGNAME"}) {
    QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) {
      return name;
    }
  }
  return {};
}

#endif

}  // namespace

OpenFailure findOpenFailure(QSerialPort::SerialPortError error, const QString& device) {
  OpenFailure failure;
  const bool permissionError = error == QSerialPort::PermissionError;
#ifdef Q_OS_UNIX
  failure.device = systemLocation(device);
  if (!permissionError) {
    return failure;
  }
  const QByteArray path = resolvedPath(failure.device);
  const int accessResult = ::access(path.constData(), R_OK | W_OK);
  const DeviceAccess access = deviceAccessFrom(accessResult, accessResult == 0 ? 0 : errno);
  failure.kind = classifyOpenFailure(true, access);
  if (failure.kind == OpenFailureKind::PermissionDenied) {
    failure.group = groupOfDevice(path);
    failure.user = loginName();
  }
#else
  // Windows answers "access denied" for a port that another program has open.
  failure.device = device;
  failure.kind = permissionError ? OpenFailureKind::InUse : OpenFailureKind::Other;
#endif
  return failure;
}

}  // namespace tarvo::link
