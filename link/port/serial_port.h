#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <span>

// What the bus needs of a serial line, and nothing more: open with the link settings,
// send a frame, read what is waiting, flush either direction, and two signals. ComPort
// implements it over QSerialPort; tests put an in-process drive behind it.
namespace tarvo::link {

struct PortSettings {
  QString device;  // device path, or "COMn" style name; see deviceForPortNumber()
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
};

class SerialPort : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Opens with the settings and clears what arrived while nobody listened. On failure
  // returns false and leaves the reason in lastError().
  virtual bool open(const PortSettings& settings) = 0;
  virtual void close() = 0;
  [[nodiscard]] virtual bool isOpen() const = 0;
  [[nodiscard]] virtual QString lastError() const = 0;
  // The baud rate the port was opened with (or will be): frame gaps are timed by it.
  [[nodiscard]] virtual int baudRate() const = 0;

  // Sends all bytes at once; false when the port is closed or the write fails.
  virtual bool send(std::span<const std::uint8_t> bytes) = 0;
  [[nodiscard]] virtual QByteArray readAll() = 0;
  virtual void flushInput() = 0;
  virtual void flushOutput() = 0;

 Q_SIGNALS:
  void bytesAvailable();
  // The port failed and was closed (device gone, read or write error). A port emits it
  // once, after closing itself.
  void portLost(const QString& reason);
};

}  // namespace tarvo::link
