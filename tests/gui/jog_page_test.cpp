// The jog page of every loader that has one, against the simulated drive: the exact
// command frames on the wire, hold to run with its stop frames however the hold ends,
// the emergency stop, the jog speed, and closing with jog mode on.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/link/run_and_wait.h"
#include "test_page_fixture.h"
#include "testop/tform_jog.h"
#include "ui/hold_button.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

class JogPageTest : public TestPageTest {
 protected:
  const models::JogPageProfile& jog() const { return profile.testOperation.jog; }

  void openJog() {
    // The page is opened by the main window's button for the Jog role.
    jogPage =
        openTestPage<testop::TForm_JOG>([this] { clickMainButton(models::MainButtonRole::Jog); });
    ASSERT_NE(jogPage, nullptr);
  }

  // Only sets the text. Nothing is written until btnJOG_01 is pressed.
  void typeSpeed(const QString& text) {
    auto* edit = control<QLineEdit>("EditJOG_01");
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
  }
  // The simulated motor's speed after `seconds` more of the drive's time.
  double motorSpeedAfter(double seconds) {
    double speed = 0;
    // Advancing the model's own clock makes the speed depend on the seconds given, not on how long
    // the test took.
    drive->withDrive([&speed, seconds](sim::DriveModel& model) {
      model.advance(seconds);
      speed = model.motorSpeed();
    });
    return speed;
  }
  ui::HoldButton* forward() const { return control<ui::HoldButton>("BtnJog_Forward1"); }
  ui::HoldButton* reverse() const { return control<ui::HoldButton>("BtnJog_Reverse"); }

  // What went out but read requests: the commands and the speed's writes. Reads go out
  // between them (the live values, the speed read back, the line's own checks).
  std::vector<Frame> commandsSent() const {
    std::vector<Frame> frames = sent();
    // The second byte of a frame is its function code. Frames shorter than two bytes are kept
    // rather than indexed past their end.
    std::erase_if(frames, [](const Frame& frame) {
      return frame.size() >= 2 && frame[1] == link::kReadRegisters;
    });
    return frames;
  }

  QPointer<testop::TForm_JOG> jogPage;
};

TEST_P(JogPageTest, OpensWithTheSpeedReadAndClosingRestartsTheStatus) {
  openJog();
  EXPECT_EQ(jogPage->windowTitle(), "JOG MODE");
  // Opening the page stops the status reading and disables the main window until the page closes.
  EXPECT_FALSE(window->session().statusRunning()) << "no status reading while the page is open";
  EXPECT_FALSE(window->isEnabled());
  // The speed label is filled when the page opens, so the speed must have been read by then.
  EXPECT_FALSE(control<QLabel>("STextJOG_01")->text().isEmpty());
  EXPECT_FALSE(forward()->isVisible());
  EXPECT_FALSE(reverse()->isVisible());
  pressButton("btnClose");
  // The page deletes itself on close, which the QPointer shows by becoming null.
  ASSERT_TRUE(waitUntil([this] { return jogPage.isNull(); }));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
  // Two more cycles prove the restarted status reading actually runs.
  EXPECT_TRUE(waitForCycles(2));
}

TEST_P(JogPageTest, JogOnHoldToRunReleaseAndJogOffPutTheirFramesOnTheWire) {
  openJog();
  pressButton("BtnJogOn");
  EXPECT_TRUE(forward()->isVisible());
  // Close is disabled while jog mode is on, until JOG OFF is pressed.
  EXPECT_FALSE(control<QPushButton>("btnClose")->isEnabled());

  QTest::mousePress(forward(), Qt::LeftButton);
  EXPECT_TRUE(jogPage->running());
  EXPECT_FALSE(control<QAbstractButton>("BtnJogOff")->isEnabled()) << "no JOG OFF during a run";
  QTest::mouseRelease(forward(), Qt::LeftButton);
  EXPECT_FALSE(jogPage->running());
  EXPECT_TRUE(control<QAbstractButton>("BtnJogOff")->isEnabled());

  QTest::mousePress(reverse(), Qt::LeftButton);
  QTest::mouseRelease(reverse(), Qt::LeftButton);
  pressButton("BtnJogOff");
  EXPECT_FALSE(forward()->isVisible());
  EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());

  // Every end of a hold sends the stop frame twice, so each run is followed by two stops.
  const std::vector<Frame> expected{frameOf(jog().jogOn),      frameOf(jog().forwardRun),
                                    frameOf(jog().stop),       frameOf(jog().stop),
                                    frameOf(jog().reverseRun), frameOf(jog().stop),
                                    frameOf(jog().stop),       frameOf(jog().jogOff)};
  EXPECT_EQ(commandsSent(), expected);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(JogPageTest, TheMotorRunsWhileHeld) {
  openJog();
  // The speed is written by btnJOG_01 before jog mode goes on.
  typeSpeed(QStringLiteral("300"));
  pressButton("btnJOG_01");
  pressButton("BtnJogOn");
  QTest::mousePress(forward(), Qt::LeftButton);
  EXPECT_GT(motorSpeedAfter(1.0), 100.0);
  QTest::mouseRelease(forward(), Qt::LeftButton);
  // One second after the release, the model's motor has come to a standstill.
  EXPECT_EQ(motorSpeedAfter(1.0), 0.0);
}

// While the window is open the motor's speed and position are read between the commands
// and shown; a user sees what the motor does without closing the window.
TEST_P(JogPageTest, TheMotorsSpeedAndPositionAreShownLiveWhileItRuns) {
  // Models whose profile lists no live values skip this test.
  if (jog().liveValues.empty()) {
    GTEST_SKIP() << "this model's jog window shows no live values";
  }
  openJog();
  // The first live value is taken as the speed and the second as the position.
  auto* speed = control<QLabel>(jog().liveValues[0].text.display.data());
  auto* position = control<QLabel>(jog().liveValues[1].text.display.data());
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(position, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !speed->text().isEmpty() && !position->text().isEmpty(); }));
  EXPECT_TRUE(jogPage->readingLive());

  typeSpeed(QStringLiteral("300"));
  pressButton("btnJOG_01");
  pressButton("BtnJogOn");
  // The log is cleared so commandsSent() holds only the run and its stops.
  drive->clearRequestLog();
  QTest::mousePress(forward(), Qt::LeftButton);
  const double running = motorSpeedAfter(1.0);
  ASSERT_GT(running, 100.0);
  // The label must come within 0.5 of the model's speed, which shows it is read while the motor
  // runs.
  ASSERT_TRUE(waitUntil([&] { return std::abs(speed->text().toDouble() - running) < 0.5; }))
      << speed->text().toStdString() << " shown, " << running << " running";
  QTest::mouseRelease(forward(), Qt::LeftButton);
  // The run and its stops went out as ever; the live reads only between them.
  EXPECT_EQ(commandsSent(), (std::vector<Frame>{frameOf(jog().forwardRun), frameOf(jog().stop),
                                                frameOf(jog().stop)}));
  // More frames than commands went out, so reads were sent during the run.
  EXPECT_GT(sent().size(), commandsSent().size()) << "read while the motor ran";
  EXPECT_EQ(motorSpeedAfter(1.0), 0.0);
  ASSERT_TRUE(waitUntil([&] { return speed->text().toDouble() == 0.0; }));
  EXPECT_TRUE(jogPage->readingLive());
}

// However the hold ends, its stop frames go out, once.
TEST_P(JogPageTest, AHoldEndedByLeavingFocusLossOrHidingStillStops) {
  openJog();
  pressButton("BtnJogOn");
  // Three endings are tried: the pointer leaving, focus going to another window, and the button
  // being hidden.
  const std::vector<std::function<void(ui::HoldButton*)>> endings{
      [](ui::HoldButton* button) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
      },
      [](ui::HoldButton* button) {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(button, &focusOut);
      },
      [](ui::HoldButton* button) { button->hide(); },
  };
  for (std::size_t i = 0; i < endings.size(); ++i) {
    SCOPED_TRACE(i);
    // Shown again each time because the third ending hides the button.
    forward()->show();
    drive->clearRequestLog();
    QTest::mousePress(forward(), Qt::LeftButton);
    endings[i](forward());
    QTest::mouseRelease(forward(), Qt::LeftButton);  // the late release sends nothing more
    // Whatever ended the hold, exactly one run and its two stops are sent.
    EXPECT_EQ(commandsSent(), (std::vector<Frame>{frameOf(jog().forwardRun), frameOf(jog().stop),
                                                  frameOf(jog().stop)}));
    EXPECT_FALSE(jogPage->running());
  }
}

TEST_P(JogPageTest, AnUnansweredJogOnChangesNothingAndSaysSo) {
  openJog();
  // Every request goes unanswered, including JOG ON itself.
  addFault("no-reply:every=1");
  pressButton("BtnJogOn");
  EXPECT_EQ(dialogs.messages(), QStringList{"Instruction fail. Try again"});
  // A failed JOG ON leaves jog mode off, the hold buttons hidden and Close usable.
  EXPECT_FALSE(forward()->isVisible());
  EXPECT_FALSE(jogPage->jogModeOn());
  EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
}

TEST_P(JogPageTest, AnUnansweredRunStillSendsItsStopFrames) {
  openJog();
  pressButton("BtnJogOn");
  drive->clearRequestLog();
  // The fault is added only after JOG ON succeeded and the log was cleared, so only the run and
  // its stops go unanswered.
  addFault("no-reply:every=1");
  QTest::mousePress(forward(), Qt::LeftButton);
  // The message pops up; the hold ends with it at the latest.
  QTest::mouseRelease(forward(), Qt::LeftButton);
  EXPECT_EQ(commandsSent(), (std::vector<Frame>{frameOf(jog().forwardRun), frameOf(jog().stop),
                                                frameOf(jog().stop)}));
  // At least one message is expected; the count is not fixed.
  EXPECT_GE(dialogs.messages().size(), 1);
}

TEST_P(JogPageTest, TheEmergencyStopWorksDuringARun) {
  openJog();
  pressButton("BtnJogOn");
  QTest::mousePress(forward(), Qt::LeftButton);
  // JOG OFF is disabled during a run, so the emergency stop is the only way out being checked.
  ASSERT_FALSE(control<QAbstractButton>("BtnJogOff")->isEnabled());
  drive->clearRequestLog();
  pressButton("BTN_ESTOP");
  const std::vector<Frame> frames = commandsSent();
  // The emergency stop sends JOG OFF and the run's two stops, and leaves jog mode off.
  EXPECT_NE(std::find(frames.begin(), frames.end(), frameOf(jog().jogOff)), frames.end());
  EXPECT_EQ(std::count(frames.begin(), frames.end(), frameOf(jog().stop)), 2);
  EXPECT_FALSE(jogPage->jogModeOn());
  EXPECT_FALSE(jogPage->running());
  EXPECT_FALSE(forward()->isVisible());
}

TEST_P(JogPageTest, TheSpeedIsCheckedWrittenAndReadBack) {
  openJog();
  // 99999 is refused before sending, with a message starting with the profile's out-of-range text,
  // so no write goes out.
  typeSpeed(QStringLiteral("99999"));
  pressButton("btnJOG_01");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().front().startsWith(qtText(profile.pages.refusals.outOfRange)))
      << dialogs.messages().front().toStdString();
  EXPECT_TRUE(commandsSent().empty());
  typeSpeed(QStringLiteral("-250"));
  pressButton("btnJOG_01");
  // -250 is accepted, written and read back into the label, with no further message.
  EXPECT_EQ(control<QLabel>("STextJOG_01")->text(), "-250");
  EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_P(JogPageTest, ClosingWithJogModeOnAsksAndSendsNoJogOff) {
  openJog();
  pressButton("BtnJogOn");
  drive->clearRequestLog();
  // The answer No is queued before close() asks the question.
  dialogs.queueConfirm(false);
  jogPage->close();
  ASSERT_FALSE(dialogs.questions().isEmpty());
  EXPECT_EQ(dialogs.questions().back(), qtText(jog().closeWhileOnQuestion));
  EXPECT_TRUE(jogPage->isVisible()) << "No keeps the page open";
  dialogs.queueConfirm(true);
  jogPage->close();
  ASSERT_TRUE(waitUntil([this] { return jogPage.isNull(); }));
  const std::vector<Frame> frames = commandsSent();
  // Even after Yes, no JOG OFF is sent.
  EXPECT_EQ(std::find(frames.begin(), frames.end(), frameOf(jog().jogOff)), frames.end())
      << "closing sends no JOG OFF";
  EXPECT_TRUE(window->session().statusRunning());
  // Closing restarts the status reading, as in the plain close.
  EXPECT_TRUE(waitForCycles(1));
}

INSTANTIATE_TEST_SUITE_P(Loaders, JogPageTest,
                         ::testing::Values(Model::Kv300, Model::Kv200, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
