#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sim/drive_access.h"
#include "sim/drive_exchange.h"
#include "sim/pseudo_terminal.h"
#include "sim/reply_writer.h"
#include "sim/simulator_options.h"

// A simulated drive on a pseudo-terminal, served by a thread of its own. A loader (or a
// test, or any serial tool) opens devicePath() like a real serial port. The exchange is
// guarded by one mutex, so tests may read and set the drive (DriveAccess) while a loader
// talks to it.
namespace tarvo::sim {

class SimulatedDrive : public DriveAccess {
 public:
  explicit SimulatedDrive(SimulatorOptions options);
  ~SimulatedDrive() override;

  [[nodiscard]] const std::string& devicePath() const { return m_terminal.slavePath(); }

  // Ends the serving thread (the pty closes with the object).
  void stop();

 protected:
  void withExchange(const std::function<void(DriveExchange&)>& action) const override;

 private:
  void serve();

  SimulatorOptions m_options;
  PseudoTerminal m_terminal;

  mutable std::mutex m_mutex;
  // Behind a pointer so that the const withExchange() can hand it out; guarded by m_mutex.
  std::unique_ptr<DriveExchange> m_exchange;

  std::atomic<bool> m_stopping{false};
  ReplyWriter m_writer{m_options, m_stopping};
  std::thread m_thread;
};

}  // namespace tarvo::sim
