// The automatic jog page of every loader that has one, against the simulated drive: the
// programme read (one block read on the register protocol), each row written with its
// range check and read back, the switches' frames and what a running programme locks,
// and closing while it runs.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "link/request_frames.h"
#include "test_page_fixture.h"
#include "testop/tform_autojog.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

// Opens the automatic jog page and reaches its controls through the names in the model's profile.
class AutoJogPageTest : public TestPageTest {
 protected:
  const models::AutoJogPageProfile& autoJog() const { return profile.testOperation.autoJog; }

  void openAutoJog() {
    page = openTestPage<testop::TForm_AUTOJOG>(
        [this] { clickMainButton(models::MainButtonRole::AutoJog); });
    ASSERT_NE(page, nullptr);
  }
  QString displayText(std::size_t row) const {
    return control<QLabel>(autoJog().rows[row].text.display.data())->text();
  }
  QPushButton* switchButton(std::size_t index) const {
    return control<QPushButton>(autoJog().switches[index].control.name.data());
  }
  void writeRow(std::size_t row, const QString& text) {
    const QString display = qtText(autoJog().rows[row].text.display);
    // The edit's name is the display's name with its first five characters replaced by "Edit": a
    // display named "STextA1" gives "EditA1".
    auto* edit = testPage->findChild<QLineEdit*>(QString(display).replace(0, 5, "Edit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    pressButton(autoJog().rows[row].text.button.data());
  }
  // The value the drive holds for a row, as the drive would show it.
  double driveValue(std::size_t row) const {
    const models::TestParameterRow& parameter = autoJog().rows[row];
    // Rows with a letter are parameters the drive gives as text, parsed here; the others are plain
    // registers. value() throws when the drive holds nothing there.
    if (parameter.letter != 0) {
      return std::stod(drive->parameterText(parameter.letter, parameter.number).value());
    }
    return drive->registerValue(parameter.descriptor.registerAddress).value();
  }
  // The first switch that turns the programme off; 0 when every switch turns it on.
  std::size_t firstSwitchOff() const {
    for (std::size_t i = 0; i < autoJog().switches.size(); ++i) {
      if (!autoJog().switches[i].switchesOn) {
        return i;
      }
    }
    return 0;
  }

  QPointer<testop::TForm_AUTOJOG> page;
};

TEST_P(AutoJogPageTest, OpensWithTheProgrammeAndRefreshReadsItAgain) {
  openAutoJog();
  EXPECT_EQ(page->windowTitle(), "AUTOJOG");
  // The main window's status cycle is not running while the page is open.
  EXPECT_FALSE(window->session().statusRunning());
  for (std::size_t row = 0; row < autoJog().rows.size(); ++row) {
    SCOPED_TRACE(row);
    ASSERT_FALSE(displayText(row).isEmpty());
    EXPECT_DOUBLE_EQ(displayText(row).toDouble(), driveValue(row));
  }

  pressButton("btnReflash");
  const std::vector<Frame> requests = sent();
  // Register models read the whole table in one request; the others send one request per row.
  if (autoJog().readCount > 0) {
    // The whole table, mode register first, in one request.
    EXPECT_EQ(requests, (std::vector<Frame>{link::buildReadRequest(
                            drive->station(), autoJog().readFirstRegister, autoJog().readCount)}));
  } else {
    EXPECT_EQ(requests.size(), autoJog().rows.size()) << "the character link reads row by row";
  }
  for (std::size_t row = 0; row < autoJog().rows.size(); ++row) {
    EXPECT_FALSE(displayText(row).isEmpty()) << row;
  }
  closeWithButton("btnClose");
}

TEST_P(AutoJogPageTest, ARowIsCheckedWrittenAndReadBack) {
  openAutoJog();
  // Row 1 is a time on KV-300 (0.0 .. 5000.0); rows 3.. are times on KV-200 and KV-100
  // (1 .. 50000).
  const std::size_t timeRow = GetParam() == Model::Kv300 ? 1 : 3;
  // The refused value lies above the range on one model and below it on the others.
  const QString tooLarge = GetParam() == Model::Kv300 ? "6000" : "0";
  writeRow(timeRow, tooLarge);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().front().startsWith(qtText(profile.pages.refusals.outOfRange)))
      << dialogs.messages().front().toStdString();
  EXPECT_TRUE(sent().empty()) << "a refused value sends nothing";

  writeRow(timeRow, "12");
  EXPECT_DOUBLE_EQ(displayText(timeRow).toDouble(), 12.0);
  EXPECT_DOUBLE_EQ(driveValue(timeRow), 12.0);
  writeRow(0, "-321.5");
  EXPECT_DOUBLE_EQ(displayText(0).toDouble(), -321.5);
  EXPECT_DOUBLE_EQ(driveValue(0), -321.5);
  // Only the one refusal from the first write; both good writes were taken.
  EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
}

TEST_P(AutoJogPageTest, SwitchesPutTheirFramesOnTheWireAndLockWhatTheProgrammeNeeds) {
  openAutoJog();
  const auto& switches = autoJog().switches;
  const std::size_t off = firstSwitchOff();
  std::vector<Frame> expected;
  // Each switch that turns the programme on is pressed, followed by the off switch; the frames are
  // collected in that order and compared with what was sent at the end.
  for (std::size_t on = 0; on < switches.size(); ++on) {
    if (!switches[on].switchesOn) {
      continue;
    }
    SCOPED_TRACE(on);
    pressButton(switches[on].control.name.data());
    expected.push_back(frameOf(switches[on].command));
    EXPECT_TRUE(page->programmeRunning());
    int driveMode = 0;
    drive->withDrive([&driveMode](sim::DriveModel& model) { driveMode = model.autoJogMode(); });
    EXPECT_NE(driveMode, 0);
    // What stays enabled while the programme runs depends on the profile's lock setting.
    switch (autoJog().lockWhileRunning) {
      case models::AutoJogLock::OtherModeButtons:
        for (std::size_t other = 0; other < switches.size(); ++other) {
          if (switches[other].switchesOn) {
            EXPECT_EQ(switchButton(other)->isEnabled(), other == on) << other;
          }
        }
        break;
      case models::AutoJogLock::CloseButton:
        EXPECT_FALSE(control<QPushButton>("btnClose")->isEnabled());
        break;
      case models::AutoJogLock::None:
        EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
        break;
    }
    pressButton(switches[off].control.name.data());
    expected.push_back(frameOf(switches[off].command));
    EXPECT_FALSE(page->programmeRunning());
    // After the off switch every switch and Close are enabled again.
    for (std::size_t i = 0; i < switches.size(); ++i) {
      EXPECT_TRUE(switchButton(i)->isEnabled()) << i;
    }
    EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
  }
  EXPECT_EQ(sent(), expected);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(AutoJogPageTest, AnUnansweredSwitchChangesNothingAndSaysSoOnce) {
  openAutoJog();
  // From here on no request gets a reply.
  addFault("no-reply:every=1");
  pressButton(autoJog().switches[0].control.name.data());
  EXPECT_EQ(dialogs.messages(), QStringList{"Instruction fail. Try again"});
  // The unanswered switch leaves the page as it was: nothing running and nothing locked.
  EXPECT_FALSE(page->programmeRunning());
  for (std::size_t i = 0; i < autoJog().switches.size(); ++i) {
    EXPECT_TRUE(switchButton(i)->isEnabled()) << i;
  }
  EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
}

TEST_P(AutoJogPageTest, ClosingWhileTheProgrammeRunsAsksAndSendsNoSwitchOff) {
  openAutoJog();
  pressButton(autoJog().switches[0].control.name.data());
  drive->clearRequestLog();
  // The first close is answered No, the second Yes.
  dialogs.queueConfirm(false);
  page->close();
  ASSERT_FALSE(dialogs.questions().isEmpty());
  EXPECT_EQ(dialogs.questions().back(), qtText(autoJog().closeWhileRunningQuestion));
  EXPECT_TRUE(page->isVisible()) << "No keeps the page open";
  dialogs.queueConfirm(true);
  page->close();
  // The QPointer becomes null once the page has been deleted.
  ASSERT_TRUE(waitUntil([this] { return page.isNull(); }));
  const std::vector<Frame> frames = sent();
  EXPECT_EQ(std::find(frames.begin(), frames.end(),
                      frameOf(autoJog().switches[firstSwitchOff()].command)),
            frames.end())
      << "closing sends no switch-off";
  int driveMode = 0;
  drive->withDrive([&driveMode](sim::DriveModel& model) { driveMode = model.autoJogMode(); });
  // Closing leaves the programme running on the drive, and the main window's status cycle resumes.
  EXPECT_NE(driveMode, 0) << "the programme runs on";
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(waitForCycles(1));
}

// Each test runs once per model listed here.
INSTANTIATE_TEST_SUITE_P(Loaders, AutoJogPageTest,
                         ::testing::Values(Model::Kv300, Model::Kv200, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
