#include "link/port/make_drive_link.h"

#include "link/port/rtu_drive_link.h"

namespace tarvo::link {

std::unique_ptr<DriveLink> makeDriveLink(const models::ModelProfile& profile, SerialPort& port,
                                         QObject* parent) {
  // Only the register protocol has its implementation so far; the character link of
  // KV-100 comes with its loader.
  return std::make_unique<RtuDriveLink>(profile, port, parent);
}

}  // namespace tarvo::link
