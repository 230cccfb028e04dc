#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sim/drive_access.h"
#include "sim/drive_line.h"
#include "sim/line_drives.h"
#include "sim/simulator_options.h"

// A DriveLine served by a thread of its own (on a pseudo-terminal or behind a TCP port)
// while tests and the operator read and set its drives: one mutex guards the line, and
// each drive has a DriveAccess whose accessors take it. The object is itself the
// DriveAccess of the line's first drive, which with one drive is the drive; drive()
// gives the others. SimulatedDrive and NetworkDrive are made of it.
namespace tarvo::sim {

class SharedDriveLine : public DriveAccess {
 public:
  ~SharedDriveLine() override;

  // How many drives are on the line, and each in the order they were given.
  [[nodiscard]] std::size_t driveCount() const { return m_drives.size(); }
  [[nodiscard]] DriveAccess& driveAt(std::size_t index) { return *m_drives.at(index); }
  // The drive now at `station` (a written serial ID moves a drive). Throws
  // std::out_of_range when no drive on the line is there.
  [[nodiscard]] DriveAccess& drive(std::uint8_t station);

 protected:
  // `drives` as DriveLine takes them; `options.model` and `options.station` are replaced
  // by each drive's.
  SharedDriveLine(const SimulatorOptions& options, const std::vector<LineDrive>& drives);

  // Runs `action` on the line with its drives' outside access held off: the serving
  // thread hands it each byte this way, and sends the reply after, without the lock.
  template <typename Action>
  auto withLine(Action&& action) {
    const std::lock_guard lock(m_mutex);
    return action(*m_line);
  }

  // The first drive's exchange.
  void withExchange(const std::function<void(DriveExchange&)>& action) const override;

 private:
  // The DriveAccess of one drive: the one at its place on the line, wherever its station
  // moves.
  class OneDrive : public DriveAccess {
   public:
    OneDrive(const SharedDriveLine& line, std::size_t index, models::Model model)
        : DriveAccess(model), m_line(line), m_index(index) {}

   protected:
    void withExchange(const std::function<void(DriveExchange&)>& action) const override {
      m_line.withExchangeAt(m_index, action);
    }

   private:
    const SharedDriveLine& m_line;
    std::size_t m_index;
  };

  void withExchangeAt(std::size_t index, const std::function<void(DriveExchange&)>& action) const;

  mutable std::mutex m_mutex;
  // Behind a pointer so that the const accessors can hand out its exchanges; guarded by
  // m_mutex.
  std::unique_ptr<DriveLine> m_line;
  std::vector<std::unique_ptr<OneDrive>> m_drives;
};

}  // namespace tarvo::sim
