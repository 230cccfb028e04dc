/*
 * Opens a serial device raw and non-blocking, writes whole blocks and reads with poll under a
 * deadline, throwing std::system_error with errno for failures other than EAGAIN and EINTR.
 * readSome is the one reader that receive, listen and both exchanges build on. exchangeRtu loads
 * the request into the caller's TransactionState and each round feeds only newly arrived bytes to
 * link::receiveBytes; exchangeAscii feeds bytes one at a time to a fresh FrameCutter.
 */
#include "pty_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tarvo::test {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int millisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

PtyClient::PtyClient(const std::string& devicePath) {
  // Non-blocking, so read and write return EAGAIN instead of waiting; all waiting happens in poll.
  m_fd = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) {
    fail("open device");
  }
  termios settings{};
  if (tcgetattr(m_fd, &settings) != 0) {
    close(m_fd);
    fail("tcgetattr");
  }
  // Raw mode turns off echo, line editing and byte translation, so binary frames pass unchanged.
  cfmakeraw(&settings);
  if (tcsetattr(m_fd, TCSANOW, &settings) != 0) {
    close(m_fd);
    fail("tcsetattr");
  }
}

PtyClient::~PtyClient() {
  if (m_fd >= 0) {
    close(m_fd);
  }
}

void PtyClient::send(std::span<const std::uint8_t> bytes) {
  std::size_t sent = 0;
  // Partial writes are resumed; with no room it waits up to 100 ms per round and tries again, with
  // no deadline.
  while (sent < bytes.size()) {
    const ssize_t written = write(m_fd, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      fail("write device");
    }
    pollfd watched{m_fd, POLLOUT, 0};
    poll(&watched, 1, 100);
  }
}

bool PtyClient::readSome(std::vector<std::uint8_t>& out, Deadline deadline) {
  for (;;) {
    pollfd watched{m_fd, POLLIN, 0};
    const int ready = poll(&watched, 1, millisecondsUntil(deadline));
    // An interrupted poll is retried with the time left recomputed.
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      return false;
    }
    std::uint8_t buffer[256];
    // One read of up to 256 bytes; it returns after the first read that brings data, so callers
    // loop.
    const ssize_t count = read(m_fd, buffer, sizeof buffer);
    if (count > 0) {
      out.insert(out.end(), buffer, buffer + count);
      return true;
    }
    if (count == 0) {
      return false;  // the other end hung up: nothing more will come
    }
    // Readiness without data (EAGAIN) goes round again until the deadline.
    if (errno != EAGAIN && errno != EINTR) {
      fail("read device");
    }
    if (Clock::now() >= deadline) {
      return false;
    }
  }
}

std::vector<std::uint8_t> PtyClient::receive(std::size_t count, Deadline deadline) {
  std::vector<std::uint8_t> bytes;
  // A read may bring more than asked, so the result can hold more than `count`, or fewer at the
  // deadline.
  while (bytes.size() < count && readSome(bytes, deadline)) {
  }
  return bytes;
}

std::vector<std::uint8_t> PtyClient::listen(std::chrono::milliseconds window) {
  std::vector<std::uint8_t> bytes;
  const Deadline deadline = deadlineIn(window);
  // Stops only at the deadline or a hang-up, so the call always takes about the whole window.
  while (readSome(bytes, deadline)) {
  }
  return bytes;
}

RtuExchange PtyClient::exchangeRtu(link::TransactionState& state,
                                   std::span<const std::uint8_t> frame, Deadline deadline) {
  if (frame.size() > state.request.size()) {
    throw std::length_error("request frame longer than the loader's request buffer");
  }
  std::copy(frame.begin(), frame.end(), state.request.begin());
  state.requestLength = frame.size();
  state.requestOutstanding = true;
  // A new transaction starts on a quiet line with an empty reply buffer, as the loader's
  // bus waits for one before it sends.
  link::lineWentQuiet(state);
  state.collected.clear();
  send(frame);
  RtuExchange exchange;
  std::size_t fed = 0;
  while (readSome(exchange.received, deadline)) {
    // `fed` marks how many bytes receiveBytes has seen: after 3 bytes then 5 more, the second
    // round feeds bytes 3 to 7.
    const auto chunk = std::span<const std::uint8_t>(exchange.received).subspan(fed);
    fed = exchange.received.size();
    const link::ReceiveReport report = link::receiveBytes(state, chunk);
    if (report.outcome != link::ReplyOutcome::Incomplete) {
      exchange.outcome = report.outcome;
      break;
    }
  }
  return exchange;
}

AsciiExchange PtyClient::exchangeAscii(std::span<const std::uint8_t> request,
                                       const asciilink::AsciiAddress& outstanding,
                                       Deadline deadline) {
  send(request);
  AsciiExchange exchange;
  asciilink::FrameCutter cutter;
  std::size_t fed = 0;
  while (exchange.frame.kind == asciilink::FrameKind::None &&
         readSome(exchange.received, deadline)) {
    // `fed` carries across rounds; bytes after the completing one stay in `received` unfed.
    for (; fed < exchange.received.size(); ++fed) {
      exchange.frame = cutter.feed(exchange.received[fed], outstanding);
      if (exchange.frame.kind != asciilink::FrameKind::None) {
        ++fed;
        break;
      }
    }
  }
  return exchange;
}

}  // namespace tarvo::test
