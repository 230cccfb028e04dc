// The status read loop against the simulated drive in the process: cycles, stop, lost
// link. The response wait is shortened with the drive's delays; the serial port's own
// timeouts are tested over a pseudo-terminal in rtu_bus_test.cpp.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <memory>

#include "models/model_profile.h"
#include "runtime/link/rtu_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "runtime/sim/in_process_drive.h"
#include "status/status_reader.h"

namespace tarvo::status {
namespace {

using models::Model;

sim::SimulatorOptions optionsFor(Model model) {
  sim::SimulatorOptions options;
  options.model = model;
  return options;
}

class StatusReaderTest : public ::testing::TestWithParam<Model> {
 protected:
  // Members are built in declaration order, so `drive` exists before `port`'s lookup can run, and
  // `driveLink` and `reader` receive an already built profile and port.
  StatusReaderTest()
      : profile(models::modelProfile(GetParam())),
        drive(std::make_unique<sim::InProcessDrive>(optionsFor(GetParam()), kTimeScale)),
        port([this](const QString& device) {
          // The port opens only the simulated drive's own device name; any other name gets
          // nullptr, and `drive` keeps ownership of the pointer it hands out.
          return device == drive->deviceName() ? drive.get() : nullptr;
        }),
        driveLink(profile, port),
        reader(profile, driveLink) {
    link::PortSettings settings;
    settings.device = drive->deviceName();
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a constructor.
    EXPECT_TRUE(port.open(settings));
    driveLink.setStation(1);
    driveLink.setResponseWait(std::chrono::milliseconds(100));
  }

  // The reader is stopped here, before members are destroyed in reverse order (reader, driveLink,
  // port, drive), so no transaction is left running on a port or drive being torn down.
  ~StatusReaderTest() override { link::runAndWait(reader.stop()); }

  // Runs the loop until `count` cycles have been reported (or the deadline passes).
  std::vector<StatusCycle> cycles(int count) {
    std::vector<StatusCycle> seen;
    const auto connection =
        QObject::connect(&reader, &StatusReader::cycleCompleted,
                         [&seen](const StatusCycle& cycle) { seen.push_back(cycle); });
    reader.start();
    QElapsedTimer clock;
    clock.start();
    // The loop gives up after 10000 ms, so the vector may hold fewer than `count` cycles; callers
    // check the size themselves.
    while (static_cast<int>(seen.size()) < count && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The reader is stopped before disconnecting, so no late cycle reaches the lambda, which holds
    // a reference to the local `seen` after return.
    link::runAndWait(reader.stop());
    QObject::disconnect(connection);
    return seen;
  }

  const models::ModelProfile& profile;
  // Passed to the simulated drive together with the 100 ms response wait in the constructor.
  static constexpr double kTimeScale = 0.1;

  std::unique_ptr<sim::InProcessDrive> drive;
  sim::InProcessPort port;
  link::RtuDriveLink driveLink;
  StatusReader reader;
};

TEST_P(StatusReaderTest, CyclesReportStatusLampsAndNormal) {
  const auto seen = cycles(3);
  ASSERT_GE(seen.size(), 3U);
  const StatusCycle& last = seen.back();
  EXPECT_FALSE(last.texts.empty());
  EXPECT_EQ(last.inputLamps.size(), profile.status.inputLamps.size());
  EXPECT_EQ(last.outputLamps.size(), profile.status.outputLamps.size());
  EXPECT_EQ(last.alarmText, std::optional<std::string>("Normal"));
  // `cycles()` always stops the reader before returning.
  EXPECT_FALSE(reader.running());
}

TEST_P(StatusReaderTest, PresentAlarmIsReadAndNamed) {
  drive->raiseAlarm(3);  // "OVER LOAD" on every model
  const auto seen = cycles(2);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().alarmText, std::optional<std::string>("OVER LOAD"));
  EXPECT_GT(drive->framesReceived(link::kAlarmRead), 0U);
}

TEST_P(StatusReaderTest, StopEndsTheLoopAfterItsTransaction) {
  reader.start();
  EXPECT_TRUE(reader.running());
  link::runAndWait(reader.stop());
  EXPECT_FALSE(reader.running());
  // The request count is taken after the stop completes; 200 ms of event processing must then add
  // none.
  const auto frames = drive->requests().size();
  // Nothing more goes out once the reader has stopped.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 200) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(drive->requests().size(), frames);
}

TEST_P(StatusReaderTest, ThreeTimeoutsEndTheLoopWithALostLink) {
  QSignalSpy lost(&reader, &StatusReader::linkLost);
  drive->addFault(*sim::parseFaultRule("cable-pulled:after=0").rule);
  reader.start();
  // Up to 8000 ms is allowed for the signal, while the link's response wait is 100 ms per
  // transaction.
  EXPECT_TRUE(lost.wait(8000));
  EXPECT_EQ(lost.count(), 1);
  EXPECT_FALSE(reader.running());
  EXPECT_TRUE(driveLink.linkLost());
}

INSTANTIATE_TEST_SUITE_P(Rtu, StatusReaderTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           std::string name(models::modelName(model.param));
                           // GoogleTest parameter names may hold only letters, digits and
                           // underscores, so the hyphen in a model name is removed.
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
}  // namespace tarvo::status
