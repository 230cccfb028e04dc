#pragma once

#include "models/model_profile.h"
#include "runtime/asciilink/ascii_bus.h"
#include "runtime/link/drive_link.h"

// The drive interface over the character link (KV-100): every value is read by its own
// request (group letter and row number, status item, monitor item) and arrives as text;
// a write sends the value as text after checking it against the row's limits. Operations
// the link has no request for (station query, terminal assignments, input forcing)
// answer NotOnThisLink and send nothing; the model profile keeps their windows away.
namespace tarvo::asciilink {

class AsciiDriveLink : public link::DriveLink {
  Q_OBJECT

 public:
  AsciiDriveLink(const models::ModelProfile& profile, link::SerialPort& port,
                 QObject* parent = nullptr);

  // The character link addresses whatever drive answers: there is no station.
  [[nodiscard]] std::uint8_t station() const override { return 0; }
  void setStation(std::uint8_t /*station*/) override {}
  QCoro::Task<link::BusResult<std::uint8_t>> queryStation() override;
  QCoro::Task<link::BusAck> checkLink() override;
  // One model speaks the character link: there is no other to tell it from.
  QCoro::Task<link::BusAck> confirmModel() override;
  void setProbingStations(bool /*probing*/) override {}

  [[nodiscard]] bool portOpen() const override { return m_bus.portOpen(); }
  [[nodiscard]] bool linkLost() const override { return m_bus.linkLost(); }
  void markLinkLost() override { m_bus.markLinkLost(); }
  void clearLinkLoss() override { m_bus.clearLinkLoss(); }
  void clearLink() override { m_bus.clearLink(); }
  // The link's own waits (100, 500, 2000 ms) scaled by `wait` over the register
  // protocol's response wait, so tests shorten both kinds of link alike.
  void setResponseWait(std::chrono::milliseconds wait) override;
  [[nodiscard]] link::LineActivity lineActivity() const override {
    return {m_bus.bytesReceived(), m_bus.collectingFrame()};
  }

  QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> readGroup(
      const models::ParameterGroup& group, link::ValueArrived arrived) override;
  QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> readParameters(
      std::vector<models::ParameterTarget> targets, link::ValueArrived arrived) override;
  [[nodiscard]] link::WriteCheck checkWrite(const models::ParameterTarget& target,
                                            std::string_view text, bool asInteger) const override;
  // The value goes out as text, rounded to the record's decimal places; whether it was
  // checked as a whole number makes no difference here.
  QCoro::Task<link::BusAck> writeParameter(models::ParameterTarget target,
                                           link::WriteValue value) override;
  // No block writes on this link: NotOnThisLink, nothing sent.
  QCoro::Task<link::BusAck> writeParameterBlock(const models::ParameterGroup& group,
                                                std::size_t firstRow,
                                                std::vector<link::WriteValue> values) override;
  QCoro::Task<link::BusResult<link::DriveValue>> readParameter(
      models::ParameterTarget target) override;
  QCoro::Task<link::BusResult<bool>> checkServoOn() override;

  QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> readStatusBlock(
      link::ValueArrived arrived) override;
  QCoro::Task<link::BusResult<link::TerminalBits>> readTerminals() override;
  QCoro::Task<link::BusResult<std::vector<float>>> readTerminalAssignments(
      link::TerminalSide side) override;

  QCoro::Task<link::BusResult<float>> readPresentAlarm() override;
  QCoro::Task<link::BusResult<std::vector<float>>> readAlarmHistory() override;
  QCoro::Task<link::BusAck> resetAlarm() override;
  QCoro::Task<link::BusAck> resetAlarmHistory() override;

  QCoro::Task<link::BusAck> sendCommand(models::TestCommand command) override;
  QCoro::Task<link::BusAck> forceInputs(std::uint16_t forceWord) override;

  [[nodiscard]] AsciiBus& bus() { return m_bus; }

 private:
  // One read after another, each handed to `arrived` as it comes. A read that gets no
  // answer leaves its value out and the result an error; the reads stop early once the
  // link is found lost or the port is closed.
  QCoro::Task<link::BusResult<std::vector<link::DriveValue>>> readEach(
      std::vector<AsciiAddress> addresses, link::ValueArrived arrived);
  QCoro::Task<link::BusResult<link::DriveValue>> readValue(AsciiAddress address);

  const models::ModelProfile& m_profile;
  AsciiBus m_bus;
};

// The drive's value text as a value: the text without its padding, and its number.
link::DriveValue driveValueFromText(std::string_view valueText);

// The codes of a history reply: `digits` characters per code, in the order received;
// a pair that is no number gives NaN, which names no alarm.
std::vector<float> historyCodesFromText(std::string_view text, std::size_t digits,
                                        std::size_t count);

}  // namespace tarvo::asciilink
