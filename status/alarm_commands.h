#pragma once

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

#include "link/port/rtu_bus.h"
#include "models/alarm_profile.h"
#include "status/alarm_texts.h"

// The alarm operations of the register-protocol loaders, one fixed frame each, rebuilt
// with the current station address every time. Each is one bus step: the caller owns
// the bus for its duration (the status reader is stopped or is the caller). The bus must
// outlive the step; the model profiles are static tables.
namespace tarvo::status {

// Present alarm: the drive's alarm code, named. None when no valid reply came, so the
// alarm box keeps what it showed.
QCoro::Task<std::optional<PresentAlarm>> TThread_Alarm_Present(const models::AlarmProfile& alarms,
                                                               link::RtuBus& bus);

// Alarm reset; true when the drive acknowledged it.
QCoro::Task<bool> TThread_Alarm_RESET(const models::AlarmProfile& alarms, link::RtuBus& bus);

// Alarm history: the names of the last ten alarms in reply order. None when no valid
// reply came.
QCoro::Task<std::optional<std::vector<std::string>>> TThread_Alarm_History(
    const models::AlarmProfile& alarms, link::RtuBus& bus);

// History reset; true when the drive acknowledged it.
QCoro::Task<bool> TThread_Alarm_History_Reset(const models::AlarmProfile& alarms,
                                              link::RtuBus& bus);

}  // namespace tarvo::status
