/*
 * Runs the pseudo-terminal drive. Construction starts a thread in serve() that polls the master
 * side and hands each received byte to the DriveLine under the shared lock. Any reply is then
 * written through the ReplyWriter once the lock is released. stop() sets the flag every wait
 * checks and joins the thread, and the destructor calls stop(), so the thread ends before any
 * member is destroyed.
 */
#include "sim/simulated_drive.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <vector>

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 20;

}  // namespace

SimulatedDrive::SimulatedDrive(SimulatorOptions options)
    : SimulatedDrive(options, {LineDrive{options.model, options.station}}) {}

SimulatedDrive::SimulatedDrive(SimulatorOptions options, const std::vector<LineDrive>& drives)
    : SharedDriveLine(options, drives), m_options(std::move(options)) {
  // The thread starts in the constructor body, after the terminal and the writer it uses are
  // constructed.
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

void SimulatedDrive::serve() {
  std::vector<std::uint8_t> buffer(512);
  while (!m_stopping) {
    pollfd watched{m_terminal.masterFd(), POLLIN, 0};
    const int ready = poll(&watched, 1, kPollMs);
    // A timeout, an error or a wake-up without input loops back to check m_stopping again, at
    // least every 20 ms.
    if (ready <= 0 || (watched.revents & POLLIN) == 0) {
      continue;
    }
    // A failed read returns -1, so the loop below runs zero times.
    const ssize_t count = read(m_terminal.masterFd(), buffer.data(), buffer.size());
    // Bytes go in one at a time because any of them may complete a frame; a stop leaves the rest
    // of the read unprocessed.
    for (ssize_t i = 0; i < count && !m_stopping; ++i) {
      const std::uint8_t byte = buffer[static_cast<std::size_t>(i)];
      const std::optional<ReplyShape> shape =
          withLine([byte](DriveLine& line) { return line.take(byte, Clock::now()); });
      // The reply leaves without the lock, so tests can look at the drives meanwhile.
      if (shape && shape->send) {
        m_writer.send(ReplyLine{m_terminal.masterFd(), false}, *shape);
      }
    }
  }
}

}  // namespace tarvo::sim
