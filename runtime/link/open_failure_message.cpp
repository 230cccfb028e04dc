/*
 * Turns an OpenFailure into the text a user is shown: permission and in-use failures get text
 * built from the device (and group and user), network failures pass their detail through, and
 * other failures get none.
 */
#include "runtime/link/open_failure_message.h"

#include "link/open_failure_text.h"

namespace tarvo::link {

std::optional<QString> openFailureMessage(const OpenFailure& failure) {
  const std::string device = failure.device.toStdString();
  switch (failure.kind) {
    case OpenFailureKind::PermissionDenied:
      return QString::fromStdString(
          permissionDeniedText(device, failure.group.toStdString(), failure.user.toStdString()));
    case OpenFailureKind::InUse:
      return QString::fromStdString(deviceInUseText(device));
    case OpenFailureKind::Network:
      return failure.detail;
    case OpenFailureKind::Other:
      break;
  }
  return std::nullopt;
}

}  // namespace tarvo::link
