// The simulation page of every loader that has one, against the simulated drive: the
// live motor speed read back to back, the mode switches' frames with the reader stopped
// around them, an unanswered switch, and closing back to one status reader.
#include <QLabel>

#include "link/request_frames.h"
#include "test_page_fixture.h"
#include "testop/tform_simulation.h"

namespace tarvo::loader::test {
namespace {

using models::Model;

class SimulationPageTest : public TestPageTest {
 protected:
  const models::SimulationPageProfile& simulation() const {
    return profile.testOperation.simulation;
  }
  void openSimulation() {
    page = openTestPage<testop::TForm_Simulation>(
        [this] { clickMainButton(models::MainButtonRole::Simulation); });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([this] { return page->valuesRead() > 0; }));
  }
  bool driveSimulating() {
    bool on = false;
    drive->withDrive([&on](sim::DriveModel& model) { on = model.simulationMode(); });
    return on;
  }
  // Requests other than the live value's read.
  std::vector<Frame> commandsSent() const {
    std::vector<Frame> frames = sent();
    std::erase_if(frames, [this](const Frame& frame) { return isValueRead(frame); });
    return frames;
  }
  bool isValueRead(const Frame& frame) const {
    if (simulation().value.letter == 0) {
      return frame == link::buildReadRequest(drive->station(),
                                             simulation().value.descriptor.registerAddress, 1);
    }
    // The character link's read of status item W01: FF 'P' 'R' 'W' '0' '1' 03 check.
    return frame.size() > 5 && frame[3] == 'W' && frame[4] == '0' && frame[5] == '1';
  }

  QPointer<testop::TForm_Simulation> page;
};

TEST_P(SimulationPageTest, ShowsTheMotorSpeedLiveAndReadsNothingElse) {
  openSimulation();
  EXPECT_FALSE(window->session().statusRunning());
  const int before = page->valuesRead();
  ASSERT_TRUE(waitUntil([&] { return page->valuesRead() >= before + 3; }));
  EXPECT_FALSE(control<QLabel>("STextSimulation_01")->text().isEmpty());
  EXPECT_TRUE(commandsSent().empty()) << "only the value is read, over and over";
  EXPECT_FALSE(sent().empty());
  closeWithButton("btnClose");
}

TEST_P(SimulationPageTest, ModeSwitchesSendTheirFramesBetweenReads) {
  openSimulation();
  pressButton("btnS_Mode_On");
  EXPECT_TRUE(driveSimulating());
  EXPECT_TRUE(page->reading()) << "the reader starts again";
  pressButton("btnS_Mode_Off");
  EXPECT_FALSE(driveSimulating());
  EXPECT_EQ(commandsSent(),
            (std::vector<Frame>{frameOf(simulation().modeOn), frameOf(simulation().modeOff)}));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  const int before = page->valuesRead();
  EXPECT_TRUE(waitUntil([&] { return page->valuesRead() > before; }));
}

TEST_P(SimulationPageTest, AnUnansweredModeOnSaysSoAndTheReaderResumes) {
  openSimulation();
  addFault("no-reply:every=1");
  // The reader's reads go unanswered too; the command waits its turn after the read in
  // progress.
  pressButton("btnS_Mode_On");
  EXPECT_EQ(dialogs.messages(), QStringList{"Instruction fail. Try again"});
  EXPECT_TRUE(page->reading());
  drive->clearFaults();
  const int before = page->valuesRead();
  EXPECT_TRUE(waitUntil([&] { return page->valuesRead() > before; }));
}

TEST_P(SimulationPageTest, ClosingLeavesTheModeOnAndOneStatusReaderRuns) {
  openSimulation();
  pressButton("btnS_Mode_On");
  page->close();
  ASSERT_TRUE(waitUntil([this] { return page.isNull(); }));
  EXPECT_TRUE(driveSimulating()) << "closing does not switch simulation mode off";
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(waitForCycles(2));
}

INSTANTIATE_TEST_SUITE_P(Loaders, SimulationPageTest, ::testing::Values(Model::Kv200, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
