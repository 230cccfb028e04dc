#include "runtime/link/modbus_tcp_port.h"

namespace tarvo::link {

QByteArray ModbusTcpPort::outgoing(std::span<const std::uint8_t> frame) {
  const auto transaction = static_cast<std::uint16_t>(m_lastTransaction + 1);
  const std::vector<std::uint8_t> request = mbapRequestOf(frame, transaction);
  if (request.empty()) {
    return {};
  }
  m_lastTransaction = transaction;
  m_awaited = transaction;
  // A partial reply left from an earlier request answers nothing now.
  m_cutter.clear();
  return {reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size())};
}

void ModbusTcpPort::incoming(const QByteArray& bytes, QByteArray& data) {
  const auto replies = m_cutter.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               static_cast<std::size_t>(bytes.size())));
  for (const MbapReply& reply : replies) {
    if (reply.kind == MbapReply::Kind::Malformed) {
      Q_EMIT replyDropped(true);
      // Nothing after such a header can be cut with confidence: the connection is given
      // up once the arrival has been handled, as a lost link.
      const QString reason =
          QStringLiteral("The gateway at %1 sent bytes that are no Modbus TCP reply (%2).")
              .arg(addressText(), QString::fromStdString(reply.reason));
      loseLater(reason);
      return;
    }
    if (!m_awaited || reply.transaction != *m_awaited) {
      Q_EMIT replyDropped(false);
      continue;
    }
    m_awaited.reset();
    data.append(reinterpret_cast<const char*>(reply.rtuFrame.data()),
                static_cast<qsizetype>(reply.rtuFrame.size()));
  }
}

void ModbusTcpPort::connectionClosed() {
  m_cutter.clear();
  m_awaited.reset();
}

}  // namespace tarvo::link
