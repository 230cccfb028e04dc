#pragma once

#include <memory>

#include "link/port_address.h"
#include "runtime/link/serial_port.h"

// The port the programs talk through: whatever the typed address names. A serial device
// or port number opens the serial port (ComPort); tcp://, rfc2217:// and modbus-tcp://
// open the network port of that kind. The address is read at each open(), so the same
// object serves a loader whose user switches between a USB adapter and a device server.
// Everything else is handed to the port opened.
namespace tarvo::link {

// What a network adds to each wait for a reply when the user chose no wait of their own:
// the round trip, and for a Modbus TCP gateway its own turn on the serial line behind it.
std::chrono::milliseconds networkAllowance(PortKind kind);

class AddressedPort : public SerialPort {
  Q_OBJECT

 public:
  explicit AddressedPort(QObject* parent = nullptr);
  ~AddressedPort() override;
  AddressedPort(const AddressedPort&) = delete;
  AddressedPort& operator=(const AddressedPort&) = delete;

  // A malformed network address fails here with what is wrong in lastError().
  bool open(const PortSettings& settings) override;
  void close() override;
  [[nodiscard]] bool isOpen() const override;
  [[nodiscard]] QString lastError() const override;
  [[nodiscard]] OpenFailure lastOpenFailure() const override;
  [[nodiscard]] int baudRate() const override;
  bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] QByteArray readAll() override;
  void flushInput() override;
  void flushOutput() override;
  void setWakeThreshold(std::size_t bytes) override;
  // The kind's allowance, none when the user chose the wait (PortSettings::responseWaitMs).
  [[nodiscard]] std::chrono::milliseconds addedWait() const override;

 private:
  std::unique_ptr<SerialPort> m_port;
  PortKind m_kind = PortKind::Serial;
  bool m_waitChosen = false;
  int m_baud = 9600;
  QString m_addressError;
  OpenFailure m_addressFailure;
};

}  // namespace tarvo::link
