#pragma once

#include <QCoroTask>

#include <vector>

#include "link/bus_error.h"

namespace tarvo::link {

// The drive's alarms: the present one, the history, and their resets.
class AlarmAccess {
 public:
  // The present alarm as the drive reports it (the code as a number).
  virtual QCoro::Task<BusResult<float>> readPresentAlarm() = 0;
  // The last alarms, most recent first, as numbers.
  virtual QCoro::Task<BusResult<std::vector<float>>> readAlarmHistory() = 0;
  virtual QCoro::Task<BusAck> resetAlarm() = 0;
  virtual QCoro::Task<BusAck> resetAlarmHistory() = 0;

 protected:
  ~AlarmAccess() = default;
};

}  // namespace tarvo::link
