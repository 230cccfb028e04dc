#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/link/serial_port.h"
#ifdef Q_OS_UNIX
#include "runtime/link/wire_alarm.h"
#endif

#ifdef Q_OS_UNIX
#include <termios.h>

#include <chrono>
class QLockFile;
class QSocketNotifier;
#else
#include <QSerialPort>
#endif

// The loader's serial port: the operations the bus needs (open with the link settings,
// block send, read what is waiting, flushes, a bytes-available signal). When the other
// end goes away (USB adapter pulled, pty closed) the port closes at once and says so,
// instead of reporting errors forever.
//
// On Linux and other Unix systems the port reads the device itself: the terminal holds
// bytes back until as many as the bus awaits have arrived (setWakeThreshold), so a reply
// wakes the program once or twice instead of once per byte, and nothing is copied on the
// way; when the request tells the answer's length, the port sleeps through all of it
// at once. It takes the same lock file as other Qt programs (LCK..name in the first usable
// lock directory) and asks for exclusive use, so two programs never share a line.
// Elsewhere it is a thin adapter over QSerialPort.
namespace tarvo::link {

// Port number N of the settings dialog: COMN on Windows, /dev/ttyS(N-1) elsewhere.
// Number 0 means none chosen (empty).
QString deviceForPortNumber(int number);

class ComPort : public SerialPort {
  Q_OBJECT

 public:
  explicit ComPort(QObject* parent = nullptr);
  ~ComPort() override;
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;

  bool open(const PortSettings& settings) override;
  void close() override;
  [[nodiscard]] bool isOpen() const override;
  [[nodiscard]] QString lastError() const override { return m_lastError; }
  [[nodiscard]] OpenFailure lastOpenFailure() const override { return m_lastOpenFailure; }
  [[nodiscard]] int baudRate() const override { return m_baud; }

  bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] QByteArray readAll() override;
  void flushInput() override;
  void flushOutput() override;
  void setWakeThreshold(std::size_t bytes) override;
  void expectAnswer(std::size_t bytes) override;

 private:
  // The port failed while open: closes it and says why, once.
  void lose(const QString& reason);

  QString m_lastError;
  OpenFailure m_lastOpenFailure;
  int m_baud = 9600;
#ifdef Q_OS_UNIX
  void onReadable();
  // The time the line takes to carry `bytes` at the port's settings.
  [[nodiscard]] std::chrono::microseconds wireTime(std::size_t bytes) const;
  // Reads what the terminal holds into `into` (appended); false when the device failed.
  bool readWaiting(QByteArray& into);
  // Stops listening while the line carries `bytes` the reader awaits, then reads.
  void sleepWhileOnTheWire(std::size_t bytes);
  // Gives the terminal the count the reader awaits, when the notifier listens.
  void applyWakeThreshold();

  int m_fd = -1;
  termios m_restored{};  // the device's settings before we opened it, put back on close
  termios m_current{};
  // The count the reader awaits; m_current holds the one the terminal was given.
  std::uint8_t m_threshold = 1;
  // The length of the answer to the request about to be sent, when known (0: not).
  std::size_t m_expectedAnswer = 0;
  // While the port sleeps through a whole answer: its length (0 otherwise). When the
  // alarm finds fewer bytes in, the port sleeps once more for the rest.
  std::size_t m_wholeAnswer = 0;
  std::unique_ptr<QLockFile> m_lock;
  QSocketNotifier* m_readable = nullptr;  // a child, deleted later: see close()
  // Mid-reply, the port sleeps while the rest of the reply is on the wire (see
  // setWakeThreshold); then the notifier listens again.
  WireAlarm m_restOnTheWire;
  int m_bitsPerByte = 10;
  // Bytes read when the device said it had some, not yet taken by readAll().
  QByteArray m_received;
  // Inside the bytes-available signal, right after the device was read empty: a
  // readAll() then returns what was read without asking the device again.
  bool m_justRead = false;
  // Counts the port's connections, so that a lost connection is reported only while no
  // later one has been opened.
  std::uint64_t m_connection = 0;
#else
  void onError(QSerialPort::SerialPortError error);

  QSerialPort m_port;
#endif
};

}  // namespace tarvo::link
