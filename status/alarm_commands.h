#pragma once

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "models/alarm_profile.h"
#include "runtime/link/alarm_access.h"
#include "status/alarm_texts.h"

// The alarm reads of the loaders, named for the screen: one bus step each over the
// drive's alarm role. The caller owns the link for its duration (the status reader is
// stopped or is the caller). The link must outlive the step; the model profiles are
// static tables.
namespace tarvo::status {

// Present alarm: the drive's alarm code, named. None when no valid reply came (or the
// value is no alarm code), so the alarm box keeps what it showed.
QCoro::Task<std::optional<PresentAlarm>> readPresentAlarm(const models::AlarmProfile& alarms,
                                                          link::AlarmAccess& drive);

// Alarm history: the names of the last alarms in reply order. None when no valid reply
// came.
QCoro::Task<std::optional<std::vector<std::string>>> readAlarmHistory(
    const models::AlarmProfile& alarms, link::AlarmAccess& drive);

}  // namespace tarvo::status
