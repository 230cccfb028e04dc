#include "runtime/link/rtu_bus.h"

#include <algorithm>

#include "link/reply_values.h"
#include "link/request_frames.h"
#include "link/silent_interval.h"

namespace tarvo::link {

RtuBus::RtuBus(SerialPort& port, QObject* parent) : QObject(parent), m_port(port) {
  connect(&m_port, &SerialPort::bytesAvailable, this, &RtuBus::onBytesAvailable);
  // A reply a network port dropped (another transaction's, or no reply at all) explains
  // a timeout as a stray frame on a serial line does.
  connect(&m_port, &SerialPort::replyDropped, this, [this](bool malformed) {
    m_unansweredOutcome = malformed ? ReplyOutcome::Overflow : ReplyOutcome::NotForThisRequest;
  });
  connect(this, &RtuBus::errorLimitSeen, this, &RtuBus::errorLimitReached, Qt::QueuedConnection);
  m_state.requestOutstanding = false;
  m_quietTimer.setSingleShot(true);
  m_quietTimer.setTimerType(Qt::PreciseTimer);
  connect(&m_quietTimer, &QTimer::timeout, this, &RtuBus::onQuietTimer);
}

std::chrono::microseconds RtuBus::silentInterval() const {
  return link::silentInterval(m_port.baudRate());
}

std::chrono::microseconds RtuBus::settleTime() const {
  return std::max<std::chrono::microseconds>(m_responseWait / kSettleShareOfResponseWait,
                                             silentInterval());
}

void RtuBus::onBytesAvailable() {
  handleBytes(m_port.readAll());
}

void RtuBus::handleBytes(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return;
  }
  m_bytesReceived += static_cast<std::uint64_t>(bytes.size());
  m_line.noteArrival();
  actOn(receiveBytes(m_state, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()))));
}

void RtuBus::updateWakeThreshold() {
  m_port.setWakeThreshold(bytesAwaited(m_state));
}

void RtuBus::onQuietTimer() {
  // Bytes may be waiting whose bytes-available event has not run yet: they break the
  // silence.
  const QByteArray pending = m_port.readAll();
  if (!pending.isEmpty()) {
    handleBytes(pending);
    return;
  }
  const auto quiet = m_line.quietFor(false);
  if (quiet < silentInterval()) {
    m_quietTimer.start(std::chrono::ceil<std::chrono::milliseconds>(silentInterval() - quiet));
    return;
  }
  actOn(lineWentQuiet(m_state));
}

void RtuBus::actOn(const ReceiveReport& report) {
  if (report.waitForQuiet) {
    m_quietTimer.start(std::chrono::ceil<std::chrono::milliseconds>(silentInterval()));
  }
  if (report.flushPort) {
    m_port.flushInput();
    m_port.flushOutput();
  }
  if (report.errorLimitReached) {
    Q_EMIT errorLimitSeen();
  }
  if (report.signalCompletion) {
    m_lastOutcome = report.outcome;
    m_completion.wake();
  } else if (report.outcome == ReplyOutcome::NotForThisRequest ||
             report.outcome == ReplyOutcome::UnknownFunctionDiscarded ||
             report.outcome == ReplyOutcome::Overflow) {
    m_unansweredOutcome = report.outcome;
  }
  // Whatever the step did, the port learns how many bytes it now awaits.
  updateWakeThreshold();
}

bool RtuBus::sendRequest(std::span<const std::uint8_t> frame) {
  const std::size_t length = std::min(frame.size(), m_state.request.size());
  std::copy_n(frame.begin(), length, m_state.request.begin());
  m_state.requestLength = length;
  m_state.requestOutstanding = true;
  m_state.collected.clear();
  m_completion.reset();
  m_lastOutcome = ReplyOutcome::Incomplete;
  m_unansweredOutcome = ReplyOutcome::Incomplete;
  // The reply wakes the bus when enough of it is in, not at every byte.
  updateWakeThreshold();
  m_port.expectAnswer(answerLength(frame.first(length)));
  return m_port.send(frame.first(length));
}

BusError RtuBus::timeoutError() const {
  if (!m_state.collected.empty() || m_unansweredOutcome == ReplyOutcome::Overflow) {
    return BusError{BusErrorKind::WrongLength};
  }
  if (m_unansweredOutcome == ReplyOutcome::NotForThisRequest ||
      m_unansweredOutcome == ReplyOutcome::UnknownFunctionDiscarded) {
    return BusError{BusErrorKind::NotForThisRequest};
  }
  return BusError{BusErrorKind::Timeout};
}

QCoro::Task<> RtuBus::waitForQuietLine() {
  QPointer<RtuBus> self(this);
  while (self && (m_settling || m_state.discardingUntilQuiet)) {
    co_await sleepUntilQuiet(this, m_line, m_settling,
                             m_settling ? settleTime() : silentInterval());
    if (!self) {
      co_return;
    }
    const QByteArray pending = m_port.readAll();
    if (!pending.isEmpty()) {
      handleBytes(pending);  // arrived just now: the line is not quiet yet
      continue;
    }
    m_settling = false;
    m_quietTimer.stop();
    actOn(lineWentQuiet(m_state));
    m_state.collected.clear();
  }
}

QCoro::Task<RtuBus::WaitEnd> RtuBus::sendAndAwait(std::vector<std::uint8_t> frame) {
  QPointer<RtuBus> self(this);
  // Whatever waits in the port arrived while nothing was asked.
  handleBytes(m_port.readAll());
  if (m_settling || m_state.discardingUntilQuiet) {
    co_await waitForQuietLine();
    if (!self) {
      co_return WaitEnd::NotSent;
    }
  }
  if (!sendRequest(frame)) {
    co_return WaitEnd::NotSent;
  }
  // A network between us and the line adds its round trip to the wait.
  bool woken = co_await m_completion.wait(m_responseWait + m_port.addedWait());
  if (self && !woken && m_state.holdingReply) {
    // The reply came in time and waits only for the line to go quiet behind it.
    woken = co_await m_completion.wait(
        2 * std::chrono::ceil<std::chrono::milliseconds>(silentInterval()));
  }
  if (self && !woken) {
    // What the port held back below the wake threshold (a reply cut short, a stray
    // frame) came in time and tells what kind of timeout this is.
    handleBytes(m_port.readAll());
    // A late reply may still be on its way: the next request waits for a quiet line.
    m_settling = true;
    m_line.noteTimeout();
  }
  co_return woken ? WaitEnd::Replied : WaitEnd::TimedOut;
}

QCoro::Task<std::optional<BusError>> RtuBus::proveInStep() {
  QPointer<RtuBus> self(this);
  BusError failure{BusErrorKind::Timeout};
  for (int attempt = 0; attempt < kLineSyncAttempts; ++attempt) {
    if (attempt > 0) {
      // Let what is still on its way end first, so that it does not run into the reply.
      m_settling = true;
    }
    const auto reply =
        co_await exchange(buildReadRequest(m_station, m_lineSync.firstRegister, m_lineSync.count));
    if (!self) {
      co_return BusError{BusErrorKind::PortClosed};
    }
    // Only a reply of the sync's own shape proves the step (the reply step takes a read
    // reply only with the byte count the request asked for); an exception could be a late
    // answer to an earlier read.
    if (reply) {
      m_inStep = true;
      co_return std::nullopt;
    }
    failure = reply.error();
    if (failure.kind == BusErrorKind::PortClosed || m_state.linkLost) {
      break;
    }
  }
  co_return failure;
}

QCoro::Task<BusResult<ReplyFrame>> RtuBus::transact(std::vector<std::uint8_t> frame) {
  QPointer<RtuBus> self(this);
  const std::uint8_t function = frame.size() > 1 ? frame[1] : 0;
  // Only a reply that echoes nothing of its request can pass for another's answer: the
  // reads. Writes and test commands (a stop frame above all) go out at once; their
  // replies echo what they answer and never pass for read data.
  const bool repliesWithData = function == kReadRegisters || function == kAlarmRead;
  if (lineSyncOn() && repliesWithData && !m_inStep) {
    if (const std::optional<BusError> failed = co_await proveInStep()) {
      co_return *failed;
    }
    if (!self) {
      co_return BusError{BusErrorKind::PortClosed};
    }
  }
  auto reply = co_await exchange(std::move(frame));
  if (!self) {
    co_return reply;
  }
  if (!reply && reply.error().kind != BusErrorKind::DriveException &&
      reply.error().kind != BusErrorKind::GatewayNoAnswer) {
    // Its answer may still come: the line is out of step.
    m_inStep = false;
  } else if (reply && function == kWriteRegister) {
    // The echo of a single write repeats the request whole, so it answers this write or
    // one just like it sent earlier; either way every request before that one has been
    // answered, and what may still come is a write's echo, never read data.
    m_inStep = true;
  }
  co_return reply;
}

QCoro::Task<BusResult<ReplyFrame>> RtuBus::exchange(std::vector<std::uint8_t> frame) {
  QPointer<RtuBus> self(this);
  m_state.stationQueryPending = false;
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
    updateWakeThreshold();
    co_return error;
  }
  if (m_lastOutcome == ReplyOutcome::BadCheck) {
    noteResponseArrived(m_state);
    co_return BusError{BusErrorKind::BadCheck};
  }
  const std::span<const std::uint8_t> reply(m_state.reply.data(), m_state.replyLength);
  if ((reply[1] & 0x80U) != 0) {
    const std::uint8_t code = exceptionCodeOf(reply);
    if (isGatewayNoAnswer(code)) {
      // The gateway speaks for a drive that did not answer: as silent as a timeout, so
      // three in a row lose the link as a pulled cable does, and never a refusal.
      noteNoAnswerBehindGateway(m_state);
      co_return BusError{BusErrorKind::GatewayNoAnswer, code};
    }
    noteResponseArrived(m_state);
    co_return BusError{BusErrorKind::DriveException, code};
  }
  noteResponseArrived(m_state);
  co_return ReplyFrame(reply.begin(), reply.end());
}

QCoro::Task<BusResult<std::vector<float>>> RtuBus::readRegisters(std::uint16_t first,
                                                                 std::uint16_t count) {
  if (lineSyncOn() && count == m_lineSync.count && count > 1) {
    QPointer<RtuBus> self(this);
    auto head = co_await readRegisters(first, static_cast<std::uint16_t>(count - 1));
    if (!self || !head) {
      co_return head;
    }
    const auto tail = co_await readRegisters(static_cast<std::uint16_t>(first + count - 1), 1);
    if (!tail) {
      co_return tail.error();
    }
    head->insert(head->end(), tail->begin(), tail->end());
    co_return head;
  }
  auto reply = co_await transact(buildReadRequest(m_station, first, count));
  if (!reply) {
    co_return reply.error();
  }
  co_return decodeRegisterValues(*reply);
}

QCoro::Task<BusResult<std::uint8_t>> RtuBus::queryStation(std::uint8_t queryByte) {
  QPointer<RtuBus> self(this);
  m_state.stationQueryPending = true;
  std::vector<std::uint8_t> query(1, queryByte);
  const WaitEnd end = co_await sendAndAwait(std::move(query));
  if (!self || end == WaitEnd::NotSent) {
    co_return BusError{BusErrorKind::PortClosed};
  }
  if (end == WaitEnd::TimedOut) {
    noteResponseTimeout(m_state);
    updateWakeThreshold();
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
  m_inStep = false;
  m_state.collected.clear();
  updateWakeThreshold();
  m_port.flushInput();
  m_port.flushOutput();
}

void RtuBus::clearLinkLoss() {
  m_state.timeouts = 0;
  m_state.linkLost = false;
}

}  // namespace tarvo::link
