/*
 * Builds the shared line and one access object per drive, all routed through one mutex. Station
 * lookups and each drive's exchange run with the mutex held, so they never overlap the serving
 * thread's use of the line through withLine.
 */
#include "sim/shared_drive_line.h"

#include <stdexcept>
#include <string>

namespace tarvo::sim {

SharedDriveLine::SharedDriveLine(const SimulatorOptions& options,
                                 const std::vector<LineDrive>& drives)
    : DriveAccess(drives.at(0).model), m_line(std::make_unique<DriveLine>(options, drives)) {
  for (std::size_t i = 0; i < drives.size(); ++i) {
    // Each OneDrive keeps its index rather than its station, so a later station write does not
    // detach it.
    m_drives.push_back(std::make_unique<OneDrive>(*this, i, drives[i].model));
  }
}

SharedDriveLine::~SharedDriveLine() = default;

DriveAccess& SharedDriveLine::drive(std::uint8_t station) {
  std::optional<std::size_t> index;
  {
    const std::lock_guard lock(m_mutex);
    // Only the lookup holds the lock; m_drives is filled only in the constructor, so the reference
    // returned stays valid.
    index = m_line->indexOf(station);
  }
  if (!index) {
    throw std::out_of_range("no drive at station " + std::to_string(station));
  }
  return *m_drives[*index];
}

void SharedDriveLine::withExchange(const std::function<void(DriveExchange&)>& action) const {
  withExchangeAt(0, action);
}

void SharedDriveLine::withExchangeAt(std::size_t index,
                                     const std::function<void(DriveExchange&)>& action) const {
  const std::lock_guard lock(m_mutex);
  action(m_line->exchangeAt(index));
}

}  // namespace tarvo::sim
