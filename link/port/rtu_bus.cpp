#include "link/port/rtu_bus.h"

#include <algorithm>

#include "link/request_frames.h"

namespace tarvo::link {

RtuBus::RtuBus(RtuModelRegisters registers, ComPort& port, QObject* parent)
    : QObject(parent), m_state(registers), m_port(port) {
  connect(&m_port, &ComPort::bytesAvailable, this, &RtuBus::onBytesAvailable);
  connect(this, &RtuBus::errorLimitSeen, this, &RtuBus::errorLimitReached, Qt::QueuedConnection);
}

void RtuBus::onBytesAvailable() {
  const QByteArray bytes = m_port.readAll();
  m_bytesReceived += static_cast<std::uint64_t>(bytes.size());
  const ReceiveReport report =
      receiveBytes(m_state, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
  if (report.flushPort) {
    m_port.flushInput();
    m_port.flushOutput();
  }
  if (report.errorLimitReached) {
    Q_EMIT errorLimitSeen();
  }
  if (report.signalCompletion) {
    m_lastOutcome = report.outcome;
    m_lastFunction = m_state.ReplyFunction;
    m_completion.wake();
  }
}

QCoro::Task<BusReply> RtuBus::transact(std::size_t length) {
  QPointer<RtuBus> self(this);
  m_state.ReplyText.clear();
  m_port.flushInput();
  m_completion.reset();
  m_lastOutcome = ReplyOutcome::Incomplete;
  if (!m_port.send(std::span<const std::uint8_t>(m_state.Request.data(), length))) {
    co_return BusReply{};
  }
  const bool woken = co_await m_completion.wait(kResponseWait);
  if (!self) {
    co_return BusReply{};
  }
  BusReply reply;
  if (woken) {
    noteResponseArrived(m_state);
    reply.completed = true;
    reply.valid = m_lastOutcome == ReplyOutcome::Handled && (m_lastFunction & 0x80U) == 0;
  } else if (noteResponseTimeout(m_state)) {
    m_port.flushInput();
    m_port.flushOutput();
  }
  co_return reply;
}

QCoro::Task<BusReply> RtuBus::request(std::uint8_t code) {
  m_state.FunctionCode = code;
  const std::size_t length = MAKE_REQUEST_ARRAY(m_state, code);
  return transact(length);
}

QCoro::Task<BusReply> RtuBus::transactFrame(std::span<const std::uint8_t> frame) {
  const std::size_t length = std::min(frame.size(), m_state.Request.size());
  std::copy_n(frame.begin(), length, m_state.Request.begin());
  return transact(length);
}

QCoro::Task<BusReply> RtuBus::read(std::uint16_t first, std::uint16_t count) {
  m_state.Register = first;
  m_state.ReadCount = count;
  return request(kReadRegisters);
}

QCoro::Task<bool> RtuBus::queryStation(std::uint8_t queryByte) {
  QPointer<RtuBus> self(this);
  m_state.ReplyText.clear();
  m_completion.reset();
  m_state.StationQueryPending = true;
  const std::uint8_t frame[1] = {queryByte};
  if (!m_port.send(frame)) {
    co_return false;
  }
  const bool woken = co_await m_completion.wait(kResponseWait);
  if (!self) {
    co_return false;
  }
  if (woken) {
    noteResponseArrived(m_state);
  } else {
    noteResponseTimeout(m_state);
  }
  co_return !m_state.StationQueryPending;
}

}  // namespace tarvo::link
