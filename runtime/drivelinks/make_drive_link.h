#pragma once

#include <QObject>

#include <memory>

#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "runtime/link/serial_port.h"

namespace tarvo::link {

// The drive interface for the model's protocol, talking over `port`.
std::unique_ptr<DriveLink> makeDriveLink(const models::ModelProfile& profile, SerialPort& port,
                                         QObject* parent = nullptr);

}  // namespace tarvo::link
