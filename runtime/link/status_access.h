#pragma once

#include <QCoroTask>

#include <cstdint>
#include <vector>

#include "link/bus_error.h"
#include "link/drive_value.h"
#include "link/reply_values.h"

namespace tarvo::link {

// Which terminal-function assignments to read (KV-300).
enum class TerminalSide : std::uint8_t { Inputs, Outputs };

// What the status read shows: the status items, the terminals and (KV-300) what the
// terminals are assigned to.
class StatusAccess {
 public:
  // The status values: one per status item, in item order. `arrived` (may be empty)
  // hears of each as it comes.
  virtual QCoro::Task<BusResult<std::vector<DriveValue>>> readStatusBlock(ValueArrived arrived) = 0;
  virtual QCoro::Task<BusResult<TerminalBits>> readTerminals() = 0;
  // The function codes assigned to the input or output terminals, in terminal order.
  virtual QCoro::Task<BusResult<std::vector<float>>> readTerminalAssignments(TerminalSide side) = 0;

 protected:
  ~StatusAccess() = default;
};

}  // namespace tarvo::link
