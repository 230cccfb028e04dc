#pragma once

#include <QSerialPort>
#include <QString>

#include "runtime/link/serial_port.h"

// Why QSerialPort could not open a device, told apart by asking the system. QSerialPort
// gives PermissionError both when this user may not read and write the device and when
// the device is busy or its lock file is held by another program; only an access check
// on the device itself says which.
namespace tarvo::link {

// The failure behind `error` from opening `device` (a path, or a name under /dev). For
// a permission error, checks with access(2) whether this user may read and write the
// device (links resolved); when it may not, also reads the group the device belongs to
// (stat(2), its name from the group database; "dialout" when that cannot be read, none
// when the group may not read and write it either) and this user's login name.
OpenFailure findOpenFailure(QSerialPort::SerialPortError error, const QString& device);

}  // namespace tarvo::link
