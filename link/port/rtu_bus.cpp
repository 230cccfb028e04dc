/*
 * Runs request–reply exchanges over a SerialPort as coroutines. A send stores the request in
 * m_state, arriving bytes are fed to receiveBytes, and m_completion wakes the waiting coroutine.
 * After a timeout the line is marked as settling, and the next send first waits for a quiet line.
 * transact turns timeouts, bad checks and exception replies into BusError values, and queryStation
 * adopts a one-byte answer as the station for later reads. Each send overwrites the single request
 * held in m_state.
 */
#include "link/port/rtu_bus.h"

#include <QCoroTimer>

#include <algorithm>

#include "link/reply_values.h"
#include "link/request_frames.h"

namespace tarvo::link {

RtuBus::RtuBus(SerialPort& port, QObject* parent) : QObject(parent), m_port(port) {
  connect(&m_port, &SerialPort::bytesAvailable, this, &RtuBus::onBytesAvailable);
  // The connection is queued, so errorLimitReached fires after onBytesAvailable and receiveBytes
  // have returned, not from inside them.
  connect(this, &RtuBus::errorLimitSeen, this, &RtuBus::errorLimitReached, Qt::QueuedConnection);
}

void RtuBus::onBytesAvailable() {
  const QByteArray bytes = m_port.readAll();
  m_bytesReceived += static_cast<std::uint64_t>(bytes.size());
  if (!bytes.isEmpty()) {
    // Only a non-empty read moves the quiet-line clock that settleAfterTimeout measures.
    m_lastArrival = std::chrono::steady_clock::now();
  }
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
  // An outcome that does not finish the request, other than Incomplete or Unrequested, is kept so
  // that a later timeout can be reported as a wrong length or a foreign reply.
  if (report.signalCompletion) {
    m_lastOutcome = report.outcome;
    m_completion.wake();
  } else if (report.outcome != ReplyOutcome::Incomplete &&
             report.outcome != ReplyOutcome::Unrequested) {
    m_unansweredOutcome = report.outcome;
  }
}

bool RtuBus::sendRequest(std::span<const std::uint8_t> frame) {
  // A frame longer than m_state.request is cut to fit, and only the cut part is sent.
  const std::size_t length = std::min(frame.size(), m_state.request.size());
  std::copy_n(frame.begin(), length, m_state.request.begin());
  m_state.requestLength = length;
  m_state.requestOutstanding = true;
  m_state.collected.clear();
  m_completion.reset();
  m_lastOutcome = ReplyOutcome::Incomplete;
  m_unansweredOutcome = ReplyOutcome::Incomplete;
  return m_port.send(frame.first(length));
}

BusError RtuBus::timeoutError() const {
  // Bytes still collected, or an overflow, mean something answered but no whole frame arrived.
  if (!m_state.collected.empty() || m_unansweredOutcome == ReplyOutcome::Overflow) {
    return BusError{BusErrorKind::WrongLength};
  }
  if (m_unansweredOutcome == ReplyOutcome::NotForThisRequest ||
      m_unansweredOutcome == ReplyOutcome::UnknownFunctionDiscarded) {
    return BusError{BusErrorKind::NotForThisRequest};
  }
  return BusError{BusErrorKind::Timeout};
}

QCoro::Task<> RtuBus::settleAfterTimeout() {
  QPointer<RtuBus> self(this);
  while (self && m_settling) {
    // Quiet counts from the later of the last arrival and the timeout. Example: with a settle time
    // of 50 ms, a timeout 20 ms ago and no bytes since, the loop sleeps 30 ms and checks again.
    const auto quietSince = std::max(m_lastArrival, m_timedOutAt);
    const auto quiet = std::chrono::steady_clock::now() - quietSince;
    const auto settle = settleTime();
    if (quiet >= settle) {
      m_settling = false;
      m_state.collected.clear();
      m_port.flushInput();
      break;
    }
    co_await QCoro::sleepFor(std::chrono::ceil<std::chrono::milliseconds>(settle - quiet));
  }
}

QCoro::Task<RtuBus::WaitEnd> RtuBus::sendAndAwait(std::vector<std::uint8_t> frame) {
  QPointer<RtuBus> self(this);
  if (m_settling) {
    co_await settleAfterTimeout();
    // The bus may be destroyed during the wait, and then nothing is sent.
    if (!self) {
      co_return WaitEnd::NotSent;
    }
  }
  if (!sendRequest(frame)) {
    co_return WaitEnd::NotSent;
  }
  const bool woken = co_await m_completion.wait(m_responseWait);
  if (self && !woken) {
    // A late reply may still be on its way: the next request waits for a quiet line.
    m_settling = true;
    m_timedOutAt = std::chrono::steady_clock::now();
  }
  co_return woken ? WaitEnd::Replied : WaitEnd::TimedOut;
}

QCoro::Task<BusResult<ReplyFrame>> RtuBus::transact(std::vector<std::uint8_t> frame) {
  QPointer<RtuBus> self(this);
  m_state.stationQueryPending = false;
  // Stale bytes are dropped before the request so they are not read as its reply.
  m_port.flushInput();
  const WaitEnd end = co_await sendAndAwait(std::move(frame));
  if (!self || end == WaitEnd::NotSent) {
    co_return BusError{BusErrorKind::PortClosed};
  }
  if (end == WaitEnd::TimedOut) {
    const BusError error = timeoutError();
    if (noteResponseTimeout(m_state)) {
      m_port.flushInput();
      m_port.flushOutput();
    }
    co_return error;
  }
  noteResponseArrived(m_state);
  if (m_lastOutcome == ReplyOutcome::BadCheck) {
    co_return BusError{BusErrorKind::BadCheck};
  }
  const std::span<const std::uint8_t> reply(m_state.reply.data(), m_state.replyLength);
  // A set high bit in the function byte marks an exception reply, and its code is passed on in the
  // error.
  if ((reply[1] & 0x80U) != 0) {
    co_return BusError{BusErrorKind::DriveException, exceptionCodeOf(reply)};
  }
  co_return ReplyFrame(reply.begin(), reply.end());
}

QCoro::Task<BusResult<std::vector<float>>> RtuBus::readRegisters(std::uint16_t first,
                                                                 std::uint16_t count) {
  auto reply = co_await transact(buildReadRequest(m_station, first, count));
  if (!reply) {
    co_return reply.error();
  }
  co_return decodeRegisterValues(*reply);
}

QCoro::Task<BusResult<std::uint8_t>> RtuBus::queryStation(std::uint8_t queryByte) {
  QPointer<RtuBus> self(this);
  // The flag is set before sending. If it is still set after the wake (see below), a frame woke
  // the wait, not the one-byte answer.
  m_state.stationQueryPending = true;
  std::vector<std::uint8_t> query(1, queryByte);
  const WaitEnd end = co_await sendAndAwait(std::move(query));
  if (!self || end == WaitEnd::NotSent) {
    co_return BusError{BusErrorKind::PortClosed};
  }
  if (end == WaitEnd::TimedOut) {
    noteResponseTimeout(m_state);
    co_return BusError{BusErrorKind::Timeout};
  }
  noteResponseArrived(m_state);
  if (m_state.stationQueryPending) {
    // Woken by a frame, not by the one-byte answer.
    co_return BusError{BusErrorKind::NotForThisRequest};
  }
  m_station = m_state.stationAnswer;
  co_return m_state.stationAnswer;
}

void RtuBus::clearLink() {
  m_state.collected.clear();
  m_port.flushInput();
  m_port.flushOutput();
}

// Forgets the counted timeouts and the lost-link mark, and leaves the port buffers untouched.
void RtuBus::clearLinkLoss() {
  m_state.timeouts = 0;
  m_state.linkLost = false;
}

}  // namespace tarvo::link
