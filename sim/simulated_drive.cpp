#include "sim/simulated_drive.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <vector>

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 20;

}  // namespace

SimulatedDrive::SimulatedDrive(SimulatorOptions options)
    : DriveAccess(options.model),
      m_options(std::move(options)),
      m_exchange(std::make_unique<DriveExchange>(m_options)) {
  m_thread = std::thread([this] { serve(); });
}

SimulatedDrive::~SimulatedDrive() {
  stop();
}

void SimulatedDrive::stop() {
  m_stopping = true;
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void SimulatedDrive::withExchange(const std::function<void(DriveExchange&)>& action) const {
  const std::lock_guard lock(m_mutex);
  action(*m_exchange);
}

void SimulatedDrive::serve() {
  std::vector<std::uint8_t> buffer(512);
  while (!m_stopping) {
    pollfd watched{m_terminal.masterFd(), POLLIN, 0};
    const int ready = poll(&watched, 1, kPollMs);
    if (ready <= 0 || (watched.revents & POLLIN) == 0) {
      continue;
    }
    const ssize_t count = read(m_terminal.masterFd(), buffer.data(), buffer.size());
    for (ssize_t i = 0; i < count && !m_stopping; ++i) {
      std::optional<ReplyShape> shape;
      {
        const std::lock_guard lock(m_mutex);
        shape = m_exchange->take(buffer[static_cast<std::size_t>(i)], Clock::now());
      }
      // The reply leaves without the lock, so tests can look at the drive meanwhile.
      if (shape && shape->send) {
        send(*shape);
      }
    }
  }
}

void SimulatedDrive::send(const ReplyShape& shape) {
  auto pause = [this](int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!m_stopping && Clock::now() < until) {
      std::this_thread::sleep_for(
          std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(10)));
    }
  };
  pause(shape.delayMs + (m_options.realtime ? m_options.turnaroundMs : 0));
  for (std::size_t i = 0; i < shape.chunks.size() && !m_stopping; ++i) {
    if (i > 0) {
      pause(shape.gapMs);
    }
    const auto& chunk = shape.chunks[i];
    if (!m_options.realtime) {
      writeAll(chunk.data(), chunk.size());
      continue;
    }
    // One byte every 10 bit times, scheduled from the first so errors do not add up.
    const auto byteTime = std::chrono::duration<double>(10.0 / m_options.baud);
    const auto start = Clock::now();
    for (std::size_t b = 0; b < chunk.size(); ++b) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                byteTime * static_cast<double>(b + 1)));
      writeAll(&chunk[b], 1);
    }
  }
}

void SimulatedDrive::writeAll(const std::uint8_t* bytes, std::size_t length) {
  while (length > 0 && !m_stopping) {
    const ssize_t written = write(m_terminal.masterFd(), bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    }
    pollfd watched{m_terminal.masterFd(), POLLOUT, 0};
    poll(&watched, 1, kPollMs);
  }
}

}  // namespace tarvo::sim
