#include "status/alarm_commands.h"

#include <QPointer>

#include <span>

#include "link/request_frames.h"

namespace tarvo::status {
namespace {

QCoro::Task<link::BusReply> sendAlarmFrame(const models::AlarmFrame& frame, link::RtuBus& bus) {
  const auto bytes = link::buildValueFrame(bus.state().StationAddress, frame.functionCode,
                                           frame.registerAddress, frame.value);
  return bus.transactFrame(bytes);
}

// An acknowledged command: the flag is cleared first, so only this command's reply can
// set it.
QCoro::Task<bool> sendAcknowledgedCommand(models::AlarmFrame frame, link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  bus.state().CommandAcknowledged = false;
  const link::BusReply reply = co_await sendAlarmFrame(frame, bus);
  co_return guard&& reply.valid&& bus.state().CommandAcknowledged;
}

}  // namespace

QCoro::Task<std::optional<PresentAlarm>> TThread_Alarm_Present(const models::AlarmProfile& alarms,
                                                               link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  const link::BusReply reply = co_await sendAlarmFrame(alarms.frames->present, bus);
  if (!guard || !reply.valid) {
    co_return std::nullopt;
  }
  const std::optional<int> code = alarmCodeFromValue(bus.state().Values[0]);
  if (!code) {
    co_return std::nullopt;
  }
  co_return presentAlarm(alarms, *code);
}

QCoro::Task<bool> TThread_Alarm_RESET(const models::AlarmProfile& alarms, link::RtuBus& bus) {
  return sendAcknowledgedCommand(alarms.frames->reset, bus);
}

QCoro::Task<std::optional<std::vector<std::string>>> TThread_Alarm_History(
    const models::AlarmProfile& alarms, link::RtuBus& bus) {
  QPointer<link::RtuBus> guard(&bus);
  const link::BusReply reply = co_await sendAlarmFrame(alarms.frames->history, bus);
  if (!guard || !reply.valid) {
    co_return std::nullopt;
  }
  co_return historyTexts(
      alarms, std::span<const float>(bus.state().Values.data(), models::kAlarmHistoryLength));
}

QCoro::Task<bool> TThread_Alarm_History_Reset(const models::AlarmProfile& alarms,
                                              link::RtuBus& bus) {
  return sendAcknowledgedCommand(alarms.frames->historyReset, bus);
}

}  // namespace tarvo::status
