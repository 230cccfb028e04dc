#pragma once

#include <QObject>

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

// Why the port `device` cannot carry `model`'s protocol, or none: the character link
// (KV-100) crosses tcp:// and rfc2217:// but no Modbus TCP gateway, which carries only
// register frames.
std::optional<std::string> networkPortRefusal(models::Model model, std::string_view device);

}  // namespace tarvo::link
