#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The network drive's listening TCP socket: bound to one address literal, non-blocking,
// handing out one waiting connection at a time.
namespace tarvo::sim {

class ListeningSocket {
 public:
  // Binds `address` (an IPv4 or IPv6 literal; an IPv6 one may come in brackets) and
  // `port` (0: the system picks a free one) and listens. Throws std::invalid_argument
  // when the address is no literal, std::system_error when the system refuses (the port
  // taken, the address not on this host).
  ListeningSocket(std::string_view address, std::uint16_t port);
  ~ListeningSocket();
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  // True for "127.0.0.1", "::1", "[::1]"; false for a host name or anything else.
  static bool isAddressLiteral(std::string_view address);

  [[nodiscard]] int fd() const { return m_fd; }
  [[nodiscard]] bool isOpen() const { return m_fd >= 0; }
  // The port it listens on (the one the system picked for port 0).
  [[nodiscard]] std::uint16_t port() const { return m_port; }
  // The bound address as it goes into "scheme://HOST:PORT": "127.0.0.1", "[::1]".
  [[nodiscard]] const std::string& hostText() const { return m_hostText; }

  // The next connection waiting, non-blocking and sending small writes at once
  // (TCP_NODELAY); -1 when none is waiting.
  int acceptClient();
  // Stops listening: connections waiting are refused, later ones too.
  void close();

 private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
  std::string m_hostText;
};

}  // namespace tarvo::sim
