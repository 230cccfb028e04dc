#pragma once

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "runtime/link/serial_port.h"

namespace tarvo::link {

// The drive interface for the model's protocol, talking over `port`.
std::unique_ptr<DriveLink> makeDriveLink(const models::ModelProfile& profile, SerialPort& port,
                                         QObject* parent = nullptr);

// Talks on as `profile`'s model over the same `port`: `drive` is made anew for that
// model's link (the old one gone first, so one reads the port at a time), at the station
// the old one addressed (1 without one) and with `chosenWait`, the reply wait the user
// chose, when there is one. A scan asks each model's check register this way.
void remakeDriveLink(std::unique_ptr<DriveLink>& drive, const models::ModelProfile& profile,
                     SerialPort& port, std::optional<std::chrono::milliseconds> chosenWait);

// Why the port `device` cannot carry `model`'s protocol, or none: the character link
// (KV-100) crosses tcp:// and rfc2217:// but no Modbus TCP gateway, which carries only
// register frames.
std::optional<std::string> networkPortRefusal(models::Model model, std::string_view device);

}  // namespace tarvo::link
