#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/open_failure_kind.h"

// What the bus needs of a serial line, and nothing more: open with the link settings,
// send a frame, read what is waiting, flush either direction, and two signals. ComPort
// implements it over QSerialPort; tests put an in-process drive behind it.
namespace tarvo::link {

struct PortSettings {
  // Device path, "COMn" style name (see deviceForPortNumber()), or a network port:
  // tcp://HOST:PORT, rfc2217://HOST:PORT, modbus-tcp://HOST:PORT (link/port_address.h).
  QString device;
  int baud = 9600;
  int dataBits = 8;
  int stopBits = 1;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
  // The wait for a reply the user chose for this port, in place of the standard one and
  // the network's allowance (0: none chosen). The program hands it to the drive link.
  int responseWaitMs = 0;
};

// Why the last open() failed, with what a message about it names.
struct OpenFailure {
  OpenFailureKind kind = OpenFailureKind::Other;
  QString device;  // the device as opened (a typed path, or /dev/ttyS0 for a port number)
  // PermissionDenied: the group the device belongs to (empty when no group may read and
  // write it) and this user's login name (empty when unknown).
  QString group;
  QString user;
  // Network: why the connection was not made, a whole sentence for the user.
  QString detail;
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
  // Why the last open() failed, for the failures the user can fix (permission, a device
  // held by another program). A port that cannot tell says Other; lastError() keeps the
  // port's own text in every case.
  [[nodiscard]] virtual OpenFailure lastOpenFailure() const { return {}; }
  // The baud rate the port was opened with (or will be): frame gaps are timed by it.
  [[nodiscard]] virtual int baudRate() const = 0;

  // Sends all bytes at once; false when the port is closed or the write fails.
  virtual bool send(std::span<const std::uint8_t> bytes) = 0;
  [[nodiscard]] virtual QByteArray readAll() = 0;
  virtual void flushInput() = 0;
  virtual void flushOutput() = 0;
  // How many bytes the reader needs before it can act on them (1: every byte counts). A
  // port may hold its bytes-available signal back until that many have arrived; readAll()
  // still returns whatever is waiting, so a reader that stops waiting (a timeout, a quiet
  // line) sees every byte. The default signals as bytes come.
  virtual void setWakeThreshold(std::size_t /*bytes*/) {}
  // The reply to the request about to be sent is `bytes` long when it comes as asked (0:
  // unknown). A port that sleeps while a reply is on the wire may sleep through all of it
  // at once; a shorter reply (a refusal) is read when the sleep ends. The default ignores it.
  virtual void expectAnswer(std::size_t /*bytes*/) {}
  // What a network between the program and the line adds to every wait for a reply (the
  // round trip, a gateway's own turn); none on a serial line.
  [[nodiscard]] virtual std::chrono::milliseconds addedWait() const {
    return std::chrono::milliseconds(0);
  }

 Q_SIGNALS:
  void bytesAvailable();
  // The port failed and was closed (device gone, read or write error). A port emits it
  // once, after closing itself.
  void portLost(const QString& reason);
  // A network port that frames replies itself dropped one: a reply to another request
  // (another transaction), or, `malformed`, bytes that were no reply at all. The bus
  // tells a timeout with such a drop for what it is.
  void replyDropped(bool malformed);
};

}  // namespace tarvo::link
