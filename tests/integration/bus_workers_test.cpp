// The servo-on check and the read-back of the parameter pages against the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <memory>
#include <sstream>

#include "link/port/rtu_bus.h"
#include "link/port/run_and_wait.h"
#include "models/model_profile.h"
#include "params/bus_workers.h"
#include "sim/simulated_drive.h"

namespace tarvo::params {
namespace {

using models::Model;

// Each test runs once per model; the fixture builds a fresh simulated drive, opens a port on its
// device and puts an RtuBus on that port using the model's register table.
class BusWorkersTest : public ::testing::TestWithParam<Model> {
 protected:
  // The members are built in declaration order, and the bus uses both the profile and the port, so
  // those two must stay declared above it.
  BusWorkersTest()
      : profile(models::modelProfile(GetParam())),
        drive(std::make_unique<sim::SimulatedDrive>(options())),
        bus(*profile.link.rtuRegisters, port) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(drive->devicePath());
    EXPECT_TRUE(port.open(settings));
    // With the station query marked done and the address fixed at 1, workers send their frames
    // straight to station 1 instead of asking the drive for its station first.
    bus.state().StationQueryPending = false;
    bus.state().StationAddress = 1;
  }

  sim::SimulatorOptions options() const {
    sim::SimulatorOptions result;
    result.model = GetParam();
    return result;
  }

  // runAndWait runs the worker to its end and returns its result: true or false for the servo-on
  // input, or nullopt when the drive gave no usable answer.
  std::optional<bool> servoOn() {
    return link::runAndWait(TThread_CHK_SOVOEN(profile.link.servoOnCheck, bus));
  }

  const models::ModelProfile& profile;
  std::unique_ptr<sim::SimulatedDrive> drive;
  link::ComPort port;
  link::RtuBus bus;
};

TEST_P(BusWorkersTest, ServoOnCheckFollowsTheServoOnInput) {
  EXPECT_EQ(servoOn(), std::optional<bool>(false));
  drive->setServoOn(true);
  EXPECT_EQ(servoOn(), std::optional<bool>(true));
  EXPECT_TRUE(bus.state().ServoOn);
  drive->setServoOn(false);
  EXPECT_EQ(servoOn(), std::optional<bool>(false));
}

TEST_P(BusWorkersTest, ServoOnCheckWithoutAnAnswerIsUnknown) {
  // The rule makes the drive answer every request with an exception, so the check has no reading
  // and must report unknown rather than false.
  drive->addFault(*sim::parseFaultRule("exception:every=1").rule);
  EXPECT_EQ(servoOn(), std::nullopt);
}

TEST_P(BusWorkersTest, ReadAgainShowsWhatTheDriveHoldsWithTheRowsDecimals) {
  // The first row with decimals of the first group.
  const models::ParameterGroup& group = profile.groups.front();
  // A negative Decimals is the row's number of decimal places with its sign flipped, which is why
  // it is negated for setprecision below.
  const auto row = std::find_if(group.rows.begin(), group.rows.end(),
                                [](const auto& r) { return r.descriptor.Decimals < 0; });
  ASSERT_NE(row, group.rows.end());
  const std::uint16_t address = row->descriptor.Register();
  // Adding 0.123456 gives more digits than any row shows, so the text only matches if the worker
  // rounds to the row's decimals: a minimum of 1 with Decimals -2 yields 1.123456 and is expected
  // back as "1.12".
  const double value = row->descriptor.Minimum + 0.123456;
  std::ostringstream expected;  // e.g. "1.12" for two decimals
  expected << std::fixed << std::setprecision(-row->descriptor.Decimals) << value;
  ASSERT_TRUE(drive->setRegister(address, value));
  // The read-again worker works from the bus state, so the register, a count of one and the row's
  // descriptor are set before it runs.
  bus.state().Register = address;
  bus.state().WriteCount = 1;
  bus.state().CurrentDescriptor = row->descriptor;
  const auto text = link::runAndWait(TThread_Read_Again(bus));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, expected.str());
}

// The name generator strips hyphens for the same reason testName does, giving suites such as
// Rtu/BusWorkersTest.Foo/KV200S.
INSTANTIATE_TEST_SUITE_P(Rtu, BusWorkersTest,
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
  // The assignment registers are consecutive, one per input, so adding 3 reaches the fourth input;
  // only that input holds the servo-on code.
  ASSERT_TRUE(drive->setRegister(check.assignmentRegister, 0));      // P7-01: none
  ASSERT_TRUE(drive->setRegister(check.assignmentRegister + 3, 1));  // P7-04: servo on
  drive->setServoOn(true);
  link::ComPort port;
  link::RtuBus bus(*profile.link.rtuRegisters, port);
  link::PortSettings settings;
  settings.device = QString::fromStdString(drive->devicePath());
  ASSERT_TRUE(port.open(settings));
  bus.state().StationQueryPending = false;
  bus.state().StationAddress = 1;
  // The check must follow the assignment to the fourth input: its bit at index 3 is set and the
  // unassigned first input stays clear.
  EXPECT_EQ(link::runAndWait(TThread_CHK_SOVOEN(check, bus)), std::optional<bool>(true));
  EXPECT_EQ(bus.state().InputBits[3], 1);
  EXPECT_EQ(bus.state().InputBits[0], 0);
}

}  // namespace
}  // namespace tarvo::params
