#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// ser2net, a serial device server, run for a test in front of pseudo-terminals: each line
// gets a TCP port on 127.0.0.1 that passes its bytes (raw) or a telnet serial port
// (RFC 2217) whose line settings the client sets. A line has one client at a time, so a
// test that needs both kinds puts them on two lines. The process is killed with the
// object: with its lines gone it would wait for output that can no longer drain.
namespace tarvo::test {

inline constexpr const char* kSer2netProgram = "/usr/sbin/ser2net";

struct Ser2netLine {
  std::string device;
  bool rfc2217 = false;
};

class Ser2netProcess {
 public:
  // Starts ser2net with its configuration in `folder` and waits until every port
  // accepts connections (started() says whether they did).
  Ser2netProcess(const std::vector<Ser2netLine>& lines, const std::filesystem::path& folder);
  ~Ser2netProcess();
  Ser2netProcess(const Ser2netProcess&) = delete;
  Ser2netProcess& operator=(const Ser2netProcess&) = delete;

  [[nodiscard]] bool started() const { return m_started; }
  // The address a client opens for line `line`: tcp://127.0.0.1:P or rfc2217://127.0.0.1:P.
  [[nodiscard]] const std::string& address(std::size_t line) const { return m_addresses[line]; }

 private:
  pid_t m_pid = -1;
  bool m_started = false;
  std::vector<std::string> m_addresses;
};

// A TCP port nobody listens on now (the system's pick for a socket bound to port 0).
int freeTcpPort();

}  // namespace tarvo::test
