#pragma once

#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <span>

#include "runtime/link/serial_port.h"

// The loader's serial port: a thin adapter over QSerialPort with the operations the
// bus needs (open with the link settings, block send, read what is waiting, flushes,
// a bytes-available signal). When the other end goes away (USB adapter pulled, pty
// closed) the port closes at once and says so, instead of reporting errors forever.
namespace tarvo::link {

// Port number N of the settings dialog: COMN on Windows, /dev/ttyS(N-1) elsewhere.
// Number 0 means none chosen (empty).
QString deviceForPortNumber(int number);

class ComPort : public SerialPort {
  Q_OBJECT

 public:
  explicit ComPort(QObject* parent = nullptr);
  ~ComPort() override;

  bool open(const PortSettings& settings) override;
  void close() override;
  [[nodiscard]] bool isOpen() const override;
  [[nodiscard]] QString lastError() const override { return m_lastError; }
  [[nodiscard]] OpenFailure lastOpenFailure() const override { return m_lastOpenFailure; }
  [[nodiscard]] int baudRate() const override { return static_cast<int>(m_port.baudRate()); }

  bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] QByteArray readAll() override;
  void flushInput() override;
  void flushOutput() override;

 private:
  void onError(QSerialPort::SerialPortError error);

  QSerialPort m_port;
  QString m_lastError;
  OpenFailure m_lastOpenFailure;
};

}  // namespace tarvo::link
