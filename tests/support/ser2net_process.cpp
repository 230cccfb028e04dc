/*
 * Runs ser2net for a test and stops it with the object. The constructor picks one free loopback
 * port per line, writes a YAML configuration tying each port to its device, spawns the program
 * with its output discarded, then polls every port. started() is true only if the spawn worked and
 * each port accepted a connection. The destructor kills and reaps the process.
 */
#include "ser2net_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

extern char** environ;

namespace tarvo::test {
namespace {

using Clock = std::chrono::steady_clock;
// Each port gets its own ten-second deadline, so three lines that never come up cost about thirty
// seconds.
constexpr auto kStartWait = std::chrono::seconds(10);

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// Whether something accepts connections on 127.0.0.1:`port`, asked until the deadline.
bool accepts(int port, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    // A fresh socket on each attempt, closed whether or not the connect worked, so a refused
    // attempt leaves nothing open.
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool connected =
        connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(client);
    if (connected) {
      return true;
    }
    // Nothing to wait on but the server's start: ask again after a moment.
    poll(nullptr, 0, 20);
  }
  return false;
}

}  // namespace

// Binds to port 0 and asks getsockname() which port the system chose; returns 0 if either call
// fails. The socket is closed before returning, leaving the port for ser2net to bind.
int freeTcpPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(probe);
  return port;
}

Ser2netProcess::Ser2netProcess(const std::vector<Ser2netLine>& lines,
                               const std::filesystem::path& folder) {
  std::vector<int> ports;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ports.push_back(freeTcpPort());
  }
  // Named after its first port, so that several servers may share a folder.
  const std::string name = "ser2net-" + std::to_string(ports.empty() ? 0 : ports.front());
  const std::filesystem::path config = folder / (name + ".yaml");
  {
    std::ofstream text(config);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int port = ports[i];
      // kickolduser lets a new client take the line from the one already on it; the device runs at
      // 9600 baud, 8 data bits, no parity, one stop bit.
      text << "connection: &line" << i << "\n"
           << "  accepter: " << (lines[i].rfc2217 ? "telnet(rfc2217),tcp" : "tcp") << ",127.0.0.1,"
           << port << "\n"
           << "  connector: serialdev," << lines[i].device << ",9600n81,local\n"
           << "  options:\n"
           << "    kickolduser: true\n";
      m_addresses.push_back(std::string(lines[i].rfc2217 ? "rfc2217" : "tcp") +
                            "://127.0.0.1:" + std::to_string(port));
    }
  }
  const std::string configText = config.string();
  const std::string pidFile = (folder / (name + ".pid")).string();
  // posix_spawn needs a null-terminated array of char pointers; they point into these strings,
  // which outlive the call.
  std::vector<std::string> arguments{kSer2netProgram, "-n", "-d", "-c", configText, "-P", pidFile};
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its chatter is not the test's output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // On failure m_pid becomes -1, so started() is false and the destructor kills nothing.
  if (posix_spawn(&m_pid, kSer2netProgram, &actions, nullptr, argv.data(), environ) != 0) {
    m_pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  m_started = m_pid > 0;
  for (const int port : ports) {
    // Once one port fails, && skips the rest, so no further deadlines are waited out.
    m_started = m_started && accepts(port, Clock::now() + kStartWait);
  }
}

Ser2netProcess::~Ser2netProcess() {
  if (m_pid > 0) {
    // waitpid reaps the killed child so it does not remain as a zombie.
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
}

}  // namespace tarvo::test
