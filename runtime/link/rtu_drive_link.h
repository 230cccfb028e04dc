#pragma once

#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "runtime/link/rtu_bus.h"

// The drive interface over the register protocol (KV-300, KV-200S, KV-200): every
// operation is one or two function-3/6 transactions or one of the ten-byte command and
// alarm frames, with the registers of the model profile.
namespace tarvo::link {

class RtuDriveLink : public DriveLink {
  Q_OBJECT

 public:
  RtuDriveLink(const models::ModelProfile& profile, SerialPort& port, QObject* parent = nullptr);

  [[nodiscard]] std::uint8_t station() const override { return m_bus.station(); }
  void setStation(std::uint8_t station) override { m_bus.setStation(station); }
  QCoro::Task<BusResult<std::uint8_t>> queryStation() override;
  QCoro::Task<BusAck> checkLink() override;
  QCoro::Task<BusAck> confirmModel() override;
  void setProbingStations(bool probing) override { m_bus.setLineSyncUsed(!probing); }

  [[nodiscard]] bool portOpen() const override { return m_bus.portOpen(); }
  [[nodiscard]] bool linkLost() const override { return m_bus.linkLost(); }
  void markLinkLost() override { m_bus.markLinkLost(); }
  void clearLinkLoss() override { m_bus.clearLinkLoss(); }
  void clearLink() override { m_bus.clearLink(); }
  void setResponseWait(std::chrono::milliseconds wait) override { m_bus.setResponseWait(wait); }
  [[nodiscard]] LineActivity lineActivity() const override {
    return {m_bus.bytesReceived(), m_bus.collectingReply()};
  }

  QCoro::Task<BusResult<std::vector<DriveValue>>> readGroup(const models::ParameterGroup& group,
                                                            ValueArrived arrived) override;
  QCoro::Task<BusResult<std::vector<DriveValue>>> readParameters(
      std::vector<models::ParameterTarget> targets, ValueArrived arrived) override;
  [[nodiscard]] WriteCheck checkWrite(const models::ParameterTarget& target, std::string_view text,
                                      bool asInteger) const override;
  QCoro::Task<BusAck> writeParameter(models::ParameterTarget target, WriteValue value) override;
  QCoro::Task<BusAck> writeParameterBlock(const models::ParameterGroup& group, std::size_t firstRow,
                                          std::vector<WriteValue> values) override;
  QCoro::Task<BusResult<DriveValue>> readParameter(models::ParameterTarget target) override;
  QCoro::Task<BusResult<bool>> checkServoOn() override;

  QCoro::Task<BusResult<std::vector<DriveValue>>> readStatusBlock(ValueArrived arrived) override;
  QCoro::Task<BusResult<TerminalBits>> readTerminals() override;
  QCoro::Task<BusResult<std::vector<float>>> readTerminalAssignments(TerminalSide side) override;

  QCoro::Task<BusResult<float>> readPresentAlarm() override;
  QCoro::Task<BusResult<std::vector<float>>> readAlarmHistory() override;
  QCoro::Task<BusAck> resetAlarm() override;
  QCoro::Task<BusAck> resetAlarmHistory() override;

  QCoro::Task<BusAck> sendCommand(models::TestCommand command) override;
  QCoro::Task<BusAck> forceInputs(std::uint16_t forceWord) override;

 private:
  // A frame answered by a ten-byte acknowledgement (function 6 and the commands).
  QCoro::Task<BusAck> acknowledged(std::vector<std::uint8_t> frame);
  // A register read whose values are handed out one by one as `arrived` asks.
  QCoro::Task<BusResult<std::vector<DriveValue>>> readValues(std::uint16_t firstRegister,
                                                             std::uint16_t count,
                                                             ValueArrived arrived);
  // An alarm read (function 0x50) whose reply must carry `count` values.
  QCoro::Task<BusResult<std::vector<float>>> readAlarmFrame(models::AlarmFrame frame,
                                                            std::size_t count);

  const models::ModelProfile& m_profile;
  RtuModelRegisters m_registers;
  RtuBus m_bus;
};

}  // namespace tarvo::link
