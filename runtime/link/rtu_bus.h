#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/bus_error.h"
#include "link/model_registers.h"
#include "link/reply_step.h"
#include "link/transaction_state.h"
#include "runtime/link/completion.h"
#include "runtime/link/line_quiet.h"
#include "runtime/link/response_wait.h"
#include "runtime/link/serial_port.h"

// The register-protocol bus of one loader: the port, the one transaction in flight and
// the completion event. Exactly one transaction is in flight at a time. A step sends
// its frame and returns the reply it got, or why it got none; the bookkeeping of the
// transaction stays in here.
namespace tarvo::link {

// After a timeout the next request waits until the line has been quiet for a tenth of
// the response wait (100 ms for real drives) or the silent interval, whichever is
// longer, so a late reply already on its way ends before the next request goes out.
inline constexpr int kSettleShareOfResponseWait = 10;

// How often a line that is not in step is asked to prove it before the request fails.
inline constexpr int kLineSyncAttempts = 3;

// A complete reply with a good check that answers the request (not an exception).
using ReplyFrame = std::vector<std::uint8_t>;

class RtuBus : public QObject {
  Q_OBJECT

 public:
  explicit RtuBus(SerialPort& port, QObject* parent = nullptr);

  [[nodiscard]] SerialPort& port() { return m_port; }
  [[nodiscard]] bool portOpen() const { return m_port.isOpen(); }

  // The station every request goes to.
  [[nodiscard]] std::uint8_t station() const { return m_station; }
  void setStation(std::uint8_t station) { m_station = station; }

  // The response wait; tests shorten it together with the simulated drive's delays.
  void setResponseWait(std::chrono::milliseconds wait) { m_responseWait = wait; }
  [[nodiscard]] std::chrono::milliseconds responseWait() const { return m_responseWait; }
  // How long the line must be quiet after a timeout before the next request.
  [[nodiscard]] std::chrono::microseconds settleTime() const;
  // The gap that ends a frame at the port's baud rate (see silent_interval.h).
  [[nodiscard]] std::chrono::microseconds silentInterval() const;

  // The line discipline. A reply to a read echoes no register, so a late reply to an
  // earlier read of the same length (from this program or from one that ran before it
  // on the same line) would pass for the answer to a new read. With a sync read set, the
  // bus therefore takes no reply as data until the line has proved it is in step: before
  // its first read, and again after any request that got no good answer (a timeout, a
  // bad check, a reply of the wrong shape), it sends the sync read until a reply of the
  // sync's own shape comes. No other request of the bus can produce that reply (reads of
  // the sync's count are split, see readRegisters), and a drive answers in order, so by
  // then every earlier request has had its answer: what follows answers what follows.
  // Writes and commands need no proof (their replies echo them) and go out at once; a
  // single write's echo proves the step as well.
  void setLineSync(LineSyncRead sync) { m_lineSync = sync; }
  // Off for a probe of many stations (a scan): a reply echoes its station, each station
  // is asked once, and only whether it answers counts.
  void setLineSyncUsed(bool used) { m_lineSyncUsed = used; }
  // The line has proved it is in step since the last failure or clearLink().
  [[nodiscard]] bool inStep() const { return m_inStep; }

  // Sends `frame` and waits for the reply, after proving the line in step when it is not
  // (see setLineSync). When the line is not in step (a timeout, an error step, bytes that
  // answered nothing) the request also first waits for a quiet line, so the tail of an
  // old frame cannot pass for this request's answer. An exception reply comes back as
  // DriveException.
  QCoro::Task<BusResult<ReplyFrame>> transact(std::vector<std::uint8_t> frame);
  // Function 3: the decoded values of `count` registers from `first`. A read of the sync
  // read's count goes out as two reads, so that its reply cannot be the sync's.
  QCoro::Task<BusResult<std::vector<float>>> readRegisters(std::uint16_t first,
                                                           std::uint16_t count);
  // The one-byte station query: the address the one drive on the line answers with.
  QCoro::Task<BusResult<std::uint8_t>> queryStation(std::uint8_t queryByte);

  // Drops a partial reply and whatever the port holds in either direction; the line must
  // prove it is in step again (a new connection).
  void clearLink();

  // Three timeouts in a row (or a link watch) declared the link lost; a reply clears it.
  [[nodiscard]] bool linkLost() const { return m_state.linkLost; }
  void markLinkLost() { m_state.linkLost = true; }
  // The lost link has been dealt with: the count starts again.
  void clearLinkLoss();

  // Bytes received so far, counted before the reply logic sees them: tells a link watch
  // whether the drive answered at all, whatever became of the bytes.
  [[nodiscard]] std::uint64_t bytesReceived() const { return m_bytesReceived; }
  // Part of a reply has arrived and more is expected.
  [[nodiscard]] bool collectingReply() const { return !m_state.collected.empty(); }

 Q_SIGNALS:
  // More than six bad replies in a row: the owner reports it and goes off-line. Queued,
  // so the report never runs inside the serial port's readyRead handler.
  void errorLimitReached();
  void errorLimitSeen();

 private:
  void onBytesAvailable();
  // Runs the receive step over `bytes` and acts on its report.
  void handleBytes(const QByteArray& bytes);
  // Tells the port how many bytes the receive step awaits before it can act.
  void updateWakeThreshold();
  // Acts on what the receive step or the quiet line reported.
  void actOn(const ReceiveReport& report);
  // The quiet timer ran out: if nothing arrived meanwhile, the line went quiet.
  void onQuietTimer();
  // Puts `frame` on the line as the request the next reply must answer.
  bool sendRequest(std::span<const std::uint8_t> frame);
  enum class WaitEnd : std::uint8_t { NotSent, Replied, TimedOut };
  // Sends `frame` and waits for its reply or the response wait's end. The caller checks
  // that the bus still exists before looking at the result.
  QCoro::Task<WaitEnd> sendAndAwait(std::vector<std::uint8_t> frame);
  // Before a request on a line that is not in step: waits until nothing has arrived for
  // the silent interval (settleTime() after a timeout), then drops what did arrive.
  QCoro::Task<> waitForQuietLine();
  // One request and its reply, without the line discipline.
  QCoro::Task<BusResult<ReplyFrame>> exchange(std::vector<std::uint8_t> frame);
  // Sends the sync read until it is answered in step: none when it was, else the last
  // failure (its timeouts count towards a lost link like any other).
  QCoro::Task<std::optional<BusError>> proveInStep();
  [[nodiscard]] bool lineSyncOn() const { return m_lineSyncUsed && m_lineSync.count != 0; }
  // Why a wait ran out: what, if anything, arrived in the meantime.
  [[nodiscard]] BusError timeoutError() const;

  TransactionState m_state;
  SerialPort& m_port;
  Completion m_completion;
  QTimer m_quietTimer;
  std::uint8_t m_station = 0;
  std::chrono::milliseconds m_responseWait = kResponseWait;
  ReplyOutcome m_lastOutcome = ReplyOutcome::Incomplete;
  // Frames that came during the wait but did not end it (another request's reply, an
  // unknown function, an overflow): they explain a timeout.
  ReplyOutcome m_unansweredOutcome = ReplyOutcome::Incomplete;
  std::uint64_t m_bytesReceived = 0;
  LineQuiet m_line;
  bool m_settling = false;  // the last request timed out: the next one waits for quiet
  LineSyncRead m_lineSync;
  bool m_lineSyncUsed = true;
  bool m_inStep = false;
};

}  // namespace tarvo::link
