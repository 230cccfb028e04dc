#pragma once

#include <QCoroTask>

#include <string_view>
#include <vector>

#include "link/bus_error.h"
#include "link/drive_value.h"
#include "models/parameter_group.h"
#include "models/parameter_target.h"

namespace tarvo::link {

// A drive's parameters one by one or a group at a time: what the pages, the file code
// and `tarvo` read and write. Writes go through checkWrite first, the one place a typed
// text becomes a value.
class ParameterAccess {
 public:
  // The values of a whole parameter group, in row order. `arrived` (may be empty) hears
  // of each value as it comes; the result is an error when any value got no valid reply.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readGroup(
      const models::ParameterGroup& group, ValueArrived arrived) = 0;
  // The values of several parameters, in the order given; `arrived` (may be empty)
  // hears of each as it comes. The register protocol reads the registers from the
  // lowest to the highest target in one request (a test page's table is contiguous);
  // the character link reads them one by one.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readParameters(
      std::vector<models::ParameterTarget> targets, ValueArrived arrived) = 0;
  // Whether `text` may be written to the parameter (its limits, its decimals, and with
  // `asInteger` a whole number), checked before anything is sent. An accepted text comes
  // back as the value the write operations take.
  [[nodiscard]] virtual WriteCheck checkWrite(const models::ParameterTarget& target,
                                              std::string_view text, bool asInteger) const = 0;
  // Writes `value`, which checkWrite accepted, into the parameter. A drive that answers
  // with a refusal gives DriveException; a value that cannot be encoded into a request
  // (one checkWrite would have refused) gives EncodeFailed and sends nothing.
  virtual QCoro::Task<BusAck> writeParameter(models::ParameterTarget target, WriteValue value) = 0;
  // Reads the parameter (back, after a write).
  virtual QCoro::Task<BusResult<DriveValue>> readParameter(models::ParameterTarget target) = 0;
  // Whether the drive's servo is on, from its servo-on input (the model's rule).
  virtual QCoro::Task<BusResult<bool>> checkServoOn() = 0;

 protected:
  ~ParameterAccess() = default;
};

}  // namespace tarvo::link
