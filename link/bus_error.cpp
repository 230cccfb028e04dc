/*
 * Turns a BusError into the short text used in logs and messages, one fixed phrase per kind. Only
 * the gateway and drive-exception kinds add the code the reply carried, printed in decimal, so
 * gateway code 0x0B reads as 11.
 */
#include "link/bus_error.h"

namespace tarvo::link {

std::string describeBusError(const BusError& error) {
  switch (error.kind) {
    case BusErrorKind::Timeout:
      return "no reply from the drive";
    case BusErrorKind::PortClosed:
      return "the port is closed";
    case BusErrorKind::BadCheck:
      return "reply with a bad check";
    case BusErrorKind::WrongLength:
      return "reply of the wrong length";
    case BusErrorKind::NotForThisRequest:
      return "reply to another request";
    case BusErrorKind::GatewayNoAnswer:
      return "no reply from the drive behind the gateway (gateway exception " +
             std::to_string(error.exceptionCode) + ")";
    case BusErrorKind::DriveException:
      return "drive exception " + std::to_string(error.exceptionCode);
    case BusErrorKind::NotOnThisLink:
      return "not available on this drive's link";
    case BusErrorKind::EncodeFailed:
      return "the value cannot be put into a request";
  }
  // Reached only when kind holds a value that is not one of the named kinds, for example one cast
  // from a raw byte.
  return "unknown bus error";
}

}  // namespace tarvo::link
