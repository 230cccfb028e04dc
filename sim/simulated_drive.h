#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "sim/line_drives.h"
#include "sim/pseudo_terminal.h"
#include "sim/reply_writer.h"
#include "sim/shared_drive_line.h"
#include "sim/simulator_options.h"

// Simulated drives on a pseudo-terminal, served by a thread of their own: one drive, or
// several sharing the line at their own stations as on an RS-485 line. A loader (or a
// test, or any serial tool) opens devicePath() like a real serial port. The line is
// guarded by one mutex, so tests may read and set the drives (DriveAccess: the object
// itself for the first drive, drive(station) for any) while a loader talks to them.
namespace tarvo::sim {

class SimulatedDrive : public SharedDriveLine {
 public:
  // One drive, of `options.model` at `options.station`.
  explicit SimulatedDrive(SimulatorOptions options);
  // Several drives on the one pty, each of its model at its station, in the order given
  // (lineMisfit() says whether they may share a line); `options` for everything else.
  SimulatedDrive(SimulatorOptions options, const std::vector<LineDrive>& drives);
  ~SimulatedDrive() override;

  [[nodiscard]] const std::string& devicePath() const { return m_terminal.slavePath(); }

  // Ends the serving thread (the pty closes with the object).
  void stop();

 private:
  void serve();

  SimulatorOptions m_options;
  PseudoTerminal m_terminal;

  std::atomic<bool> m_stopping{false};
  ReplyWriter m_writer{m_options, m_stopping};
  std::thread m_thread;
};

}  // namespace tarvo::sim
