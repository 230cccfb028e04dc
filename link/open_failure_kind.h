#pragma once

#include <cstdint>

// Why a serial port did not open, in the terms a user can act on. The port library gives
// one "permission" error both for a device this user may not read and write and for one
// that another program holds (the device is busy, or its lock file is taken); a check of
// this user's access to the device tells the two apart.
namespace tarvo::link {

enum class OpenFailureKind : std::uint8_t {
  Other,             // anything else (no such device, settings refused): the port's text says
  PermissionDenied,  // this user may not read and write the device
  InUse,             // another program holds the device
  Network,           // a network port did not connect: the failure's detail says why
};

// What asking the system whether this user may read and write the device gave.
enum class DeviceAccess : std::uint8_t {
  ReadWrite,  // it may
  Denied,     // it may not
  Unknown,    // the question itself failed (the device went away, ...)
};

// The answer of access(2): its result and, when it failed, errno.
DeviceAccess deviceAccessFrom(int accessResult, int errorNumber);

// The kind of a failed open from whether the port reported a permission error and what
// the access check said. Only a permission error the access check confirms is
// "permission denied"; one this user could open is held by another program.
OpenFailureKind classifyOpenFailure(bool portReportedPermission, DeviceAccess access);

}  // namespace tarvo::link
