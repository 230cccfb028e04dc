#include "status/alarm_commands.h"

namespace tarvo::status {

QCoro::Task<std::optional<PresentAlarm>> readPresentAlarm(const models::AlarmProfile& alarms,
                                                          link::AlarmAccess& drive) {
  // Nothing of the link is touched after the step, so it needs no guard: a link taken
  // away during the step ends it with an error.
  const auto value = co_await drive.readPresentAlarm();
  if (!value) {
    co_return std::nullopt;
  }
  const std::optional<int> code = alarmCodeFromValue(*value);
  if (!code) {
    co_return std::nullopt;
  }
  co_return presentAlarm(alarms, *code);
}

QCoro::Task<std::optional<std::vector<std::string>>> readAlarmHistory(
    const models::AlarmProfile& alarms, link::AlarmAccess& drive) {
  const auto values = co_await drive.readAlarmHistory();
  if (!values) {
    co_return std::nullopt;
  }
  co_return historyTexts(alarms, *values);
}

}  // namespace tarvo::status
