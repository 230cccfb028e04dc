#pragma once

#include <QString>

#include <optional>

#include "runtime/link/serial_port.h"

// The message a program shows when its port did not open for a reason the user can fix.
namespace tarvo::link {

// Permission denied (with the command that grants access) or in use by another program;
// none for every other failure, which each program reports in its own words.
std::optional<QString> openFailureMessage(const OpenFailure& failure);

}  // namespace tarvo::link
