// The drive interface over the register protocol against the simulator: the servo-on
// check and the read-back of the parameter pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <memory>
#include <sstream>

#include "link/value_codec.h"
#include "models/model_profile.h"
#include "params/parameter_reads.h"
#include "params/write_report.h"
#include "params/write_sequence.h"
#include "runtime/link/com_port.h"
#include "runtime/link/rtu_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "sim/simulated_drive.h"

namespace tarvo::params {
namespace {

using models::Model;

class RtuDriveLinkTest : public ::testing::TestWithParam<Model> {
 protected:
  RtuDriveLinkTest()
      : profile(models::modelProfile(GetParam())),
        drive(std::make_unique<sim::SimulatedDrive>(options())),
        driveLink(profile, port) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(drive->devicePath());
    EXPECT_TRUE(port.open(settings));
    driveLink.setStation(1);
  }

  sim::SimulatorOptions options() const {
    sim::SimulatorOptions result;
    result.model = GetParam();
    return result;
  }

  std::optional<bool> servoOn() {
    const auto result = link::runAndWait(driveLink.checkServoOn());
    return result ? std::optional<bool>(*result) : std::nullopt;
  }

  const models::ModelProfile& profile;
  std::unique_ptr<sim::SimulatedDrive> drive;
  link::ComPort port;
  link::RtuDriveLink driveLink;
};

TEST_P(RtuDriveLinkTest, ServoOnCheckFollowsTheServoOnInput) {
  EXPECT_EQ(servoOn(), std::optional<bool>(false));
  drive->setServoOn(true);
  EXPECT_EQ(servoOn(), std::optional<bool>(true));
  drive->setServoOn(false);
  EXPECT_EQ(servoOn(), std::optional<bool>(false));
}

TEST_P(RtuDriveLinkTest, ServoOnCheckWithoutAnAnswerIsUnknown) {
  drive->addFault(*sim::parseFaultRule("exception:every=1").rule);
  EXPECT_EQ(servoOn(), std::nullopt);
}

TEST_P(RtuDriveLinkTest, ReadAgainShowsWhatTheDriveHoldsWithTheRowsDecimals) {
  // The first row with decimals of the first group.
  const models::ParameterGroup& group = profile.groups.front();
  const auto row = std::find_if(group.rows.begin(), group.rows.end(),
                                [](const auto& r) { return r.descriptor.roundingExponent < 0; });
  ASSERT_NE(row, group.rows.end());
  const std::uint16_t address = row->descriptor.registerAddress;
  const double value = row->descriptor.minimum + 0.123456;
  std::ostringstream expected;  // e.g. "1.12" for two decimals
  expected << std::fixed << std::setprecision(-row->descriptor.roundingExponent) << value;
  ASSERT_TRUE(drive->setRegister(address, value));
  const auto text = link::runAndWait(readBackText(group, *row, driveLink));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, expected.str());
}

// A limit the row's decimals would round past (KV-200S P2-08: whole numbers, up to
// 9999.9) is written, read back and shown as itself: the write is confirmed, not
// reported as a read-back mismatch, and the text shown can be written again.
TEST_P(RtuDriveLinkTest, AFractionalLimitIsWrittenAndShownAsItself) {
  int rowsAtSuchLimits = 0;
  for (const models::ParameterGroup& group : profile.groups) {
    for (const models::ParameterRow& row : group.rows) {
      const link::ParameterDescriptor& d = row.descriptor;
      const std::string rounded = link::numberToDisplayText(d.maximum, d.roundingExponent);
      if (d.kind != link::ValueKind::Float || row.options.source != models::ValueSource::ByInput ||
          link::encodeForWrite(d, rounded).ok()) {
        continue;
      }
      ++rowsAtSuchLimits;
      SCOPED_TRACE(std::string(row.code));
      const std::string maximum = link::parameterValueText(d, d.maximum);
      const WriteResult result =
          link::runAndWait(writeRow(group, row, RowInput{maximum, -1}, driveLink));
      ASSERT_EQ(result.outcome, WriteOutcome::Sent);
      EXPECT_EQ(result.readBack, std::optional<std::string>(maximum));
      EXPECT_EQ(writeReport(row, result, {}), std::nullopt);
    }
  }
  if (GetParam() == Model::Kv200S) {
    EXPECT_GT(rowsAtSuchLimits, 0) << "P2-08 goes up to 9999.9 and shows whole numbers";
  }
}

// The test pages' two operations: a command frame the drive acknowledges and acts on,
// and the forcing word the input terminals follow (bit i is 0 while input i is on).
TEST_P(RtuDriveLinkTest, CommandsAreAcknowledgedAndTheInputsFollowTheForcingWord) {
  const models::TestOperationProfile& tests = profile.testOperation;
  const models::TestCommand& command =
      tests.jog.available ? tests.jog.jogOn : tests.positionTeaching.modes.front().command;
  const link::BusAck acknowledged = link::runAndWait(driveLink.sendCommand(command));
  ASSERT_TRUE(acknowledged.ok()) << link::describeBusError(acknowledged.error());
  EXPECT_EQ(drive->framesReceived(command.function), 1U);

  for (const std::uint16_t word : {0x0FFE, 0x0AAA}) {
    ASSERT_TRUE(link::runAndWait(driveLink.forceInputs(word)).ok());
    const auto terminals = link::runAndWait(driveLink.readTerminals());
    ASSERT_TRUE(terminals.ok());
    for (std::size_t i = 0; i < link::kInputTerminals; ++i) {
      EXPECT_EQ(terminals->inputs[i], ((word >> i) & 1U) == 0 ? 1 : 0) << "input " << i;
    }
  }

  // A forcing write the drive refuses comes back as its exception, not as an
  // acknowledgement.
  drive->addFault(*sim::parseFaultRule("exception:every=1").rule);
  const link::BusAck refused = link::runAndWait(driveLink.forceInputs(0x0FFF));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, link::BusErrorKind::DriveException);
  EXPECT_NE(refused.error().exceptionCode, 0);
}

// Two sessions one after the other on one line, as two tarvo runs or a loader's
// reconnect: the first session's read is answered 1.5 s late, after it gave up, while
// the second session's read of the same length waits. The second session proves the line
// in step first, so it gets its own parameter's value, never the first one's.
TEST_P(RtuDriveLinkTest, ASecondSessionNeverTakesTheFirstSessionsLateReply) {
  ASSERT_GE(profile.groups.size(), 2U);
  const models::ParameterGroup& group = profile.groups[1];
  ASSERT_GE(group.rows.size(), 2U);
  const models::ParameterRow& first = group.rows[0];
  const models::ParameterRow& second = group.rows[1];
  const double firstValue = first.descriptor.maximum;
  const double secondValue = second.descriptor.minimum;
  ASSERT_NE(static_cast<float>(firstValue), static_cast<float>(secondValue));
  ASSERT_TRUE(drive->setRegister(first.descriptor.registerAddress, firstValue));
  ASSERT_TRUE(drive->setRegister(second.descriptor.registerAddress, secondValue));
  // In step, so that the late reply is the first session's parameter read itself.
  ASSERT_TRUE(link::runAndWait(driveLink.readParameter(models::targetOf(group, second))).ok());
  drive->addFault(
      *sim::parseFaultRule("delay:n=" + std::to_string(drive->transactions() + 1) + ",ms=1500")
           .rule);
  const auto late = link::runAndWait(driveLink.readParameter(models::targetOf(group, first)));
  ASSERT_FALSE(late.ok()) << "the first session gives up after its response wait";
  port.close();

  link::ComPort secondPort;
  link::PortSettings settings;
  settings.device = QString::fromStdString(drive->devicePath());
  ASSERT_TRUE(secondPort.open(settings));
  link::RtuDriveLink secondSession(profile, secondPort);
  secondSession.setStation(1);
  secondSession.clearLink();
  const auto value = link::runAndWait(secondSession.readParameter(models::targetOf(group, second)));
  ASSERT_TRUE(value.ok()) << link::describeBusError(value.error());
  EXPECT_EQ(value->number, static_cast<float>(secondValue))
      << "the first session's late reply (" << firstValue << ") passed for this read";
}

INSTANTIATE_TEST_SUITE_P(Rtu, RtuDriveLinkTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           std::string name(models::modelName(model.param));
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// KV-300 finds the servo-on input through the terminal assignments.
TEST(ServoOnCheckKv300, UsesTheInputAssignedTheServoOnFunction) {
  sim::SimulatorOptions options;
  auto drive = std::make_unique<sim::SimulatedDrive>(options);
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  const auto& check = profile.link.servoOnCheck;
  ASSERT_TRUE(drive->setRegister(check.assignmentRegister, 0));      // P7-01: none
  ASSERT_TRUE(drive->setRegister(check.assignmentRegister + 3, 1));  // P7-04: servo on
  drive->setServoOn(true);
  link::ComPort port;
  link::RtuDriveLink driveLink(profile, port);
  link::PortSettings settings;
  settings.device = QString::fromStdString(drive->devicePath());
  ASSERT_TRUE(port.open(settings));
  driveLink.setStation(1);
  const auto servoOn = link::runAndWait(driveLink.checkServoOn());
  ASSERT_TRUE(servoOn.ok());
  EXPECT_TRUE(*servoOn);
  const auto terminals = link::runAndWait(driveLink.readTerminals());
  ASSERT_TRUE(terminals.ok());
  EXPECT_EQ(terminals->inputs[3], 1);
  EXPECT_EQ(terminals->inputs[0], 0);
  // With the servo-on function taken off P7-04, input 3 no longer tells.
  ASSERT_TRUE(drive->setRegister(check.assignmentRegister + 3, 0));
  const auto unassigned = link::runAndWait(driveLink.checkServoOn());
  ASSERT_TRUE(unassigned.ok());
  EXPECT_FALSE(*unassigned);
}

}  // namespace
}  // namespace tarvo::params
