#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "runtime/link/com_port.h"
#include "runtime/link/open_failure_cause.h"

// The port on Unix: the device read and written directly, its terminal settings raw, and
// the terminal's minimum-count setting (VMIN) used to wake the program only when the bus
// can act. With VTIME 0 the terminal reports the device readable only once VMIN bytes
// are waiting; a non-blocking read still returns whatever is there.
namespace tarvo::link {
namespace {

// How much one read takes from the device; a reply is at most a few hundred bytes.
constexpr qsizetype kReadChunk = 512;
// The most a terminal can be asked to hold back (VMIN is one byte).
constexpr std::size_t kLargestThreshold = 255;
// How long a send may wait for room in the device's output buffer.
constexpr int kSendRoomWaitMs = 1000;
// The shortest rest of a reply worth sleeping through instead of polling for it.
constexpr std::size_t kRestWorthSleeping = 8;
// A drive answers no sooner than the silent interval (3.5 characters) after a request:
// the characters of silence counted when the port sleeps through an answer's first bytes.
constexpr std::size_t kAnswerGapBytes = 4;
// A drive that answers at once still begins a moment after the request is out (its own
// wake-up, its first byte's own time): a sleep through a whole answer allows one
// character more, so that such an answer is read in one wake.
constexpr std::size_t kAnswerLateBytes = 1;

// Where a device name points: a bare name ("ttyUSB0") is under /dev.
QString systemLocation(const QString& device) {
  if (device.startsWith(QLatin1Char('/')) || device.startsWith(QLatin1Char('.'))) {
    return device;
  }
  return QStringLiteral("/dev/") + device;
}

// The lock file other Qt programs take for the same device: LCK..<name> in the first
// lock directory this user may use, the name being the path below /dev with '/' as '_'.
QString lockFilePath(const QString& location) {
  QString name = location;
  if (name.startsWith(QLatin1String("/dev/"))) {
    name.remove(0, 5);
  }
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  for (const char* directory :
       {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp"}) {
    const QFileInfo info(QString::fromLatin1(directory));
    if (info.isDir() && info.isReadable() && info.isWritable()) {
      return info.filePath() + QStringLiteral("/LCK..") + name;
    }
  }
  return QDir::tempPath() + QStringLiteral("/LCK..") + name;
}

speed_t speedFor(int baud) {
  static constexpr std::array<std::pair<int, speed_t>, 13> kSpeeds{{{300, B300},
                                                                    {600, B600},
                                                                    {1200, B1200},
                                                                    {2400, B2400},
                                                                    {4800, B4800},
                                                                    {9600, B9600},
                                                                    {19200, B19200},
                                                                    {38400, B38400},
                                                                    {57600, B57600},
                                                                    {115200, B115200},
                                                                    {230400, B230400},
                                                                    {460800, B460800},
                                                                    {921600, B921600}}};
  const auto found = std::find_if(kSpeeds.begin(), kSpeeds.end(),
                                  [baud](const auto& entry) { return entry.first == baud; });
  return found == kSpeeds.end() ? B0 : found->second;
}

// The raw settings of the link: no echo, no line editing, no character translation.
bool applyLinkSettings(termios& settings, const PortSettings& wanted) {
  const speed_t speed = speedFor(wanted.baud);
  if (speed == B0) {
    return false;
  }
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
#ifdef CMSPAR
  settings.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  switch (wanted.dataBits) {
    case 5:
      settings.c_cflag |= CS5;
      break;
    case 6:
      settings.c_cflag |= CS6;
      break;
    case 7:
      settings.c_cflag |= CS7;
      break;
    default:
      settings.c_cflag |= CS8;
      break;
  }
  if (wanted.stopBits == 2) {
    settings.c_cflag |= CSTOPB;
  }
  switch (wanted.parity) {
    case QSerialPort::EvenParity:
      settings.c_cflag |= PARENB;
      break;
    case QSerialPort::OddParity:
      settings.c_cflag |= PARENB | PARODD;
      break;
#ifdef CMSPAR
    case QSerialPort::SpaceParity:
      settings.c_cflag |= PARENB | CMSPAR;
      break;
    case QSerialPort::MarkParity:
      settings.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
#endif
    default:
      break;
  }
  if (wanted.flow == QSerialPort::HardwareControl) {
    settings.c_cflag |= CRTSCTS;
  } else if (wanted.flow == QSerialPort::SoftwareControl) {
    settings.c_iflag |= IXON | IXOFF;
  }
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return ::cfsetispeed(&settings, speed) == 0 && ::cfsetospeed(&settings, speed) == 0;
}

// What QSerialPort would call an open failure with this errno: the access check that
// tells a refused user from a busy device looks at permission errors only.
QSerialPort::SerialPortError openErrorKind(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EBUSY:
      return QSerialPort::PermissionError;
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return QSerialPort::DeviceNotFoundError;
    default:
      return QSerialPort::OpenError;
  }
}

}  // namespace

QString deviceForPortNumber(int number) {
  return number > 0 ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : QString();
}

ComPort::ComPort(QObject* parent) : SerialPort(parent) {
  connect(&m_restOnTheWire, &WireAlarm::rang, this, [this] {
    if (m_readable == nullptr) {
      return;
    }
    int waiting = 0;
    const bool counted = ::ioctl(m_fd, FIONREAD, &waiting) == 0;
    const std::size_t answer = std::exchange(m_wholeAnswer, 0);
    if (counted && static_cast<std::size_t>(waiting) < answer) {
      // The port slept through a whole answer timed from the request's end, and the drive
      // began later (a real drive first waits out the silent interval): sleep once more
      // while the rest is on the wire instead of taking part of it now.
      m_restOnTheWire.start(
          wireTime(answer - static_cast<std::size_t>(waiting) + kAnswerLateBytes));
      return;
    }
    m_readable->setEnabled(true);
    applyWakeThreshold();
    // When as many bytes as the reader awaits came meanwhile, they are taken now, not
    // after another turn of the event loop; fewer (a device slower than the wire, or a
    // refusal shorter than the answer), and the terminal's count wakes the program once
    // the rest is in.
    if (counted && waiting >= static_cast<int>(m_threshold)) {
      onReadable();
    }
  });
}

ComPort::~ComPort() {
  ComPort::close();
}

bool ComPort::open(const PortSettings& settings) {
  close();
  m_lastError.clear();
  m_lastOpenFailure = {};
  m_baud = settings.baud;
  const QString location = systemLocation(settings.device);
  const auto fail = [this, &settings](QSerialPort::SerialPortError kind, const QString& text) {
    m_lastError = text;
    m_lastOpenFailure = findOpenFailure(kind, settings.device);
    close();
    return false;
  };

  auto lock = std::make_unique<QLockFile>(lockFilePath(location));
  // A lock is broken only when the program that took it has ended, never for its age:
  // a loader keeps its port for hours.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    return fail(QSerialPort::PermissionError,
                lock->error() == QLockFile::LockFailedError
                    ? QStringLiteral("The device is in use by another program")
                    : QStringLiteral("The device's lock file cannot be written"));
  }
  m_lock = std::move(lock);

  m_fd =
      ::open(QFile::encodeName(location).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) {
    const int error = errno;
    return fail(openErrorKind(error), qt_error_string(error));
  }
  // Nobody else (but the superuser) may open the device while we have it.
  ::ioctl(m_fd, TIOCEXCL);
  if (::tcgetattr(m_fd, &m_restored) != 0) {
    const int error = errno;
    return fail(QSerialPort::UnsupportedOperationError, qt_error_string(error));
  }
  m_current = m_restored;
  if (!applyLinkSettings(m_current, settings)) {
    return fail(QSerialPort::UnsupportedOperationError,
                QStringLiteral("The baud rate %1 is not supported").arg(settings.baud));
  }
  if (::tcsetattr(m_fd, TCSANOW, &m_current) != 0) {
    const int error = errno;
    return fail(QSerialPort::UnsupportedOperationError, qt_error_string(error));
  }
  m_threshold = 1;
  m_bitsPerByte = 1 + std::clamp(settings.dataBits, 5, 8) +
                  (settings.parity == QSerialPort::NoParity ? 0 : 1) +
                  (settings.stopBits == 2 ? 2 : 1);
  ::tcflush(m_fd, TCIOFLUSH);
  m_readable = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
  connect(m_readable, &QSocketNotifier::activated, this, &ComPort::onReadable);
  return true;
}

void ComPort::close() {
  m_restOnTheWire.stop();
  m_wholeAnswer = 0;
  m_expectedAnswer = 0;
  if (m_readable != nullptr) {
    // The port may close from the notifier's own signal (the device went away).
    m_readable->setEnabled(false);
    m_readable->deleteLater();
    m_readable = nullptr;
  }
  if (m_fd >= 0) {
    ::tcsetattr(m_fd, TCSANOW, &m_restored);
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
  }
  if (m_lock) {
    m_lock->unlock();
    m_lock.reset();
  }
  m_received.clear();
  m_threshold = 1;
  ++m_connection;
}

bool ComPort::isOpen() const {
  return m_fd >= 0;
}

bool ComPort::send(std::span<const std::uint8_t> bytes) {
  std::size_t sent = 0;
  while (m_fd >= 0 && sent < bytes.size()) {
    const ssize_t written = ::write(m_fd, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The output buffer is full (flow control holds the line): wait for room.
      pollfd room{m_fd, POLLOUT, 0};
      if (::poll(&room, 1, kSendRoomWaitMs) > 0 && (room.revents & POLLOUT) != 0) {
        continue;
      }
      return false;
    }
    lose(qt_error_string(errno));
    return false;
  }
  if (m_fd < 0) {
    return false;
  }
  // The frame is on the line when the reply's wait starts. The port sleeps through the
  // whole answer when its length is known (from the request's end: a drive that answers
  // at once wakes the program once; one that waits the silent interval first, twice),
  // else through the silent interval and the bytes that tell the length.
  ::tcdrain(m_fd);
  const std::size_t answer = std::exchange(m_expectedAnswer, 0);
  if (answer > m_threshold) {
    sleepWhileOnTheWire(answer + kAnswerLateBytes);
    m_wholeAnswer = m_restOnTheWire.isActive() ? answer : 0;
  } else {
    sleepWhileOnTheWire(m_threshold + kAnswerGapBytes);
  }
  return true;
}

bool ComPort::readWaiting(QByteArray& into) {
  while (m_fd >= 0) {
    const qsizetype before = into.size();
    into.resize(before + kReadChunk);
    const ssize_t count = ::read(m_fd, into.data() + before, kReadChunk);
    into.resize(before + std::max<qsizetype>(count, 0));
    if (count == kReadChunk) {
      continue;  // there may be more
    }
    if (count > 0) {
      return true;
    }
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return true;
    }
    // End of file on a terminal: the device hung up (adapter pulled, pty closed).
    lose(count == 0 ? QStringLiteral("The device has gone away") : qt_error_string(errno));
    return false;
  }
  return false;
}

void ComPort::onReadable() {
  if (!readWaiting(m_received) || m_received.isEmpty()) {
    return;
  }
  QPointer<ComPort> self(this);
  m_justRead = true;
  Q_EMIT bytesAvailable();
  if (self) {
    m_justRead = false;
    applyWakeThreshold();
  }
}

QByteArray ComPort::readAll() {
  QByteArray bytes = std::exchange(m_received, QByteArray());
  if (!m_justRead) {
    readWaiting(bytes);
  }
  return bytes;
}

void ComPort::flushInput() {
  m_received.clear();
  if (m_fd >= 0) {
    ::tcflush(m_fd, TCIFLUSH);
  }
}

void ComPort::flushOutput() {
  if (m_fd >= 0) {
    ::tcflush(m_fd, TCOFLUSH);
  }
}

std::chrono::microseconds ComPort::wireTime(std::size_t bytes) const {
  return std::chrono::microseconds(static_cast<std::int64_t>(bytes) * m_bitsPerByte * 1'000'000 /
                                   std::max(m_baud, 1));
}

void ComPort::expectAnswer(std::size_t bytes) {
  m_expectedAnswer = bytes;
}

void ComPort::setWakeThreshold(std::size_t bytes) {
  const auto threshold =
      static_cast<std::uint8_t>(std::clamp<std::size_t>(bytes, 1, kLargestThreshold));
  if (m_fd < 0 || threshold == m_threshold) {
    return;
  }
  if (threshold < m_threshold && m_restOnTheWire.isActive()) {
    // Fewer bytes awaited than the sleep was for: listen again at once.
    m_restOnTheWire.stop();
    m_wholeAnswer = 0;
    m_readable->setEnabled(true);
  }
  m_threshold = threshold;
  if (!m_justRead) {
    applyWakeThreshold();
  }
  if (m_justRead && threshold >= kRestWorthSleeping) {
    // Bytes just came and told the reader how many more it awaits: the rest of a reply
    // on its way, byte after byte.
    sleepWhileOnTheWire(threshold);
  }
}

void ComPort::applyWakeThreshold() {
  // The terminal's count matters only while the notifier listens. While the reader
  // takes bytes just read, its needs may change several times (the reply is complete,
  // the next request goes out and the port sleeps through its answer): the terminal is
  // told the last of them when the reader is done, if the notifier listens then.
  if (m_fd < 0 || m_readable == nullptr || !m_readable->isEnabled() ||
      m_current.c_cc[VMIN] == m_threshold) {
    return;
  }
  termios settings = m_current;
  settings.c_cc[VMIN] = m_threshold;
  // Only the minimum count changes: the drivers leave the line alone when the hardware
  // settings stay the same.
  if (::tcsetattr(m_fd, TCSANOW, &settings) == 0) {
    m_current = settings;
  }
}

void ComPort::sleepWhileOnTheWire(std::size_t bytes) {
  // The system would wake the program at each byte that comes to find the terminal's
  // count not reached yet. The port sleeps while the line carries that many bytes and
  // then reads what came; should the device be slower, the terminal's count takes the
  // last bytes as they come.
  m_wholeAnswer = 0;
  if (m_readable == nullptr || m_threshold <= 1) {
    return;
  }
  m_readable->setEnabled(false);
  m_restOnTheWire.start(wireTime(bytes));
}

void ComPort::lose(const QString& reason) {
  if (m_fd < 0) {
    return;
  }
  close();
  // Said from the event loop: the failure may be found inside a send or a read the bus
  // is in the middle of. A port opened again meanwhile does not hear of the old one.
  const std::uint64_t connection = m_connection;
  QMetaObject::invokeMethod(
      this,
      [this, connection, reason] {
        if (connection == m_connection && m_fd < 0) {
          Q_EMIT portLost(reason);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace tarvo::link
