// Why ComPort could not open a device, found out from the system: a device held by
// another program (here a pseudo-terminal another port has open), no such device, and
// the access check behind a permission error. The last cases need a user whom file
// permissions bind, so they are skipped when the tests run as root.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "link/open_failure_text.h"
#include "runtime/link/com_port.h"
#include "runtime/link/open_failure_cause.h"

namespace tarvo::link {
namespace {

// The master side of a pseudo-terminal, open for the test's lifetime; its slave is the
// device a port opens.
class PseudoTerminal {
 public:
  PseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY)) {
    if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
      const char* name = ::ptsname(m_master);
      m_device = name != nullptr ? QString::fromLocal8Bit(name) : QString();
    }
  }
  ~PseudoTerminal() {
    if (m_master >= 0) {
      ::close(m_master);
    }
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] const QString& device() const { return m_device; }

 private:
  int m_master = -1;
  QString m_device;
};

PortSettings settingsFor(const QString& device) {
  PortSettings settings;
  settings.device = device;
  return settings;
}

TEST(ComPortOpenFailure, ADeviceAnotherPortHoldsIsInUseUntilItIsClosed) {
  PseudoTerminal line;
  ASSERT_FALSE(line.device().isEmpty());
  ComPort holder;
  ASSERT_TRUE(holder.open(settingsFor(line.device()))) << holder.lastError().toStdString();

  ComPort second;
  EXPECT_FALSE(second.open(settingsFor(line.device())));
  EXPECT_FALSE(second.lastError().isEmpty());
  const OpenFailure failure = second.lastOpenFailure();
  EXPECT_EQ(failure.kind, OpenFailureKind::InUse) << second.lastError().toStdString();
  EXPECT_EQ(failure.device, line.device());

  holder.close();
  EXPECT_TRUE(second.open(settingsFor(line.device()))) << second.lastError().toStdString();
  EXPECT_EQ(second.lastOpenFailure().kind, OpenFailureKind::Other);  // nothing left over
}

TEST(ComPortOpenFailure, AMissingDeviceIsNoPermissionMatter) {
  ComPort port;
  EXPECT_FALSE(port.open(settingsFor(QStringLiteral("/dev/tarvo-no-such-port"))));
  EXPECT_FALSE(port.lastError().isEmpty());
  EXPECT_EQ(port.lastOpenFailure().kind, OpenFailureKind::Other);
}

// tarvo on a device another program holds: the plain message on standard error, exit 1.
TEST(ComPortOpenFailure, TarvoSaysWhenTheDeviceIsInUse) {
  PseudoTerminal line;
  ASSERT_FALSE(line.device().isEmpty());
  ComPort holder;
  ASSERT_TRUE(holder.open(settingsFor(line.device())));

  QProcess tarvo;
  tarvo.start(QStringLiteral(TARVO_PATH),
              {QStringLiteral("get"), QStringLiteral("P2-07"), QStringLiteral("--model"),
               QStringLiteral("KV-300"), QStringLiteral("--port"), line.device()});
  ASSERT_TRUE(tarvo.waitForFinished(30000));
  EXPECT_EQ(tarvo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tarvo.exitCode(), 1);
  const QString errors = QString::fromUtf8(tarvo.readAllStandardError());
  EXPECT_TRUE(errors.contains(QString::fromStdString(deviceInUseText(line.device().toStdString()))))
      << errors.toStdString();
}

TEST(FindOpenFailure, APermissionErrorOnADeviceThisUserMayUseMeansItIsHeld) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("ttyFake"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  const QString link = folder.filePath(QStringLiteral("by-id-link"));
  ASSERT_TRUE(QFile::link(path, link));

  struct Case {
    QSerialPort::SerialPortError error;
    QString device;
    OpenFailureKind expected;
  };
  const Case cases[] = {
      {QSerialPort::PermissionError, path, OpenFailureKind::InUse},
      {QSerialPort::PermissionError, link, OpenFailureKind::InUse},  // through the link
      {QSerialPort::PermissionError, folder.filePath(QStringLiteral("gone")),
       OpenFailureKind::Other},  // nothing there to check: no guess
      {QSerialPort::DeviceNotFoundError, path, OpenFailureKind::Other},
      {QSerialPort::OpenError, path, OpenFailureKind::Other},
  };
  for (const Case& c : cases) {
    const OpenFailure failure = findOpenFailure(c.error, c.device);
    EXPECT_EQ(failure.kind, c.expected) << c.device.toStdString() << " error " << c.error;
    EXPECT_EQ(failure.device, c.device);
  }
  // A bare name is a device under /dev, as QSerialPort opens it.
  EXPECT_EQ(findOpenFailure(QSerialPort::DeviceNotFoundError, QStringLiteral("ttyUSB9")).device,
            QStringLiteral("/dev/ttyUSB9"));
}

// Files this user owns without read and write for the owner: a permission error on them
// is "permission denied", with the file's group when that group may read and write it.
TEST(FindOpenFailure, ADeviceThisUserMayNotUseIsPermissionDeniedWithItsGroup) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root passes every access check";
  }
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto makeFile = [&folder](const QString& name, QFile::Permissions permissions) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(file.setPermissions(permissions));
    return path;
  };
  const QString groupMayUse =
      makeFile(QStringLiteral("ttyGroup"), QFile::ReadGroup | QFile::WriteGroup);
  const QString nobodyMayUse = makeFile(QStringLiteral("ttyNone"), {});

  const OpenFailure byGroup = findOpenFailure(QSerialPort::PermissionError, groupMayUse);
  EXPECT_EQ(byGroup.kind, OpenFailureKind::PermissionDenied);
  EXPECT_EQ(byGroup.group, QFileInfo(groupMayUse).group());
  EXPECT_FALSE(byGroup.user.isEmpty());

  const OpenFailure byNoGroup = findOpenFailure(QSerialPort::PermissionError, nobodyMayUse);
  EXPECT_EQ(byNoGroup.kind, OpenFailureKind::PermissionDenied);
  EXPECT_TRUE(byNoGroup.group.isEmpty());
}

}  // namespace
}  // namespace tarvo::link
