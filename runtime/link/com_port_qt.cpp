#include "runtime/link/com_port.h"

#include "runtime/link/open_failure_cause.h"

// The port over QSerialPort, for systems other than Unix (Windows: overlapped reads, no
// terminal settings to hold bytes back).

namespace tarvo::link {

QString deviceForPortNumber(int number) {
  return number > 0 ? QStringLiteral("COM%1").arg(number) : QString();
}

ComPort::ComPort(QObject* parent) : SerialPort(parent) {
  connect(&m_port, &QSerialPort::readyRead, this, &ComPort::bytesAvailable);
  connect(&m_port, &QSerialPort::errorOccurred, this, &ComPort::onError);
}

ComPort::~ComPort() {
  ComPort::close();
}

bool ComPort::open(const PortSettings& settings) {
  close();
  m_lastError.clear();
  m_lastOpenFailure = {};
  m_baud = settings.baud;
  m_port.setPortName(settings.device);
  if (!m_port.open(QIODevice::ReadWrite)) {
    m_lastError = m_port.errorString();
    m_lastOpenFailure = findOpenFailure(m_port.error(), settings.device);
    return false;
  }
  const bool configured =
      m_port.setBaudRate(settings.baud) &&
      m_port.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
      m_port.setParity(settings.parity) &&
      m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
      m_port.setFlowControl(settings.flow);
  if (!configured) {
    m_lastError = m_port.errorString();
    m_port.close();
    return false;
  }
  m_port.clear(QSerialPort::AllDirections);
  return true;
}

void ComPort::close() {
  if (m_port.isOpen()) {
    m_port.close();
  }
}

bool ComPort::isOpen() const {
  return m_port.isOpen();
}

bool ComPort::send(std::span<const std::uint8_t> bytes) {
  if (!m_port.isOpen()) {
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (m_port.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    return false;
  }
  // QSerialPort would write from the event loop on its next pass; the frame goes out
  // now, so the reply's wait starts with the request on the line.
  m_port.flush();
  return true;
}

QByteArray ComPort::readAll() {
  return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

void ComPort::flushInput() {
  if (m_port.isOpen()) {
    m_port.clear(QSerialPort::Input);
  }
}

void ComPort::flushOutput() {
  if (m_port.isOpen()) {
    m_port.clear(QSerialPort::Output);
  }
}

void ComPort::setWakeThreshold(std::size_t /*bytes*/) {
  // QSerialPort reads whatever arrives; the signal comes per chunk the system delivers.
}

void ComPort::lose(const QString& reason) {
  if (m_port.isOpen()) {
    m_port.close();
    Q_EMIT portLost(reason);
  }
}

void ComPort::onError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::PermissionError:
      lose(m_port.errorString());
      break;
    default:
      break;
  }
}

}  // namespace tarvo::link
