#pragma once

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "asciilink/link_events.h"
#include "link/bus_error.h"
#include "runtime/link/completion.h"
#include "runtime/link/line_quiet.h"
#include "runtime/link/serial_port.h"

// The character link of KV-100 at run time: the port, the one request in flight and
// its wait. A step sends its frame and waits for the frame that answers it, with the
// link's own wait per kind (acknowledge 100 ms, read 500 ms, write 2000 ms); the
// bookkeeping (counters, flags, acknowledge frames) stays in here.
namespace tarvo::asciilink {

inline constexpr std::chrono::milliseconds kAcknowledgeWait{100};
inline constexpr std::chrono::milliseconds kReadWait{500};
inline constexpr std::chrono::milliseconds kWriteWait{2000};

// A reply carries no echo of its request, so after a timeout the next request waits
// until the line has been quiet for about two frame times (18 characters of 11 bits
// each) at the port's baud rate, never less than the silent interval of USB adapters.
[[nodiscard]] std::chrono::microseconds settlingTime(int baud);

class AsciiBus : public QObject {
  Q_OBJECT

 public:
  explicit AsciiBus(link::SerialPort& port, QObject* parent = nullptr);

  [[nodiscard]] link::SerialPort& port() { return m_port; }
  [[nodiscard]] bool portOpen() const { return m_port.isOpen(); }

  // Tests shorten the waits together with the simulated drive's delays: every wait is
  // the link's own wait times `scale`.
  void setWaitScale(double scale) { m_waitScale = scale; }

  // The link check: true when the drive acknowledged it within its wait.
  QCoro::Task<link::BusAck> checkLink();
  // Reads the item at `address`: its reply text (the characters before the end byte).
  // A refusal or a bad frame during the wait makes the error DriveException.
  QCoro::Task<link::BusResult<std::string>> read(AsciiAddress address);
  // Sends a built write request: true when the drive took the value ("0"), false when
  // it refused it ("2"). Requests that the drive answers like a write (the alarm
  // history reset) go this way too.
  QCoro::Task<link::BusResult<bool>> write(AsciiRequest request);
  // Sends a command frame (test commands, the alarm reset) and waits for the drive's
  // acknowledge, as long as the link check waits.
  QCoro::Task<link::BusAck> command(std::vector<std::uint8_t> frame);

  // Bytes received so far, whatever became of them; a frame is half received.
  [[nodiscard]] std::uint64_t bytesReceived() const { return m_bytesReceived; }
  [[nodiscard]] bool collectingFrame() const { return m_state.cutter.frameLength() > 0; }

  // More than three reads in a row went unanswered; cleared when that has been dealt with.
  [[nodiscard]] bool linkLost() const { return m_state.linkLost; }
  void markLinkLost() { m_state.linkLost = true; }
  void clearLinkLoss();
  [[nodiscard]] bool writeFailFlag() const { return m_state.writeFailFlag; }
  [[nodiscard]] const CharacterLinkState& state() const { return m_state; }

  // Drops a partial frame and whatever the port holds in either direction.
  void clearLink();

 Q_SIGNALS:
  // Queued, so the message is never shown inside the port's readyRead handler.
  void tooManyRefusals();
  void tooManyWriteFails();
  // Emitted from the receive handler; connected queued to the two above.
  void refusalLimitSeen();
  void writeFailLimitSeen();

 private:
  void onBytesAvailable();
  // Sends `frame` as the request awaited as `awaited`, and waits for its event.
  QCoro::Task<link::BusResult<LinkEvent>> exchange(std::span<const std::uint8_t> frame,
                                                   Awaited awaited, std::chrono::milliseconds wait);
  QCoro::Task<> waitForQuietLine();
  [[nodiscard]] std::chrono::milliseconds scaled(std::chrono::milliseconds wait) const;

  link::SerialPort& m_port;
  link::Completion m_completion;
  CharacterLinkState m_state;
  LinkEvent m_event = LinkEvent::None;
  bool m_refusedDuringWait = false;
  double m_waitScale = 1.0;
  std::uint64_t m_bytesReceived = 0;
  bool m_settling = false;  // the last request timed out: the next one waits for quiet
  link::LineQuiet m_line;
};

}  // namespace tarvo::asciilink
