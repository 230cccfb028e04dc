#pragma once

#include "link/telnet_stream.h"
#include "runtime/link/tcp_port.h"

// A serial port on a telnet server (rfc2217://, e.g. ser2net): the line's bytes travel
// escaped in a telnet connection, and the port asks the server to set the line to the
// settings it was opened with (baud rate, data bits, parity, stop bits, flow control)
// through the COM-PORT-OPTION. A server that refuses the option cannot set the line up:
// the port gives the connection up and says so.
namespace tarvo::link {

class Rfc2217Port : public TcpPort {
  Q_OBJECT

 public:
  using TcpPort::TcpPort;

 protected:
  bool startSession(const PortSettings& settings) override;
  [[nodiscard]] QByteArray outgoing(std::span<const std::uint8_t> frame) override;
  void incoming(const QByteArray& bytes, QByteArray& data) override;
  void connectionClosed() override;

 private:
  TelnetReceiver m_receiver;
};

// The telnet server's line settings for the port's settings.
LineSettings lineSettingsOf(const PortSettings& settings);

}  // namespace tarvo::link
