/*
 * Opens a pseudo-terminal pair for the simulator. The master side is made non-blocking for the
 * simulator's reads and writes. The slave is put in raw mode and held open for the object's
 * lifetime. Each failing step throws std::system_error carrying errno.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace tarvo::sim {
namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void makeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) {
    fail("tcgetattr");
  }
  cfmakeraw(&settings);
  if (tcsetattr(fd, TCSANOW, &settings) != 0) {
    fail("tcsetattr");
  }
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_master < 0) {
    fail("posix_openpt");
  }
  if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
    // errno is kept before close() can change it.
    const int error = errno;
    close(m_master);
    throw std::system_error(error, std::generic_category(), "unlockpt");
  }
  // ptsname_r writes the slave's path into this local buffer, which is then copied into
  // m_slavePath.
  char name[128] = {};
  if (ptsname_r(m_master, name, sizeof name) != 0) {
    const int error = errno;
    close(m_master);
    throw std::system_error(error, std::generic_category(), "ptsname_r");
  }
  m_slavePath = name;
  m_slaveKeepAlive = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_slaveKeepAlive < 0) {
    const int error = errno;
    close(m_master);
    throw std::system_error(error, std::generic_category(), "open pty slave");
  }
  makeRaw(m_slaveKeepAlive);
  const int flags = fcntl(m_master, F_GETFL);
  // Only the master turns non-blocking. The slave descriptor is used only for its settings and to
  // hold the pty open until the destructor.
  fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  if (m_slaveKeepAlive >= 0) {
    close(m_slaveKeepAlive);
  }
  if (m_master >= 0) {
    close(m_master);
  }
}

}  // namespace tarvo::sim
