/*
 * Wraps whichever concrete port the typed address names. open() parses the device string and makes
 * a serial, raw TCP, RFC 2217 or Modbus TCP port. It then relays that port's three signals and
 * hands every later call to it, or returns a fallback while none exists. Each open makes a new
 * inner port, so the kind can change between opens.
 */
#include "runtime/link/addressed_port.h"

#include "runtime/link/com_port.h"
#include "runtime/link/modbus_tcp_port.h"
#include "runtime/link/rfc2217_port.h"
#include "runtime/link/tcp_port.h"

namespace tarvo::link {

std::chrono::milliseconds networkAllowance(PortKind kind) {
  switch (kind) {
    case PortKind::Serial:
      return std::chrono::milliseconds(0);
    case PortKind::RawTcp:
    case PortKind::Rfc2217:
      return std::chrono::milliseconds(500);
    case PortKind::ModbusTcp:
      return std::chrono::milliseconds(1000);
  }
  // Reached only by a kind value outside the enumerators, and then nothing is added to the wait.
  return std::chrono::milliseconds(0);
}

namespace {

std::unique_ptr<SerialPort> portOfKind(const PortAddress& address) {
  switch (address.kind) {
    case PortKind::Serial:
      return std::make_unique<ComPort>();
    case PortKind::RawTcp:
      return std::make_unique<TcpPort>(address.network);
    case PortKind::Rfc2217:
      return std::make_unique<Rfc2217Port>(address.network);
    case PortKind::ModbusTcp:
      return std::make_unique<ModbusTcpPort>(address.network);
  }
  return nullptr;
}

}  // namespace

AddressedPort::AddressedPort(QObject* parent) : SerialPort(parent) {}

AddressedPort::~AddressedPort() {
  AddressedPort::close();
}

bool AddressedPort::open(const PortSettings& settings) {
  // The previous inner port is closed before it is dropped or replaced below.
  close();
  m_addressError.clear();
  m_addressFailure = {};
  m_baud = settings.baud;
  // A wait of 0 or less counts as not chosen, and then addedWait() adds the kind's allowance. For
  // example, no wait over rfc2217 adds 500 ms, while a chosen 300 ms adds 0.
  m_waitChosen = settings.responseWaitMs > 0;
  const PortAddress address = parsePortAddress(settings.device.trimmed().toStdString());
  if (!address.error.empty()) {
    // With no inner port, lastError(), lastOpenFailure() and baudRate() fall back to the address
    // error, this failure and the baud stored above.
    m_port.reset();
    m_addressError = QString::fromStdString(address.error);
    m_addressFailure = {OpenFailureKind::Network, settings.device, {}, {}, m_addressError};
    return false;
  }
  m_kind = address.kind;
  m_port = portOfKind(address);
  // Relayed as this object's own signals, so callers connect once to the AddressedPort whatever
  // kind is open.
  connect(m_port.get(), &SerialPort::bytesAvailable, this, &SerialPort::bytesAvailable);
  connect(m_port.get(), &SerialPort::portLost, this, &SerialPort::portLost);
  connect(m_port.get(), &SerialPort::replyDropped, this, &SerialPort::replyDropped);
  return m_port->open(settings);
}

void AddressedPort::close() {
  if (m_port) {
    m_port->close();
  }
}

bool AddressedPort::isOpen() const {
  return m_port && m_port->isOpen();
}

QString AddressedPort::lastError() const {
  return m_port ? m_port->lastError() : m_addressError;
}

OpenFailure AddressedPort::lastOpenFailure() const {
  return m_port ? m_port->lastOpenFailure() : m_addressFailure;
}

int AddressedPort::baudRate() const {
  return m_port ? m_port->baudRate() : m_baud;
}

bool AddressedPort::send(std::span<const std::uint8_t> bytes) {
  return m_port && m_port->send(bytes);
}

QByteArray AddressedPort::readAll() {
  return m_port ? m_port->readAll() : QByteArray();
}

void AddressedPort::flushInput() {
  if (m_port) {
    m_port->flushInput();
  }
}

void AddressedPort::flushOutput() {
  if (m_port) {
    m_port->flushOutput();
  }
}

void AddressedPort::setWakeThreshold(std::size_t bytes) {
  if (m_port) {
    m_port->setWakeThreshold(bytes);
  }
}

std::chrono::milliseconds AddressedPort::addedWait() const {
  return m_waitChosen ? std::chrono::milliseconds(0) : networkAllowance(m_kind);
}

}  // namespace tarvo::link
