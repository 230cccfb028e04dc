/*
 * Paces a drive's reply onto a descriptor. send() and sendWhole() both go through sendChunks(),
 * which first waits the shape's delay (plus the turnaround, and for sendWhole the serial time,
 * under realtime pacing). It then writes each chunk through writeAll(), either whole or byte by
 * byte on a schedule taken from byteTime(). Every wait goes through pause() or a short poll, so
 * once the stopping flag is set sending ends early without reporting a failure.
 */
#include "sim/reply_writer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 20;

}  // namespace

bool ReplyWriter::send(const ReplyLine& line, const ReplyShape& shape) const {
  // Zero extra wait, with per-byte pacing asked for; when realtime pacing is off, sendChunks still
  // writes each chunk whole.
  return sendChunks(line, shape, Clock::duration::zero(), true);
}

bool ReplyWriter::sendWhole(const ReplyLine& line, const ReplyShape& shape,
                            std::size_t serialBytes) const {
  // Example: at 9600 baud a byte takes about 1.04 ms, so 16 serialBytes add about 16.7 ms before
  // the first chunk.
  const auto serialTime = m_realtime ? std::chrono::duration_cast<Clock::duration>(
                                           byteTime() * static_cast<double>(serialBytes))
                                     : Clock::duration::zero();
  return sendChunks(line, shape, serialTime, false);
}

bool ReplyWriter::sendChunks(const ReplyLine& line, const ReplyShape& shape,
                             Clock::duration extraWait, bool perByte) const {
  pause(std::chrono::milliseconds(shape.delayMs + (m_realtime ? m_turnaroundMs : 0)) + extraWait);
  bool ok = true;
  for (std::size_t i = 0; i < shape.chunks.size() && !m_stopping; ++i) {
    if (i > 0) {
      pause(std::chrono::milliseconds(shape.gapMs));
    }
    const auto& chunk = shape.chunks[i];
    if (!m_realtime || !perByte) {
      // writeAll runs before `&& ok` is evaluated, so a failed chunk does not stop later chunks
      // from being written; ok only remembers that one failed.
      ok = writeAll(line, chunk.data(), chunk.size()) && ok;
      continue;
    }
    // One byte every 10 bit times, scheduled from the first so errors do not add up.
    const auto start = Clock::now();
    for (std::size_t b = 0; b < chunk.size(); ++b) {
      // Byte b is due (b+1) byte times after start, so at 9600 baud the third byte leaves about
      // 3.1 ms in, however late the earlier wake-ups were.
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                byteTime() * static_cast<double>(b + 1)));
      ok = writeAll(line, &chunk[b], 1) && ok;
    }
  }
  return ok;
}

void ReplyWriter::pause(Clock::duration length) const {
  const auto until = Clock::now() + length;
  // Steps of at most 10 ms bound how long a stop waits; a zero or negative length returns at once.
  while (!m_stopping && Clock::now() < until) {
    std::this_thread::sleep_for(
        std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(10)));
  }
}

bool ReplyWriter::writeAll(const ReplyLine& line, const std::uint8_t* bytes,
                           std::size_t length) const {
  while (length > 0 && !m_stopping) {
    const ssize_t written = line.socket ? ::send(line.fd, bytes, length, MSG_NOSIGNAL)
                                        : ::write(line.fd, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
      continue;
    }
    // A zero write, EAGAIN or EINTR is retried after the poll below; any other error, such as
    // EPIPE from a socket whose client left, fails the write.
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    }
    pollfd watched{line.fd, POLLOUT, 0};
    // The poll result is not looked at: the loop simply tries the write again.
    poll(&watched, 1, kPollMs);
  }
  return true;
}

std::chrono::duration<double> ReplyWriter::byteTime() const {
  // Ten bit times per byte, in seconds: 9600 baud gives about 1.04 ms.
  return std::chrono::duration<double>(10.0 / m_baud);
}

}  // namespace tarvo::sim
