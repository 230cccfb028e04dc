#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/bus_error.h"
#include "link/drive_value.h"

// What became of writing one parameter row: whether anything was sent, whether the drive
// answered, and what it held afterwards.
namespace tarvo::params {

enum class WriteOutcome : std::uint8_t {
  ServoOn,            // the row needs the servo off and it is on: nothing was sent
  ServoStateUnknown,  // the servo-on check got no answer: nothing was written
  WrongParameter,     // no candidate text passed the range check (`check` says why): nothing sent
  Sent,               // the write went out (answered or not) and the register was re-read
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::WrongParameter;
  std::string sentText;  // the text whose value was written
  // The range check of the text sent, or of the last text refused.
  link::WriteCheck check;
  bool acknowledged = false;                 // the drive answered the write
  std::optional<link::BusError> writeError;  // why it did not, when it was sent
  std::optional<std::string> readBack;       // the re-read value text; none without a reply
};

}  // namespace tarvo::params
