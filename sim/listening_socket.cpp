/*
 * Wraps a non-blocking, close-on-exec TCP listening socket bound to one numeric IPv4 or IPv6
 * address. socketAddress turns the text into a socket address, trying IPv4 first, and serves both
 * the constructor and isAddressLiteral. The constructor binds, listens and reads back the bound
 * address, so a port of 0 reports the one the system chose. The object alone owns the descriptor:
 * close() and the destructor release it once and leave -1, which acceptClient answers with -1.
 */
#include "sim/listening_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace tarvo::sim {
namespace {

// Connections a later client may have waiting while the drive serves the current one.
constexpr int kBacklog = 8;

// The address without the brackets an IPv6 literal may come in.
std::string bare(std::string_view address) {
  // Only a matching pair of brackets is stripped: "[::1" stays as it is and then fails to parse.
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    address = address.substr(1, address.size() - 2);
  }
  return std::string(address);
}

// The socket address for `address` and `port`, and its length; 0 when no literal.
socklen_t socketAddress(std::string_view address, std::uint16_t port, sockaddr_storage& out) {
  const std::string text = bare(address);
  out = {};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
  // inet_pton accepts only numeric text, so a host name such as localhost ends in 0 here and makes
  // the constructor throw.
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    return sizeof(sockaddr_in);
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    return sizeof(sockaddr_in6);
  }
  return 0;
}

}  // namespace

bool ListeningSocket::isAddressLiteral(std::string_view address) {
  sockaddr_storage ignored{};
  // Port 0 and a scratch address: only whether a length came back matters.
  return socketAddress(address, 0, ignored) != 0;
}

ListeningSocket::ListeningSocket(std::string_view address, std::uint16_t port) {
  sockaddr_storage bound{};
  socklen_t length = socketAddress(address, port, bound);
  if (length == 0) {
    throw std::invalid_argument("\"" + std::string(address) + "\" is no IPv4 or IPv6 address");
  }
  m_fd = socket(bound.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_fd < 0) {
    throw std::system_error(errno, std::generic_category(), "socket");
  }
  // A drive started again at once may take its port back from connections still closing.
  const int on = 1;
  setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // On success, getsockname rewrites `bound` and `length` with what the system bound, so a
  // requested port 0 turns into the chosen port read below.
  if (bind(m_fd, reinterpret_cast<const sockaddr*>(&bound), length) != 0 ||
      listen(m_fd, kBacklog) != 0 ||
      getsockname(m_fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    // errno is saved before close(), which may overwrite it.
    const int error = errno;
    close();
    throw std::system_error(error, std::generic_category(), "listen on " + std::string(address));
  }
  char text[INET6_ADDRSTRLEN] = {};
  if (bound.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&bound);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    // Brackets let the IPv6 text sit before ":PORT" in an address.
    m_hostText = "[" + std::string(text) + "]";
    m_port = ntohs(v6->sin6_port);
  } else {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&bound);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    m_hostText = text;
    m_port = ntohs(v4->sin_port);
  }
}

ListeningSocket::~ListeningSocket() {
  close();
}

int ListeningSocket::acceptClient() {
  if (m_fd < 0) {
    return -1;
  }
  // The null address arguments mean the peer's address is not kept.
  const int client = accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (client >= 0) {
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return client;
}

void ListeningSocket::close() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

}  // namespace tarvo::sim
