#pragma once

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

#include "link/bus_error.h"
#include "models/parameter_group.h"
#include "params/page_logic.h"
#include "params/write_result.h"
#include "runtime/link/drive_link.h"

// Writing one parameter from its page row: the servo-on interlock, the range-checked
// conversion of the row's value, the single-register write and the read-back that shows
// what the drive now holds.
namespace tarvo::params {

// The write of `row` with `input`. A row that sets the station (serial or slave ID)
// moves the link to the written station once the drive has acknowledged it, so the
// re-read and every later request reach the drive under its new address.
QCoro::Task<WriteResult> writeRow(const models::ParameterGroup& group,
                                  const models::ParameterRow& row, RowInput input,
                                  link::DriveLink& drive);

// One plain write of `text` to the row's parameter (no interlock, no re-read), as the
// initialisation command sends its values: WrongParameter when the text is refused,
// otherwise Sent with whether the drive acknowledged it.
QCoro::Task<WriteResult> writeRowValue(const models::ParameterGroup& group,
                                       const models::ParameterRow& row, std::string text,
                                       link::DriveLink& drive);

// A test page's parameter (no interlock): `text` checked and written, then read back.
QCoro::Task<WriteResult> writeAndReadBack(models::ParameterTarget target, std::string text,
                                          link::DriveLink& drive);

}  // namespace tarvo::params
