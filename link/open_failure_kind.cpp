/*
 * Turns the outcome of an access(2) check into DeviceAccess, then combines it with the port's
 * permission flag into an OpenFailureKind.
 */
#include "link/open_failure_kind.h"

#include <cerrno>

namespace tarvo::link {

DeviceAccess deviceAccessFrom(int accessResult, int errorNumber) {
  if (accessResult == 0) {
    return DeviceAccess::ReadWrite;
  }
  if (errorNumber == EACCES || errorNumber == EPERM) {
    return DeviceAccess::Denied;
  }
  return DeviceAccess::Unknown;
}

OpenFailureKind classifyOpenFailure(bool portReportedPermission, DeviceAccess access) {
  if (!portReportedPermission) {
    return OpenFailureKind::Other;
  }
  switch (access) {
    case DeviceAccess::Denied:
      return OpenFailureKind::PermissionDenied;
    case DeviceAccess::ReadWrite:
      // The port reported permission, yet this user may read and write the device, so another
      // program holds it.
      return OpenFailureKind::InUse;
    case DeviceAccess::Unknown:
      break;
  }
  return OpenFailureKind::Other;
}

}  // namespace tarvo::link
