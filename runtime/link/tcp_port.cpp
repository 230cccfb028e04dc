#include "runtime/link/tcp_port.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#endif

namespace tarvo::link {
#ifdef Q_OS_UNIX
namespace {

// What one read takes at most; a reply is far shorter, so one read per wake-up drains it.
constexpr std::size_t kReadChunk = 4096;
// How long a send waits for room in the connection before it gives up.
constexpr int kSendRoomWaitMs = 1000;

}  // namespace
#endif

TcpPort::TcpPort(NetworkAddress address, QObject* parent)
    : SerialPort(parent), m_address(std::move(address)) {
  connect(&m_socket, &QTcpSocket::readyRead, this, &TcpPort::onReadyRead);
  connect(&m_socket, &QTcpSocket::disconnected, this, &TcpPort::onDisconnected);
  connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpPort::onError);
}

TcpPort::~TcpPort() {
  // Closing emits no signal to a half-destroyed port.
  m_socket.disconnect(this);
  m_socket.abort();
}

QString TcpPort::addressText() const {
  return QString::fromStdString(networkAddressText(m_address));
}

QString TcpPort::connectFailure(QAbstractSocket::SocketError error) const {
  const QString where = addressText();
  const QString host = QString::fromStdString(m_address.host);
  switch (error) {
    case QAbstractSocket::HostNotFoundError:
      return QStringLiteral("Cannot connect to %1: the host name \"%2\" does not resolve.")
          .arg(where, host);
    case QAbstractSocket::ConnectionRefusedError:
      return QStringLiteral(
                 "Cannot connect to %1: the connection was refused (nothing listens "
                 "on port %2 of %3).")
          .arg(where)
          .arg(m_address.port)
          .arg(host);
    case QAbstractSocket::SocketTimeoutError:
      return QStringLiteral("Cannot connect to %1: no answer within %2 s.")
          .arg(where)
          .arg(std::chrono::duration_cast<std::chrono::seconds>(kConnectWait).count());
    default:
      return QStringLiteral("Cannot connect to %1: %2.").arg(where, m_socket.errorString());
  }
}

bool TcpPort::open(const PortSettings& settings) {
  close();
  m_lastError.clear();
  m_lastOpenFailure = {};
  m_baud = settings.baud;
  m_socket.connectToHost(QString::fromStdString(m_address.host), m_address.port);
  if (!m_socket.waitForConnected(static_cast<int>(kConnectWait.count()))) {
    const QAbstractSocket::SocketError error = m_socket.error();
    m_lastError = connectFailure(error);
    m_lastOpenFailure = {OpenFailureKind::Network, addressText(), {}, {}, m_lastError};
    m_socket.abort();
    return false;
  }
  // A request goes out at once, not held back to be joined with later bytes.
  m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
#ifdef Q_OS_UNIX
  // From here the port reads and writes the connection itself: one read per arrival, no
  // buffer copy and no size query on the way (QTcpSocket made the connection, the name
  // look-up included, and lets go of its own descriptor).
  m_fd = ::dup(static_cast<int>(m_socket.socketDescriptor()));
  m_socket.abort();
  if (m_fd < 0) {
    m_lastError = QStringLiteral("Cannot connect to %1: %2.")
                      .arg(addressText(), QString::fromLocal8Bit(std::strerror(errno)));
    m_lastOpenFailure = {OpenFailureKind::Network, addressText(), {}, {}, m_lastError};
    return false;
  }
  ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
  m_readable = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
  connect(m_readable, &QSocketNotifier::activated, this, &TcpPort::onReadyRead);
#endif
  m_open = true;
  ++m_connection;
  if (!startSession(settings)) {
    m_lastOpenFailure = {OpenFailureKind::Network, addressText(), {}, {}, m_lastError};
    close();
    return false;
  }
  return true;
}

void TcpPort::close() {
  m_open = false;
  m_received.clear();
  dropPartial();
  connectionClosed();
#ifdef Q_OS_UNIX
  if (m_readable != nullptr) {
    m_readable->setEnabled(false);
    // Deleted later: close() may run inside its own activation.
    m_readable->deleteLater();
    m_readable = nullptr;
  }
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
#endif
  if (m_socket.state() != QAbstractSocket::UnconnectedState) {
    m_socket.abort();
  }
}

bool TcpPort::writeNow(const QByteArray& bytes) {
  if (!m_open) {
    return false;
  }
#ifdef Q_OS_UNIX
  const char* next = bytes.constData();
  auto left = static_cast<std::size_t>(bytes.size());
  while (left > 0) {
    const ssize_t sent = ::send(m_fd, next, left, MSG_NOSIGNAL);
    if (sent > 0) {
      next += sent;
      left -= static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    pollfd room{m_fd, POLLOUT, 0};
    if (sent < 0 && errno == EAGAIN && ::poll(&room, 1, kSendRoomWaitMs) > 0) {
      continue;
    }
    loseLater(failedBecause(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  return true;
#else
  if (m_socket.write(bytes) != bytes.size()) {
    return false;
  }
  // Written from the event loop otherwise: the wait for the reply starts with the
  // request on its way.
  m_socket.flush();
  return true;
#endif
}

bool TcpPort::send(std::span<const std::uint8_t> bytes) {
  if (!m_open) {
    return false;
  }
  const QByteArray wire = outgoing(bytes);
  return wire.isEmpty() || writeNow(wire);
}

QByteArray TcpPort::outgoing(std::span<const std::uint8_t> frame) {
  return {reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size())};
}

void TcpPort::incoming(const QByteArray& bytes, QByteArray& data) {
  data += bytes;
}

void TcpPort::takeArrivals() {
#ifdef Q_OS_UNIX
  // Bytes still in the system arrive through the notifier; nothing is asked here.
#else
  if (m_open && m_socket.bytesAvailable() > 0) {
    incoming(m_socket.readAll(), m_received);
  }
#endif
}

QByteArray TcpPort::readAll() {
  takeArrivals();
  QByteArray bytes;
  bytes.swap(m_received);
  return bytes;
}

void TcpPort::flushInput() {
#ifdef Q_OS_UNIX
  // What the system holds is dropped too, up to the bytes still on their way.
  std::array<char, kReadChunk> dropped{};
  while (m_fd >= 0 && ::recv(m_fd, dropped.data(), dropped.size(), MSG_DONTWAIT) > 0) {
  }
#else
  takeArrivals();
#endif
  m_received.clear();
  dropPartial();
}

void TcpPort::onReadyRead() {
#ifdef Q_OS_UNIX
  if (m_fd < 0) {
    return;
  }
  std::array<char, kReadChunk> chunk{};
  const ssize_t got = ::recv(m_fd, chunk.data(), chunk.size(), 0);
  if (got == 0) {
    onDisconnected();
    return;
  }
  if (got < 0) {
    if (errno != EAGAIN && errno != EINTR) {
      lose(failedBecause(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return;
  }
  incoming(QByteArray(chunk.data(), static_cast<qsizetype>(got)), m_received);
#else
  takeArrivals();
#endif
  if (!m_received.isEmpty()) {
    Q_EMIT bytesAvailable();
  }
}

void TcpPort::lose(const QString& reason) {
  if (!m_open) {
    return;
  }
  close();
  Q_EMIT portLost(reason);
}

void TcpPort::loseLater(const QString& reason) {
  const std::uint64_t connection = m_connection;
  QMetaObject::invokeMethod(
      this,
      [this, connection, reason] {
        if (connection == m_connection) {
          lose(reason);
        }
      },
      Qt::QueuedConnection);
}

QString TcpPort::failedBecause(const QString& detail) const {
  return QStringLiteral("The connection to %1 failed: %2.").arg(addressText(), detail);
}

void TcpPort::onDisconnected() {
  lose(QStringLiteral("The connection to %1 was closed by the other end.").arg(addressText()));
}

void TcpPort::onError(QAbstractSocket::SocketError error) {
  if (!m_open) {
    return;  // an attempt to connect: open() says why
  }
  if (error == QAbstractSocket::RemoteHostClosedError) {
    onDisconnected();
    return;
  }
  lose(failedBecause(m_socket.errorString()));
}

}  // namespace tarvo::link
