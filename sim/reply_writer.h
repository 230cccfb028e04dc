#pragma once

#include <atomic>
#include <chrono>

#include "sim/fault_plan.h"
#include "sim/simulator_options.h"

// Sends the drive's replies down a file descriptor with the timing of its line: the
// fault rules' delay and gaps, and with realtime pacing the turnaround and the bytes at
// the baud rate. Shared by the pseudo-terminal drive and the network drive, each calling
// it from its serving thread without holding the exchange's lock.
namespace tarvo::sim {

// Where a reply goes: a descriptor, and whether it is a socket (written with send() and
// MSG_NOSIGNAL, so a client that went away is an error to handle and not a signal).
struct ReplyLine {
  int fd = -1;
  bool socket = false;
};

class ReplyWriter {
 public:
  // Every wait ends early once `stopping` is set; `stopping` outlives the writer.
  ReplyWriter(const SimulatorOptions& options, const std::atomic<bool>& stopping)
      : m_realtime(options.realtime),
        m_baud(options.baud),
        m_turnaroundMs(options.turnaroundMs),
        m_stopping(stopping) {}

  // A serial line's way (the pty, or a device server passing its bytes on): the shape's
  // delay (plus the turnaround with realtime pacing), then each chunk with the shape's gap
  // between, byte by byte every 10 bit times with realtime pacing. False when the line
  // failed on the way (the other end went away).
  bool send(const ReplyLine& line, const ReplyShape& shape) const;

  // A gateway's way: with realtime pacing the reply waits `serialBytes` byte times more
  // (its own serial line carrying request and reply) and each chunk leaves whole.
  bool sendWhole(const ReplyLine& line, const ReplyShape& shape, std::size_t serialBytes) const;

 private:
  bool sendChunks(const ReplyLine& line, const ReplyShape& shape,
                  std::chrono::steady_clock::duration extraWait, bool perByte) const;
  // Sleeps `length`, in short steps so a stop is not held up.
  void pause(std::chrono::steady_clock::duration length) const;
  bool writeAll(const ReplyLine& line, const std::uint8_t* bytes, std::size_t length) const;
  [[nodiscard]] std::chrono::duration<double> byteTime() const;

  bool m_realtime;
  int m_baud;
  int m_turnaroundMs;
  const std::atomic<bool>& m_stopping;
};

}  // namespace tarvo::sim
