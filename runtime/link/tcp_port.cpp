#include "runtime/link/tcp_port.h"

namespace tarvo::link {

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
  m_open = true;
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
  if (m_socket.state() != QAbstractSocket::UnconnectedState) {
    m_socket.abort();
  }
}

bool TcpPort::writeNow(const QByteArray& bytes) {
  if (!m_open) {
    return false;
  }
  if (m_socket.write(bytes) != bytes.size()) {
    return false;
  }
  // Written from the event loop otherwise: the wait for the reply starts with the
  // request on its way.
  m_socket.flush();
  return true;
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
  if (m_open && m_socket.bytesAvailable() > 0) {
    incoming(m_socket.readAll(), m_received);
  }
}

QByteArray TcpPort::readAll() {
  takeArrivals();
  QByteArray bytes;
  bytes.swap(m_received);
  return bytes;
}

void TcpPort::flushInput() {
  takeArrivals();
  m_received.clear();
  dropPartial();
}

void TcpPort::onReadyRead() {
  takeArrivals();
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
  lose(QStringLiteral("The connection to %1 failed: %2.")
           .arg(addressText(), m_socket.errorString()));
}

}  // namespace tarvo::link
