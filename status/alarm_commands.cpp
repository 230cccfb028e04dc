#include "status/alarm_commands.h"

#include <QPointer>

namespace tarvo::status {

QCoro::Task<std::optional<PresentAlarm>> readPresentAlarm(const models::AlarmProfile& alarms,
                                                          link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const auto value = co_await drive.readPresentAlarm();
  if (!guard || !value) {
    co_return std::nullopt;
  }
  const std::optional<int> code = alarmCodeFromValue(*value);
  if (!code) {
    co_return std::nullopt;
  }
  co_return presentAlarm(alarms, *code);
}

QCoro::Task<std::optional<std::vector<std::string>>> readAlarmHistory(
    const models::AlarmProfile& alarms, link::DriveLink& drive) {
  QPointer<link::DriveLink> guard(&drive);
  const auto values = co_await drive.readAlarmHistory();
  if (!guard || !values) {
    co_return std::nullopt;
  }
  co_return historyTexts(alarms, *values);
}

}  // namespace tarvo::status
