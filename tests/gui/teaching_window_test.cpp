// The KV-200S position teaching window, opened from the P5 page: the position read live,
// the command frames of its buttons, SAVE storing the position shown into the chosen P5
// parameter, and a failed SAVE keeping the window open.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "link/hex_text.h"
#include "link/request_frames.h"
#include "params/parameter_page.h"
#include "test_page_fixture.h"
#include "testop/tform_jogc.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

class TeachingWindowTest : public TestPageTest {
 protected:
  const models::PositionTeachingProfile& teaching() const {
    return profile.testOperation.positionTeaching;
  }
  // P5 open, `target` chosen, "JOG" pressed.
  void openTeaching(const QString& target) {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1));
    openPage(5);
    ASSERT_NE(page, nullptr);
    auto* selector = page->findChild<QComboBox*>(qtText(teaching().selectorName));
    ASSERT_NE(selector, nullptr);
    selector->setCurrentIndex(selector->findText(target));
    press(teaching().openButton.name.data());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* candidate = qobject_cast<testop::TForm_JOGC*>(widget);
          candidate != nullptr && candidate->isVisible()) {
        window_ = candidate;
      }
    }
    ASSERT_NE(window_, nullptr);
    testPage = window_;
    ASSERT_FALSE(page->isEnabled()) << "the page waits for the teaching window";
    ASSERT_TRUE(waitUntil([this] { return window_->valuesRead() > 0; }));
  }
  QString status() const { return control<QLabel>(teaching().statusDisplay.data())->text(); }
  QString position() const { return control<QLabel>(teaching().positionDisplay.data())->text(); }
  double drivePosition() const { return drive->registerValue(teaching().positionRegister).value(); }
  // The reader is stopped around each command: the commands alone, in order.
  std::vector<Frame> commandsSent() const {
    std::vector<Frame> frames = sent();
    const Frame positionRead =
        link::buildReadRequest(drive->station(), teaching().positionRegister, 1);
    std::erase(frames, positionRead);
    return frames;
  }

  QPointer<testop::TForm_JOGC> window_;
};

TEST_P(TeachingWindowTest, TeachesThePositionShownIntoTheChosenParameter) {
  openTeaching("P5-10");
  EXPECT_EQ(window_->windowTitle(), "JOG SET WINDOW");
  EXPECT_EQ(status(), "READY...");
  EXPECT_FALSE(control<QPushButton>(teaching().clockwise.control.name.data())->isVisible());
  drive->clearRequestLog();

  // Each button's frame, with the position reads in between left out.
  const auto pressAndSee = [this](const models::TeachingCommand& command, const char* button) {
    drive->clearRequestLog();
    pressButton(button);
    EXPECT_EQ(commandsSent(), std::vector<Frame>{frameOf(command.command)}) << button;
    EXPECT_EQ(status(), qtText(command.successText)) << button;
  };
  pressAndSee(teaching().modes[0], teaching().modes[0].control.name.data());
  auto* right = control<QPushButton>(teaching().clockwise.control.name.data());
  auto* left = control<QPushButton>(teaching().counterClockwise.control.name.data());
  // The buttons say that the axis runs until ■.
  EXPECT_TRUE(right->toolTip().contains(QStringLiteral("■"))) << right->toolTip().toStdString();
  EXPECT_TRUE(left->toolTip().contains(QStringLiteral("■"))) << left->toolTip().toStdString();
  ASSERT_TRUE(right->isVisible());
  pressAndSee(teaching().clockwise, teaching().clockwise.control.name.data());
  EXPECT_FALSE(right->isEnabled());
  EXPECT_TRUE(left->isEnabled());
  EXPECT_FALSE(control<QPushButton>("Btn_Save")->isEnabled()) << "no SAVE while moving";
  EXPECT_TRUE(window_->moving());
  // Let the axis travel a little, then stop it.
  ASSERT_TRUE(waitUntil([this] { return drivePosition() != 0.0; }));
  pressAndSee(teaching().stop, teaching().stop.control.name.data());
  EXPECT_TRUE(control<QPushButton>("Btn_Save")->isEnabled());
  // The position shown catches up with the standing axis.
  ASSERT_TRUE(waitUntil([this] {
    const double standing = drivePosition();
    return position().toDouble() == standing && drivePosition() == standing;
  }));
  const QString taught = position();

  drive->clearRequestLog();
  pressButton("Btn_Save");
  ASSERT_TRUE(waitUntil([this] { return window_.isNull(); }));
  EXPECT_TRUE(page->isEnabled());
  const models::ParameterRow& target = row(5, "P5-10");
  EXPECT_DOUBLE_EQ(drive->registerValue(target.descriptor.registerAddress).value(),
                   taught.toDouble());
  EXPECT_EQ(pageText(target.display()), taught);
  const std::vector<Frame> commands = commandsSent();
  ASSERT_GE(commands.size(), 2U);
  EXPECT_EQ(commands[0], frameOf(teaching().exit.command));
  // Then the write of P5-10: function 6 to its register.
  ASSERT_GE(commands[1].size(), 4U);
  EXPECT_EQ(commands[1][1], 6);
  EXPECT_EQ(commands[1][2] << 8 | commands[1][3], target.descriptor.registerAddress);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(TeachingWindowTest, AFailedSaveKeepsTheWindowOpenWithoutAReading) {
  openTeaching("P5-10");
  const double before = drive->registerValue(row(5, "P5-10").descriptor.registerAddress).value();
  addFault("no-reply:every=1");
  pressButton("Btn_Save");
  EXPECT_EQ(status(), "JOG EXIT Fail");
  EXPECT_FALSE(window_.isNull());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->reading());
  drive->clearFaults();
  EXPECT_DOUBLE_EQ(drive->registerValue(row(5, "P5-10").descriptor.registerAddress).value(),
                   before);
}

TEST_P(TeachingWindowTest, AnUnansweredModeLeavesTheWindowAsItWas) {
  openTeaching("P5-03");
  addFault("no-reply:every=1");
  pressButton(teaching().modes[1].control.name.data());
  EXPECT_EQ(status(), "JOG_1 FAIL");
  EXPECT_FALSE(control<QRadioButton>(teaching().modes[1].control.name.data())->isChecked());
  EXPECT_FALSE(control<QPushButton>(teaching().clockwise.control.name.data())->isVisible());
  drive->clearFaults();
  EXPECT_TRUE(waitUntil([this] { return window_->reading(); }));
}

TEST_P(TeachingWindowTest, ExitLeavesTheParameterAlone) {
  openTeaching("P5-10");
  const double before = drive->registerValue(row(5, "P5-10").descriptor.registerAddress).value();
  pressButton("Btn_exit");
  ASSERT_TRUE(waitUntil([this] { return window_.isNull(); }));
  EXPECT_TRUE(page->isEnabled());
  EXPECT_DOUBLE_EQ(drive->registerValue(row(5, "P5-10").descriptor.registerAddress).value(),
                   before);
  closePage();
  EXPECT_TRUE(waitForCycles(1)) << "the status reading comes back";
}

// The page closed (title bar) while its teaching window reads: the window goes with it,
// and its reader has ended before the status reader takes the link again.
TEST_P(TeachingWindowTest, ClosingThePageTakesTheTeachingWindowWithIt) {
  openTeaching("P5-10");
  ASSERT_TRUE(window_->reading());
  const QPointer<params::ParameterPage> closing(page);
  page->close();  // the title bar: its own close button is disabled meanwhile
  page = nullptr;
  ASSERT_TRUE(waitUntil([this, &closing] { return window_.isNull() && closing.isNull(); }));
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(waitForCycles(2)) << "the status reading has the link to itself";
}

// Closed while ▶ runs, by the title bar or with its page: the stop frame goes out before
// the window goes. Refused by the user, nothing is sent; a stop the
// drive does not acknowledge keeps the window open with its ■.
TEST_P(TeachingWindowTest, ClosingWhileTheAxisMovesStopsItFirst) {
  const auto startMoving = [this] {
    pressButton(teaching().modes[0].control.name.data());
    pressButton(teaching().clockwise.control.name.data());
    ASSERT_TRUE(window_->moving());
    ASSERT_TRUE(waitUntil([this] { return drivePosition() != 0.0; }));
  };
  openTeaching("P5-10");
  const Frame stop = frameOf(teaching().stop.command);
  startMoving();

  // No: nothing is sent and the axis runs on.
  drive->clearRequestLog();
  dialogs.queueConfirm(false);
  window_->close();
  EXPECT_FALSE(window_.isNull());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(commandsSent(), std::vector<Frame>{});

  // The stop not acknowledged: the window stays.
  addFault("no-reply:every=1");
  dialogs.queueConfirm(true);
  window_->close();
  EXPECT_FALSE(window_.isNull());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->moving());
  drive->clearFaults();

  // Yes: the stop goes out, then the window. (After the unanswered stop the line first
  // proves itself in step with its sync read, which is no command.)
  drive->clearRequestLog();
  dialogs.queueConfirm(true);
  window_->close();
  ASSERT_TRUE(waitUntil([this] { return window_.isNull() || !window_->isVisible(); }));
  std::vector<Frame> commands = commandsSent();
  const link::LineSyncRead sync = profile.link.rtuRegisters->lineSync;
  std::erase(commands, link::buildReadRequest(drive->station(), sync.firstRegister, sync.count));
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), stop);

  // With its page: the same stop, without a question.
  closePage();
  openTeaching("P5-10");
  startMoving();
  drive->clearRequestLog();
  const QPointer<params::ParameterPage> closing(page);
  page->close();
  page = nullptr;
  ASSERT_TRUE(waitUntil([this, &closing] { return window_.isNull() && closing.isNull(); }));
  const std::vector<Frame> withPage = commandsSent();
  ASSERT_FALSE(withPage.empty());
  std::string log;
  for (const Frame& frame : withPage) {
    log += link::toHex(frame) + " ";
  }
  EXPECT_EQ(withPage.front(), stop) << log;
}

INSTANTIATE_TEST_SUITE_P(Loaders, TeachingWindowTest, ::testing::Values(Model::Kv200S),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
