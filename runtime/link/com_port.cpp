/*
 * Adapts QSerialPort to the SerialPort interface. open() opens the device and then applies baud,
 * data bits, parity, stop bits and flow, closing again if any setting is refused. Reads and
 * flushes go straight to QSerialPort, and onError turns hard errors into a single portLost while
 * the port is open.
 */
#include "runtime/link/com_port.h"

#include "runtime/link/open_failure_cause.h"

namespace tarvo::link {

QString deviceForPortNumber(int number) {
  // Negative numbers are treated like 0 and give an empty name.
  if (number <= 0) {
    return {};
  }
#ifdef Q_OS_WIN
  return QStringLiteral("COM%1").arg(number);
#else
  return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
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
  m_port.setPortName(settings.device);
  if (!m_port.open(QIODevice::ReadWrite)) {
    m_lastError = m_port.errorString();
    // Only this failure is classified; a refused setting below sets the text and leaves
    // m_lastOpenFailure empty.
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
  // Bytes left over from before the open are discarded in both directions.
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

void ComPort::onError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::PermissionError:
      // The isOpen check makes portLost fire once, because after the close later errors from the
      // same failure find the port shut.
      if (m_port.isOpen()) {
        const QString reason = m_port.errorString();
        m_port.close();
        Q_EMIT portLost(reason);
      }
      break;
    default:
      break;
  }
}

}  // namespace tarvo::link
