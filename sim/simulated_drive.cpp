#include "sim/simulated_drive.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "sim/ascii_responder.h"
#include "sim/rtu_request_cutter.h"
#include "sim/rtu_responder.h"

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

// A partial request older than this is noise: a loader sends each frame in one go.
constexpr auto kFrameGap = std::chrono::milliseconds(100);
constexpr int kPollMs = 20;
constexpr std::size_t kRequestLogLimit = 1000;

std::string hexText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  char digits[4];
  for (const std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", b);
    text += digits;
  }
  if (!text.empty()) {
    text.pop_back();
  }
  return text;
}

}  // namespace

SimulatedDrive::SimulatedDrive(SimulatorOptions options)
    : m_options(std::move(options)),
      m_drive(m_options.model, m_options.station),
      m_faults(m_options.seed),
      m_lastByte(Clock::now()),
      m_lastAdvance(Clock::now()) {
  for (const FaultRule& rule : m_options.faults) {
    m_faults.add(rule);
  }
  if (models::usesCharacterLink(m_options.model)) {
    m_asciiCutter = std::make_unique<AsciiRequestCutter>();
  } else {
    m_rtuCutter =
        std::make_unique<RtuRequestCutter>(m_drive.profile().link.station.stationQueryByte);
  }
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
    if (ready > 0 && (watched.revents & POLLIN) != 0) {
      const ssize_t count = read(m_terminal.masterFd(), buffer.data(), buffer.size());
      for (ssize_t i = 0; i < count; ++i) {
        handleByte(buffer[static_cast<std::size_t>(i)]);
      }
      if (count > 0) {
        m_lastByte = Clock::now();
      }
    }
    const bool partial =
        m_rtuCutter ? m_rtuCutter->holdsPartialFrame() : m_asciiCutter->holdsPartialFrame();
    if (partial && Clock::now() - m_lastByte > kFrameGap) {
      if (m_rtuCutter) {
        m_rtuCutter->reset();
      } else {
        m_asciiCutter->reset();
      }
    }
  }
}

void SimulatedDrive::advanceClock() {
  const auto now = Clock::now();
  m_drive.advance(std::chrono::duration<double>(now - m_lastAdvance).count());
  m_lastAdvance = now;
}

void SimulatedDrive::handleByte(std::uint8_t byte) {
  if (m_rtuCutter) {
    const auto request = m_rtuCutter->feed(byte);
    if (!request) {
      return;
    }
    std::optional<std::vector<std::uint8_t>> reply;
    std::vector<std::uint8_t> exception;
    {
      const std::lock_guard lock(m_mutex);
      if (!request->checkOk) {
        ++m_badFrames;
      } else if (!request->stationQuery) {
        ++m_rtuCounts[request->bytes[1]];
      }
      advanceClock();
      const std::uint8_t station = m_drive.station();
      reply = respondRtu(m_drive, *request);
      if (request->bytes.size() >= 2) {
        exception = exceptionReply(station, request->bytes[1], kDeviceFailure);
      }
    }
    answer(request->bytes, std::move(reply), exception);
    return;
  }
  const auto request = m_asciiCutter->feed(byte);
  if (!request) {
    return;
  }
  std::optional<std::vector<std::uint8_t>> reply;
  std::vector<std::uint8_t> bytes = asciiFrame(request->body);
  {
    const std::lock_guard lock(m_mutex);
    if (!request->checkOk) {
      ++m_badFrames;
    } else {
      ++m_asciiCounts[request->body.substr(0, 2)];
    }
    advanceClock();
    reply = respondAscii(m_drive, *request);
  }
  const std::vector<std::uint8_t> refusal(asciilink::kRefuseFrame.begin(),
                                          asciilink::kRefuseFrame.end());
  answer(bytes, std::move(reply), refusal);
}

void SimulatedDrive::answer(const std::vector<std::uint8_t>& request,
                            std::optional<std::vector<std::uint8_t>> reply,
                            const std::vector<std::uint8_t>& exception) {
  ReplyShape shape;
  {
    const std::lock_guard lock(m_mutex);
    if (m_requests.size() >= kRequestLogLimit) {
      m_requests.erase(m_requests.begin());
    }
    m_requests.push_back(request);
    if (!reply) {
      if (m_options.log) {
        m_options.log("<- " + hexText(request) + "  (no reply)");
      }
      return;
    }
    const std::vector<std::uint8_t> refusal(asciilink::kRefuseFrame.begin(),
                                            asciilink::kRefuseFrame.end());
    shape = m_faults.shape(*reply, exception, refusal);
    if (shape.raiseAlarm) {
      m_drive.raiseAlarm(*shape.raiseAlarm);
    }
  }
  if (m_options.log) {
    std::vector<std::uint8_t> sent;
    for (const auto& chunk : shape.chunks) {
      sent.insert(sent.end(), chunk.begin(), chunk.end());
    }
    m_options.log("<- " + hexText(request) + "\n-> " +
                  (shape.send ? hexText(sent) : std::string("(held back)")));
  }
  if (shape.send) {
    send(shape);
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

std::uint8_t SimulatedDrive::station() const {
  const std::lock_guard lock(m_mutex);
  return m_drive.station();
}

std::optional<double> SimulatedDrive::registerValue(std::uint16_t registerAddress) const {
  const std::lock_guard lock(m_mutex);
  return m_drive.read(registerAddress);
}

bool SimulatedDrive::setRegister(std::uint16_t registerAddress, double value) {
  const std::lock_guard lock(m_mutex);
  return m_drive.setValue(registerAddress, value);
}

std::optional<std::string> SimulatedDrive::parameterText(char letter, int number) const {
  const std::lock_guard lock(m_mutex);
  return m_drive.parameterText(letter, number);
}

void SimulatedDrive::raiseAlarm(int code) {
  const std::lock_guard lock(m_mutex);
  m_drive.raiseAlarm(code);
}

void SimulatedDrive::resetAlarm() {
  const std::lock_guard lock(m_mutex);
  m_drive.resetAlarm();
}

void SimulatedDrive::setServoOn(bool on) {
  const std::lock_guard lock(m_mutex);
  m_drive.setServoOn(on);
}

int SimulatedDrive::presentAlarm() const {
  const std::lock_guard lock(m_mutex);
  return m_drive.presentAlarm();
}

void SimulatedDrive::withDrive(const std::function<void(DriveModel&)>& action) {
  const std::lock_guard lock(m_mutex);
  action(m_drive);
}

void SimulatedDrive::addFault(const FaultRule& rule) {
  const std::lock_guard lock(m_mutex);
  m_faults.add(rule);
}

void SimulatedDrive::clearFaults() {
  const std::lock_guard lock(m_mutex);
  m_faults.clear();
}

std::uint64_t SimulatedDrive::framesReceived(std::uint8_t function) const {
  const std::lock_guard lock(m_mutex);
  const auto found = m_rtuCounts.find(function);
  return found == m_rtuCounts.end() ? 0 : found->second;
}

std::uint64_t SimulatedDrive::framesReceived(const std::string& kind) const {
  const std::lock_guard lock(m_mutex);
  const auto found = m_asciiCounts.find(kind);
  return found == m_asciiCounts.end() ? 0 : found->second;
}

std::uint64_t SimulatedDrive::badFrames() const {
  const std::lock_guard lock(m_mutex);
  return m_badFrames;
}

std::uint64_t SimulatedDrive::transactions() const {
  const std::lock_guard lock(m_mutex);
  return m_faults.transactions();
}

std::vector<std::uint8_t> SimulatedDrive::lastRequest() const {
  const std::lock_guard lock(m_mutex);
  return m_requests.empty() ? std::vector<std::uint8_t>{} : m_requests.back();
}

std::vector<std::vector<std::uint8_t>> SimulatedDrive::requests() const {
  const std::lock_guard lock(m_mutex);
  return m_requests;
}

void SimulatedDrive::clearRequestLog() {
  const std::lock_guard lock(m_mutex);
  m_requests.clear();
}

}  // namespace tarvo::sim
