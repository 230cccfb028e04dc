#pragma once

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <optional>

#include "link/bus_error.h"
#include "models/link_profile.h"
#include "runtime/link/drive_link.h"

// How a session takes up its drive on a port just opened, written once for the loaders and
// tarvo: the link cleared, the drive addressed (the station given, the one drive's answer
// to the station query, or the character link's check) and, on the register protocol,
// the drive's proof that it is the model named. What the outcome means to the user (a
// message box, an exit code) stays with each front end.
namespace tarvo::link {

enum class ConnectResult : std::uint8_t {
  Connected,   // addressed, and the drive answered as the model named
  NotSent,     // the port could not send at all
  NoAnswer,    // no drive answered (or the station query's answers disagreed)
  OtherModel,  // a drive answered but refused the model's own register: another model
};

struct Connection {
  ConnectResult result = ConnectResult::NoAnswer;
  // The drive was addressed (a station given or found): a NoAnswer after it comes from
  // the model check, before it from the station query or the link check.
  bool addressed = false;
  // Why the model check or the link check failed (NoAnswer, OtherModel, NotSent).
  std::optional<BusError> error;
};

// `station`: the address to talk to; none asks the one drive on the line for it (models
// whose link has a station query). `settle` is waited after addressing, before the first
// request. A link without stations (the character link) ignores both and makes its check.
QCoro::Task<Connection> connectDrive(DriveLink& drive, const models::LinkProfile& link,
                                     std::optional<std::uint8_t> station,
                                     std::chrono::milliseconds settle = {});

}  // namespace tarvo::link
