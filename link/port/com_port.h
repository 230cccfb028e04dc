#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <span>

// The loader's serial port: a thin adapter over QSerialPort with the operations the
// bus needs (open with the link settings, block send, read what is waiting, flushes,
// a bytes-available signal). When the other end goes away (USB adapter pulled, pty
// closed) the port closes at once and says so, instead of reporting errors forever.
namespace tarvo::link {

struct PortSettings {
  QString device;  // device path, or "COMn" style name; see deviceForPortNumber()
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
};

// Port number N of the settings dialog: COMN on Windows, /dev/ttyS(N-1) elsewhere.
// Number 0 means none chosen (empty).
QString deviceForPortNumber(int number);

class ComPort : public QObject {
  Q_OBJECT

 public:
  explicit ComPort(QObject* parent = nullptr);
  ~ComPort() override;

  // Opens with the settings and clears what arrived while nobody listened. On failure
  // returns false and leaves the reason in lastError().
  bool open(const PortSettings& settings);
  void close();
  [[nodiscard]] bool isOpen() const;
  [[nodiscard]] QString lastError() const { return m_lastError; }

  // Sends all bytes; false when the port is closed or the write fails.
  bool send(std::span<const std::uint8_t> bytes);
  [[nodiscard]] QByteArray readAll();
  void flushInput();
  void flushOutput();

 Q_SIGNALS:
  void bytesAvailable();
  // The port failed and was closed (device gone, read or write error).
  void portLost(const QString& reason);

 private:
  void onError(QSerialPort::SerialPortError error);

  QSerialPort m_port;
  QString m_lastError;
};

}  // namespace tarvo::link
