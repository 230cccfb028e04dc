#pragma once

#include <string>

// The drive end of a pseudo-terminal: the loader opens the slave path like any serial
// port, the simulator reads and writes the master side.
namespace tarvo::sim {

class PseudoTerminal {
 public:
  // Opens a new pty in raw mode (no echo, no line discipline) and keeps the slave side
  // open too, so the master never sees a hang-up while no loader has the port open.
  // Throws std::system_error when the system has no pty to give.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] int masterFd() const { return m_master; }
  // The device path a loader opens, e.g. /dev/pts/3.
  [[nodiscard]] const std::string& slavePath() const { return m_slavePath; }

 private:
  int m_master = -1;
  int m_slaveKeepAlive = -1;
  std::string m_slavePath;
};

}  // namespace tarvo::sim
