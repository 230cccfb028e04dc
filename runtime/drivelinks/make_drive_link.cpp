#include "runtime/drivelinks/make_drive_link.h"

#include "runtime/asciilink/ascii_drive_link.h"
#include "runtime/link/rtu_drive_link.h"

namespace tarvo::link {

std::unique_ptr<DriveLink> makeDriveLink(const models::ModelProfile& profile, SerialPort& port,
                                         QObject* parent) {
  if (models::usesCharacterLink(profile.model)) {
    return std::make_unique<asciilink::AsciiDriveLink>(profile, port, parent);
  }
  return std::make_unique<RtuDriveLink>(profile, port, parent);
}

}  // namespace tarvo::link
