#pragma once

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

#include "link/bus_error.h"
#include "link/port/drive_link.h"
#include "models/parameter_group.h"
#include "params/page_logic.h"

// Writing one parameter from its page row: the servo-on interlock, the range-checked
// conversion of the row's value, the single-register write and the read-back that shows
// what the drive now holds.
namespace tarvo::params {

enum class WriteOutcome : std::uint8_t {
  ServoOn,            // the row needs the servo off and it is on: nothing was sent
  ServoStateUnknown,  // the servo-on check got no answer: nothing was written
  WrongParameter,     // no candidate text passed the range check: nothing was sent
  Sent,               // the write went out (answered or not) and the register was re-read
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::WrongParameter;
  std::string sentText;                      // the text whose value was written
  bool acknowledged = false;                 // the drive answered the write
  std::optional<link::BusError> writeError;  // why it did not, when it was sent
  std::optional<std::string> readBack;       // the re-read value text; none without a reply
};

// The write of `row` with `input`. A row that sets the station (serial or slave ID)
// moves the link to the written station once the drive has acknowledged it, so the
// re-read and every later request reach the drive under its new address.
QCoro::Task<WriteResult> writeRow(const models::ParameterRow& row, RowInput input,
                                  link::DriveLink& drive);

// One plain write of `text` to the row's register (no interlock, no re-read), as the
// initialisation command sends its values. False when the text is refused.
QCoro::Task<bool> writeRowValue(const models::ParameterRow& row, std::string text,
                                link::DriveLink& drive);

}  // namespace tarvo::params
