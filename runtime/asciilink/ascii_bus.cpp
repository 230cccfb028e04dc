/*
 * Runs one request at a time over the serial port. exchange arms the awaited kind, sends the frame
 * and sleeps on a completion, which the receive handler wakes once receiveCharacters reports an
 * event. read, write and command wrap exchange with their own waits and turn a failed wait into
 * the link state's bookkeeping. After a timeout, the next exchange first waits for the line to
 * stay quiet and flushes input, so a late reply is not taken as the next answer.
 */
#include "runtime/asciilink/ascii_bus.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <vector>

#include "link/silent_interval.h"

namespace tarvo::asciilink {
namespace {

constexpr long long kSettlingCharacters = 36;  // two write requests of 18 bytes
constexpr long long kBitsPerCharacter = 11;

}  // namespace

// Rounds up to whole microseconds. At 9600 baud, 36 × 11 = 396 bits take 396 000 000 / 9600 = 41
// 250 µs; at 19200 baud they take 20 625 µs. A zero or negative baud counts as 1, so the division
// never fails.
std::chrono::microseconds settlingTime(int baud) {
  const long long safeBaud = std::max(baud, 1);
  const std::chrono::microseconds frames(
      (kSettlingCharacters * kBitsPerCharacter * 1'000'000LL + safeBaud - 1) / safeBaud);
  return std::max(frames, link::kUsbAdapterFloor);
}

AsciiBus::AsciiBus(link::SerialPort& port, QObject* parent) : QObject(parent), m_port(port) {
  connect(&m_port, &link::SerialPort::bytesAvailable, this, &AsciiBus::onBytesAvailable);
  connect(this, &AsciiBus::refusalLimitSeen, this, &AsciiBus::tooManyRefusals,
          Qt::QueuedConnection);
  connect(this, &AsciiBus::writeFailLimitSeen, this, &AsciiBus::tooManyWriteFails,
          Qt::QueuedConnection);
}

// The scaled part never drops below 1 ms. With scale 0.001 the 100 ms acknowledge wait becomes 1
// ms, not 0, before the port's added wait is put on top.
std::chrono::milliseconds AsciiBus::scaled(std::chrono::milliseconds wait) const {
  // A network between us and the line adds its round trip to every wait.
  return std::max(std::chrono::milliseconds(1),
                  std::chrono::milliseconds(
                      std::llround(static_cast<double>(wait.count()) * m_waitScale))) +
         m_port.addedWait();
}

void AsciiBus::onBytesAvailable() {
  const QByteArray bytes = m_port.readAll();
  if (bytes.isEmpty()) {
    return;
  }
  m_line.noteArrival();
  m_bytesReceived += static_cast<std::uint64_t>(bytes.size());
  if (m_completion.timedOut()) {
    m_state.awaited = Awaited::Nothing;  // a reply now is late: dropped, not taken
  }
  const CharacterReceiveReport report =
      receiveCharacters(m_state, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size())));
  for (int i = 0; i < report.acknowledgesToSend; ++i) {
    m_port.send(kAcknowledgeFrame);
  }
  if (report.refusedDuringWait) {
    m_refusedDuringWait = true;
  }
  // Emitted here, but these reach tooManyRefusals and tooManyWriteFails only through the queued
  // connections made in the constructor.
  if (report.tooManyRefusals) {
    Q_EMIT refusalLimitSeen();
  }
  if (report.tooManyWriteFails) {
    Q_EMIT writeFailLimitSeen();
  }
  // Only an event wakes the waiting exchange; bytes that complete nothing leave it waiting until
  // its time runs out.
  if (report.event != LinkEvent::None) {
    m_event = report.event;
    m_completion.wake();
  }
}

// The quiet time is scaled like every other wait. The bus may be destroyed while this sleeps, so
// the flag and the flush happen only if it still exists.
QCoro::Task<> AsciiBus::waitForQuietLine() {
  QPointer<AsciiBus> self(this);
  co_await link::sleepUntilQuiet(this, m_line, true,
                                 std::chrono::duration_cast<std::chrono::microseconds>(
                                     settlingTime(m_port.baudRate()) * m_waitScale));
  if (self) {
    m_settling = false;
    m_port.flushInput();
  }
}

QCoro::Task<link::BusResult<LinkEvent>> AsciiBus::exchange(std::span<const std::uint8_t> frame,
                                                           Awaited awaited,
                                                           std::chrono::milliseconds wait) {
  QPointer<AsciiBus> self(this);
  // The span is copied before the first suspension, because the buffer it views belongs to the
  // caller.
  const std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
  if (m_settling) {
    co_await waitForQuietLine();
    if (!self) {
      co_return link::BusError{link::BusErrorKind::PortClosed};
    }
  }
  // All of this is armed before sending, so a reply that arrives as soon as the frame is out is
  // matched to this request.
  m_state.awaited = awaited;
  m_event = LinkEvent::None;
  m_refusedDuringWait = false;
  m_completion.reset();
  if (!m_port.send(bytes)) {
    m_state.awaited = Awaited::Nothing;
    co_return link::BusError{link::BusErrorKind::PortClosed};
  }
  const bool woken = co_await m_completion.wait(scaled(wait));
  if (!self) {
    co_return link::BusError{link::BusErrorKind::PortClosed};
  }
  if (woken) {
    co_return m_event;
  }
  // No answer: the port is flushed and a late reply must not pass for the next answer.
  m_port.flushInput();
  m_port.flushOutput();
  m_settling = true;
  m_line.noteTimeout();
  // A refusal seen during a wait that got no answer is reported as a drive exception with the
  // refusal code, not as a plain timeout.
  if (m_refusedDuringWait) {
    m_state.awaited = Awaited::Nothing;
    co_return link::BusError{link::BusErrorKind::DriveException, kRefusalCode};
  }
  co_return link::BusError{link::BusErrorKind::Timeout};
}

QCoro::Task<link::BusAck> AsciiBus::checkLink() {
  return command(std::vector<std::uint8_t>(kLinkCheckFrame.begin(), kLinkCheckFrame.end()));
}

// Any failure clears the awaited kind, so a late acknowledge is not counted; if the bus is gone,
// its state is left untouched.
QCoro::Task<link::BusAck> AsciiBus::command(std::vector<std::uint8_t> frame) {
  QPointer<AsciiBus> self(this);
  const auto answer = co_await exchange(frame, Awaited::Acknowledge, kAcknowledgeWait);
  if (self && !answer) {
    m_state.awaited = Awaited::Nothing;
  }
  if (!answer) {
    co_return answer.error();
  }
  co_return link::Acknowledged{};
}

QCoro::Task<link::BusResult<std::string>> AsciiBus::read(AsciiAddress address) {
  QPointer<AsciiBus> self(this);
  m_state.outstanding = address;
  const AsciiRequest request = buildReadRequest(address);
  const auto answer = co_await exchange(request.frame(), Awaited::Read, kReadWait);
  if (!self) {
    co_return link::BusError{link::BusErrorKind::PortClosed};
  }
  if (!answer) {
    // A read wait that ran out counts as a miss whatever came meanwhile (refusals, bad
    // frames): only a data reply keeps the link alive.
    if (answer.error().kind != link::BusErrorKind::PortClosed) {
      noteReadTimeout(m_state);
    } else {
      m_state.awaited = Awaited::Nothing;
    }
    co_return answer.error();
  }
  // The text comes from the link state that the receive handler filled, not from the returned
  // event.
  co_return m_state.replyText;
}

QCoro::Task<link::BusResult<bool>> AsciiBus::write(AsciiRequest request) {
  QPointer<AsciiBus> self(this);
  const auto answer = co_await exchange(request.frame(), Awaited::Write, kWriteWait);
  if (!self) {
    co_return link::BusError{link::BusErrorKind::PortClosed};
  }
  if (!answer) {
    // Only a timeout goes into the write-timeout bookkeeping; a closed port or a refusal just
    // stops awaiting.
    if (answer.error().kind == link::BusErrorKind::Timeout) {
      noteWriteTimeout(m_state);
    } else {
      m_state.awaited = Awaited::Nothing;
    }
    co_return answer.error();
  }
  // Recomputed on every answered write: the flag is set only while writeFails is above
  // kWriteFailLimit.
  m_state.writeFailFlag = m_state.writeFails > kWriteFailLimit;
  // Any answer other than WriteAccepted gives false, not an error.
  co_return *answer == LinkEvent::WriteAccepted;
}

// The miss count is reset as well, so the link is lost again only after a fresh run of unanswered
// reads.
void AsciiBus::clearLinkLoss() {
  m_state.linkLost = false;
  m_state.readMisses = 0;
}

void AsciiBus::clearLink() {
  // A fresh cutter drops any partly collected frame before the port is flushed in both directions.
  m_state.cutter = FrameCutter{};
  m_port.flushInput();
  m_port.flushOutput();
}

}  // namespace tarvo::asciilink
