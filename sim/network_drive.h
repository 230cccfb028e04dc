#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "sim/drive_access.h"
#include "sim/drive_exchange.h"
#include "sim/listening_socket.h"
#include "sim/mbap_frames.h"
#include "sim/reply_writer.h"
#include "sim/simulator_options.h"

// A simulated drive behind a TCP port, served by a thread of its own, as a serial
// device server or a Modbus TCP gateway would put a real drive on the network:
//   RawTcp     the line's bytes as they are in the stream, served exactly as on the
//              pseudo-terminal (same fault rules, pacing, counters and request log);
//   ModbusTcp  register-protocol models only: MBAP frames, each handed to the drive as
//              the RTU frame a gateway makes of it, the reply framed back as MBAP.
// One client at a time: a later one waits in the backlog until the current one
// disconnects. A disconnect drops a partial request. On Modbus TCP a header no gateway
// takes closes the connection, close-mid-reply closes it after part of the reply, and
// cable-pulled closes it and stops listening; on a raw stream close-mid-reply closes it
// too, and cable-pulled means what it means on a serial line (nothing answers any more).
namespace tarvo::sim {

enum class NetworkLine : std::uint8_t { RawTcp, ModbusTcp };

// The scheme of a line's address: "tcp", "modbus-tcp".
std::string_view schemeOf(NetworkLine line);

struct ListenOptions {
  NetworkLine line = NetworkLine::RawTcp;
  std::string address = "127.0.0.1";  // an IPv4 or IPv6 literal
  std::uint16_t port = 0;             // 0: a free port
};

class NetworkDrive : public DriveAccess {
 public:
  // Listens at once. Throws std::invalid_argument for Modbus TCP with the character-link
  // model or an address that is no literal, std::system_error when the port cannot be
  // had.
  NetworkDrive(SimulatorOptions options, const ListenOptions& listen);
  ~NetworkDrive() override;

  // Where clients connect: "tcp://127.0.0.1:5020", "modbus-tcp://[::1]:40123" (the real
  // port when 0 was asked for).
  [[nodiscard]] const std::string& address() const { return m_address; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // Ends the serving thread and closes the sockets.
  void stop();

 protected:
  void withExchange(const std::function<void(DriveExchange&)>& action) const override;

 private:
  void serve();
  void acceptWaitingClient();
  // Takes what the client sent; false when the connection is to be closed.
  bool takeBytes(const std::uint8_t* bytes, std::size_t count);
  bool takeRawByte(std::uint8_t byte);
  bool takeMbapByte(std::uint8_t byte);
  void closeClient();

  SimulatorOptions m_options;
  NetworkLine m_line;
  ListeningSocket m_listener;  // only the serving thread touches it after construction
  std::string m_address;
  std::uint16_t m_port;

  mutable std::mutex m_mutex;
  // Behind a pointer so that the const withExchange() can hand it out; guarded by m_mutex.
  std::unique_ptr<DriveExchange> m_exchange;

  // The serving thread's own: the client connected (-1: none) and, on Modbus TCP, the
  // frame being cut from its stream.
  int m_client = -1;
  MbapRequestCutter m_mbapCutter;

  std::atomic<bool> m_stopping{false};
  ReplyWriter m_writer{m_options, m_stopping};
  std::thread m_thread;
};

}  // namespace tarvo::sim
