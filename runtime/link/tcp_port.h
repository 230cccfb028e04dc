#pragma once

#include <QByteArray>
#include <QTcpSocket>

class QSocketNotifier;

#include <chrono>
#include <cstdint>
#include <span>

#include "link/port_address.h"
#include "runtime/link/serial_port.h"

// A drive's line reached through a TCP connection: a serial device server that passes
// the line's bytes both ways (tcp://). The program only connects where the user says;
// nothing listens. The connection is made when the port opens (waiting at most
// kConnectWait, the host name looked up on the way); when the other end closes or resets
// it, the port closes and says so once, like a pulled cable. Bytes go out at once (no
// coalescing delay) and every arrival is handed on as it comes: a reply's framing is the
// bus's business, as on a serial line.
//
// The telnet serial port (rfc2217://) and the Modbus TCP gateway (modbus-tcp://) are
// kinds of it that change what goes out and what comes in (outgoing(), incoming()).
namespace tarvo::link {

class TcpPort : public SerialPort {
  Q_OBJECT

 public:
  // How long opening waits for the connection, name look-up included.
  static constexpr std::chrono::milliseconds kConnectWait{5000};

  explicit TcpPort(NetworkAddress address, QObject* parent = nullptr);
  ~TcpPort() override;
  TcpPort(const TcpPort&) = delete;
  TcpPort& operator=(const TcpPort&) = delete;

  bool open(const PortSettings& settings) override;
  void close() override;
  [[nodiscard]] bool isOpen() const override { return m_open; }
  [[nodiscard]] QString lastError() const override { return m_lastError; }
  [[nodiscard]] OpenFailure lastOpenFailure() const override { return m_lastOpenFailure; }
  [[nodiscard]] int baudRate() const override { return m_baud; }

  bool send(std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] QByteArray readAll() override;
  void flushInput() override;
  void flushOutput() override {}  // what was sent is in the network's hands

  [[nodiscard]] const NetworkAddress& address() const { return m_address; }
  // The address as the user types it ("tcp://host:4001").
  [[nodiscard]] QString addressText() const;

 protected:
  // Right after the connection is made: what a kind says first (RFC 2217: the options
  // and the line settings). False, with lastError() set, when it cannot.
  virtual bool startSession(const PortSettings& /*settings*/) { return true; }
  // What goes on the connection for a frame the bus sends (empty: nothing to send).
  [[nodiscard]] virtual QByteArray outgoing(std::span<const std::uint8_t> frame);
  // What arrived on the connection; adds the line's bytes to `data`.
  virtual void incoming(const QByteArray& bytes, QByteArray& data);
  // Drops what a kind holds of a partial reply (the input is flushed).
  virtual void dropPartial() {}
  // The connection is gone: a kind forgets what it knew of it.
  virtual void connectionClosed() {}
  // Puts `bytes` on the connection now; false when it is not open or refuses them.
  bool writeNow(const QByteArray& bytes);
  // The connection failed while open: closes the port and says why, once.
  void lose(const QString& reason);
  // The same from the event loop's next pass, for a failure found in the middle of
  // handling an arrival or a send; a connection opened again meanwhile is not touched.
  void loseLater(const QString& reason);
  // "The connection to tcp://host:port failed: <detail>."
  [[nodiscard]] QString failedBecause(const QString& detail) const;

 private:
  void onReadyRead();
  void onDisconnected();
  void onError(QAbstractSocket::SocketError error);
  // Moves what the socket holds through incoming() into m_received.
  void takeArrivals();
  // Why a connection attempt failed, in the user's words.
  [[nodiscard]] QString connectFailure(QAbstractSocket::SocketError error) const;

  NetworkAddress m_address;
  // Makes the connection; on Unix the port then reads and writes a descriptor of its
  // own (m_fd, watched by m_readable), elsewhere QTcpSocket carries the bytes too.
  QTcpSocket m_socket;
#ifdef Q_OS_UNIX
  int m_fd = -1;
  QSocketNotifier* m_readable = nullptr;  // a child, deleted later: see close()
#endif
  bool m_open = false;
  // Counts the connections made, so that a failure said later reaches only its own.
  std::uint64_t m_connection = 0;
  int m_baud = 9600;
  QString m_lastError;
  OpenFailure m_lastOpenFailure;
  // The line's bytes received and not yet taken by readAll().
  QByteArray m_received;
};

}  // namespace tarvo::link
