#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/line_drives.h"
#include "sim/listening_socket.h"
#include "sim/mbap_frames.h"
#include "sim/reply_writer.h"
#include "sim/shared_drive_line.h"
#include "sim/simulator_options.h"

// Simulated drives behind a TCP port, served by a thread of their own, as a serial
// device server or a Modbus TCP gateway would put a real line on the network: one
// drive, or several sharing the line at their own stations (the unit id of Modbus TCP
// names the station). The object is the DriveAccess of the first drive, drive(station)
// that of any (SharedDriveLine). The line's bytes travel:
//   RawTcp     as they are in the stream, served exactly as on the pseudo-terminal
//              (same fault rules, pacing, counters and request log);
//   ModbusTcp  register-protocol models only: MBAP frames, each handed to the drives as
//              the RTU frame a gateway makes of it, the reply framed back as MBAP.
// One client at a time: a later one waits in the backlog until the current one
// disconnects. A disconnect drops a partial request. On Modbus TCP a header no gateway
// takes closes the connection, close-mid-reply closes it after part of the reply, and
// cable-pulled closes it and stops listening (on a line of several drives, once every
// drive's cable is pulled); on a raw stream close-mid-reply closes it too, and
// cable-pulled means what it means on a serial line (that drive answers no more).
namespace tarvo::sim {

enum class NetworkLine : std::uint8_t { RawTcp, ModbusTcp };

// The scheme of a line's address: "tcp", "modbus-tcp".
std::string_view schemeOf(NetworkLine line);

struct ListenOptions {
  NetworkLine line = NetworkLine::RawTcp;
  std::string address = "127.0.0.1";  // an IPv4 or IPv6 literal
  std::uint16_t port = 0;             // 0: a free port
};

class NetworkDrive : public SharedDriveLine {
 public:
  // One drive, of `options.model` at `options.station`. Listens at once. Throws
  // std::invalid_argument for Modbus TCP with the character-link model or an address
  // that is no literal, std::system_error when the port cannot be had.
  NetworkDrive(SimulatorOptions options, const ListenOptions& listen);
  // Several drives on the line behind the port, each of its model at its station, in the
  // order given (lineMisfit() says whether they may share a line); `options` for
  // everything else.
  NetworkDrive(SimulatorOptions options, const std::vector<LineDrive>& drives,
               const ListenOptions& listen);
  ~NetworkDrive() override;

  // Where clients connect: "tcp://127.0.0.1:5020", "modbus-tcp://[::1]:40123" (the real
  // port when 0 was asked for).
  [[nodiscard]] const std::string& address() const { return m_address; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }

  // Ends the serving thread and closes the sockets.
  void stop();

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

  // The serving thread's own: the client connected (-1: none) and, on Modbus TCP, the
  // frame being cut from its stream.
  int m_client = -1;
  MbapRequestCutter m_mbapCutter;

  std::atomic<bool> m_stopping{false};
  ReplyWriter m_writer{m_options, m_stopping};
  std::thread m_thread;
};

}  // namespace tarvo::sim
