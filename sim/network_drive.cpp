#include "sim/network_drive.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tarvo::sim {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 20;

// The address to bind, once the line is known to suit the drives' models.
const std::string& addressFor(const std::vector<LineDrive>& drives, const ListenOptions& listen) {
  for (const LineDrive& drive : drives) {
    if (listen.line == NetworkLine::ModbusTcp && models::usesCharacterLink(drive.model)) {
      throw std::invalid_argument("modbus-tcp carries the register protocol; " +
                                  std::string(models::modelName(drive.model)) +
                                  " speaks the character link");
    }
  }
  return listen.address;
}

std::size_t bytesIn(const ReplyShape& shape) {
  std::size_t count = 0;
  for (const auto& chunk : shape.chunks) {
    count += chunk.size();
  }
  return count;
}

}  // namespace

std::string_view schemeOf(NetworkLine line) {
  return line == NetworkLine::ModbusTcp ? "modbus-tcp" : "tcp";
}

NetworkDrive::NetworkDrive(SimulatorOptions options, const ListenOptions& listen)
    : NetworkDrive(options, {LineDrive{options.model, options.station}}, listen) {}

NetworkDrive::NetworkDrive(SimulatorOptions options, const std::vector<LineDrive>& drives,
                           const ListenOptions& listen)
    : SharedDriveLine(options, drives),
      m_options(std::move(options)),
      m_line(listen.line),
      m_listener(addressFor(drives, listen), listen.port),
      m_address(std::string(schemeOf(m_line)) + "://" + m_listener.hostText() + ":" +
                std::to_string(m_listener.port())),
      m_port(m_listener.port()) {
  m_thread = std::thread([this] { serve(); });
}

NetworkDrive::~NetworkDrive() {
  stop();
}

void NetworkDrive::stop() {
  m_stopping = true;
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void NetworkDrive::serve() {
  std::vector<std::uint8_t> buffer(512);
  while (!m_stopping) {
    if (m_client < 0) {
      acceptWaitingClient();
      continue;
    }
    pollfd watched{m_client, POLLIN, 0};
    if (poll(&watched, 1, kPollMs) <= 0) {
      continue;
    }
    const ssize_t count = recv(m_client, buffer.data(), buffer.size(), 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      continue;
    }
    // The end of the stream or an error: the client is gone.
    if (count <= 0 || !takeBytes(buffer.data(), static_cast<std::size_t>(count))) {
      closeClient();
    }
  }
  closeClient();
  m_listener.close();
}

void NetworkDrive::acceptWaitingClient() {
  if (!m_listener.isOpen()) {
    poll(nullptr, 0, kPollMs);  // the cable is pulled: nothing to serve until the stop
    return;
  }
  pollfd watched{m_listener.fd(), POLLIN, 0};
  if (poll(&watched, 1, kPollMs) > 0) {
    m_client = m_listener.acceptClient();
  }
}

bool NetworkDrive::takeBytes(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count && !m_stopping; ++i) {
    const bool open =
        m_line == NetworkLine::ModbusTcp ? takeMbapByte(bytes[i]) : takeRawByte(bytes[i]);
    if (!open) {
      return false;  // what else came in the same read goes with the connection
    }
  }
  return true;
}

bool NetworkDrive::takeRawByte(std::uint8_t byte) {
  const std::optional<ReplyShape> shape =
      withLine([byte](DriveLine& line) { return line.take(byte, Clock::now()); });
  if (!shape) {
    return true;
  }
  // The reply leaves without the lock, so tests can look at the drives meanwhile.
  if (shape->send && !m_writer.send(ReplyLine{m_client, true}, *shape)) {
    return false;
  }
  return !shape->closeConnection;
}

bool NetworkDrive::takeMbapByte(std::uint8_t byte) {
  const std::optional<MbapFrame> frame = m_mbapCutter.feed(byte);
  if (m_mbapCutter.broken()) {
    return false;  // a header no gateway takes: it drops the connection
  }
  if (!frame) {
    return true;
  }
  const ReplyShape shape =
      withLine([&frame](DriveLine& line) { return line.takeGatewayRequest(*frame, Clock::now()); });
  if (shape.cablePulled) {
    m_listener.close();  // the gateway is gone: this connection and any later one
    return false;
  }
  if (shape.send) {
    // With realtime pacing a gateway forwards the reply once its serial line has carried
    // the request and the reply: each an RTU frame, the PDU with station and CRC.
    const std::size_t sent = bytesIn(shape);
    const std::size_t serialBytes =
        frame->pdu.size() + 3 + (sent > kMbapHeaderSize ? sent - kMbapHeaderSize + 3 : 0);
    if (!m_writer.sendWhole(ReplyLine{m_client, true}, shape, serialBytes)) {
      return false;
    }
  }
  return !shape.closeConnection;
}

void NetworkDrive::closeClient() {
  if (m_client < 0) {
    return;
  }
  close(m_client);
  m_client = -1;
  m_mbapCutter.reset();
  withLine([](DriveLine& line) { line.dropPartialFrame(); });
}

}  // namespace tarvo::sim
