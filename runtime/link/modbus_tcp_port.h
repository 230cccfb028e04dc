#pragma once

#include <cstdint>
#include <optional>

#include "link/modbus_tcp_frames.h"
#include "runtime/link/tcp_port.h"

// The register protocol through a Modbus TCP gateway (modbus-tcp://). The bus keeps
// sending and checking serial frames; this port sends each request behind an MBAP header
// with a transaction id of its own (the station becomes the unit id, the CRC is dropped)
// and hands the bus only the reply that carries the transaction id of the request in
// flight, turned back into a serial frame. A late reply to an earlier request carries an
// earlier id, so it is never taken for the answer to this one: it is dropped and said
// (replyDropped), as is a header that makes no sense, after which the stream cannot be
// trusted and the connection is given up.
//
// A frame without a function code (the one-byte station query of the serial line) has no
// Modbus TCP form: nothing goes out, and the wait for its answer runs out.
namespace tarvo::link {

class ModbusTcpPort : public TcpPort {
  Q_OBJECT

 public:
  using TcpPort::TcpPort;

 protected:
  [[nodiscard]] QByteArray outgoing(std::span<const std::uint8_t> frame) override;
  void incoming(const QByteArray& bytes, QByteArray& data) override;
  void dropPartial() override { m_cutter.clear(); }
  void connectionClosed() override;

 private:
  MbapReplyCutter m_cutter;
  std::uint16_t m_lastTransaction = 0;
  // The request in flight, until its reply is taken.
  std::optional<std::uint16_t> m_awaited;
};

}  // namespace tarvo::link
