// The KV-300 gain tuning pages against the simulated drive: the step-by-step page (jog
// pattern writes, auto tuning on and off, the automatic jog started and stopped, the
// system response stepped) and the advanced settings window with its gains and its
// sampler.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "link/request_frames.h"
#include "monitor/tform_autotuning.h"
#include "monitor/tform_chart1.h"
#include "test_page_fixture.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

// Fixture that opens the tuning page, reads its labels, types into its edits and decodes the
// register writes sent. openAdvanced points the inherited testPage at the advanced window, so
// display, type and pressButton search that window until a test sets testPage back.
class TuningPagesTest : public TestPageTest {
 protected:
  // The profile's model of the tuning page; the tests take the object names of its buttons and
  // radio buttons from here rather than spelling them out.
  const models::AutoTuningPage& page() const { return profile.monitor.tuning.autoTuning; }

  void openTuning() {
    tuning = openTestPage<monitor::TForm_AutoTuning>(
        [this] { clickMainButton(models::MainButtonRole::AutoTuning); });
    // A fatal failure here returns only from this helper, so the calling test carries on with a
    // null tuning pointer.
    ASSERT_NE(tuning, nullptr);
  }
  QString display(const char* name) const { return control<QLabel>(name)->text(); }
  void type(const char* edit, const QString& text) {
    // The edit is looked up in the current testPage by object name. An empty text leaves the edit
    // blank, which the write step treats as not filled.
    auto* field = testPage->findChild<QLineEdit*>(QString::fromLatin1(edit));
    ASSERT_NE(field, nullptr) << edit;
    field->setText(text);
  }
  // Registers that single writes went to, in order.
  std::vector<std::uint16_t> registersWritten() const {
    std::vector<std::uint16_t> written;
    for (const Frame& frame : sent()) {
      // Byte 1 is the function code and bytes 2–3 the register address, high byte first: for
      // example 0x03, 0xEB gives 1003. Frames shorter than four bytes and frames that are not
      // single writes, such as reads, are skipped.
      if (frame.size() >= 4 && frame[1] == link::kWriteRegister) {
        written.push_back(static_cast<std::uint16_t>(frame[2] << 8 | frame[3]));
      }
    }
    return written;
  }
  monitor::TForm_Chart1* openAdvanced() {
    pressButton(page().openAdvanced.name.data());
    monitor::TForm_Chart1* advanced = tuning->advancedWindow();
    // Reports a non-fatal failure and returns null instead of asserting, so the caller's ASSERT_NE
    // can stop the test.
    if (advanced == nullptr) {
      ADD_FAILURE() << "no advanced window";
      return nullptr;
    }
    EXPECT_TRUE(waitUntil([advanced] { return advanced->firstReadDone(); }));
    // The tuning page stays disabled while the advanced window is open.
    EXPECT_FALSE(tuning->isEnabled());
    testPage = advanced;
    return advanced;
  }

  // QPointer turns null if the page is deleted, instead of dangling.
  QPointer<monitor::TForm_AutoTuning> tuning;
};

TEST_P(TuningPagesTest, StartWithoutAModeSendsNothing) {
  openTuning();
  EXPECT_EQ(tuning->windowTitle(), "AutoTuning Mode");
  EXPECT_EQ(display("STextATuning_01"), "500") << "the simulated drive's jog speed 1";
  pressButton(page().autoJogStart.name.data());
  EXPECT_EQ(dialogs.messages(), QStringList{"Please select Mode1 or Mode2"});
  EXPECT_TRUE(sent().empty());
}

TEST_P(TuningPagesTest, StepTwoWritesOnlyTheFilledEdits) {
  openTuning();
  type("EditATuning_01", "500");
  type("EditATuning_02", "");
  type("EditATuning_03", "-500");
  type("EditATuning_04", "");
  type("EditATuning_06", "");
  pressButton(page().jogParameterWrite.name.data());
  // Only edits 01 and 03 hold text, so exactly two writes go out: edit 01 to register 1003 and
  // edit 03 to register 1005. The blank edits are skipped.
  EXPECT_EQ(registersWritten(), (std::vector<std::uint16_t>{1003, 1005}));
  EXPECT_EQ(display("STextATuning_03"), "-500");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(TuningPagesTest, AutoTuningOnAndOffFollowTheReadBack) {
  openTuning();
  pressButton(page().autoTuningOn.name.data());
  EXPECT_EQ(drive->registerValue(216), 1.0);
  // The On button is enabled or disabled according to register 216 as read back from the drive.
  EXPECT_FALSE(control<QPushButton>(page().autoTuningOn.name.data())->isEnabled());
  pressButton(page().autoTuningOff.name.data());
  EXPECT_EQ(drive->registerValue(216), 0.0);
  EXPECT_TRUE(control<QPushButton>(page().autoTuningOn.name.data())->isEnabled());
}

TEST_P(TuningPagesTest, TheAutomaticJogStartsInModeOneAndStopReadsTheInertiaRatio) {
  openTuning();
  control<QRadioButton>(page().modes[0].button.name.data())->click();
  pressButton(page().autoJogStart.name.data());
  const Frame modeOne = frameOf(models::registerCommand(link::kWriteRegister, 1002, 1));
  // The mode-one write must be the only frame sent: the start button sends nothing else.
  EXPECT_EQ(sent(), std::vector<Frame>{modeOne});
  EXPECT_TRUE(tuning->autoJogRunning());
  EXPECT_FALSE(control<QPushButton>("btnClose")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(page().autoJogStart.name.data())->isEnabled());
  EXPECT_FALSE(control<QRadioButton>(page().modes[1].button.name.data())->isEnabled());

  ASSERT_TRUE(drive->setRegister(218, 7.5));  // the drive's inertia estimate meanwhile
  // The log is cleared so that sent().front() is the stop command's write of 0 to 1002, and the
  // display shows the 7.5 read back afterwards.
  drive->clearRequestLog();
  pressButton(page().autoJogStop.name.data());
  EXPECT_EQ(sent().front(), frameOf(models::registerCommand(link::kWriteRegister, 1002, 0)));
  EXPECT_EQ(display("STextATuning_09"), "7.5");
  EXPECT_FALSE(tuning->autoJogRunning());
  EXPECT_TRUE(control<QPushButton>("btnClose")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(page().autoJogStart.name.data())->isEnabled());
}

TEST_P(TuningPagesTest, TheSystemResponseStopsAtNineteen) {
  ASSERT_NO_FATAL_FAILURE(startDrive());
  // Starting at 18, one step up reaches 19 and the next step is refused.
  ASSERT_TRUE(drive->setRegister(217, 18));
  openTuning();
  EXPECT_EQ(display("STextATuning_08"), "18");
  pressButton(page().responseUp.name.data());
  EXPECT_EQ(display("STextATuning_08"), "19");
  EXPECT_EQ(drive->registerValue(217), 19.0);
  // Clearing the log lets the empty registersWritten() below show that the refused step wrote
  // nothing.
  drive->clearRequestLog();
  pressButton(page().responseUp.name.data());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().front().startsWith(qtText(profile.pages.refusals.outOfRange)))
      << dialogs.messages().front().toStdString();
  EXPECT_EQ(display("STextATuning_08"), "19");
  EXPECT_TRUE(registersWritten().empty());
}

TEST_P(TuningPagesTest, AdvancedGainsAreWrittenWithTheirConvertedValue) {
  openTuning();
  monitor::TForm_Chart1* advanced = openAdvanced();
  ASSERT_NE(advanced, nullptr);
  EXPECT_EQ(advanced->windowTitle(), "고급 설정 화면");
  EXPECT_FALSE(display("STextTuning_06").isEmpty());
  type("edtTune_01", "50");
  pressButton("btnTuning_01");
  EXPECT_EQ(display("STextTuning_01"), "50");
  // The second label shows 314 for the typed 50, while register 304 keeps the raw 50.
  EXPECT_EQ(display("STextTuning_01_1"), "314");
  EXPECT_EQ(drive->registerValue(304), 50.0);
}

TEST_P(TuningPagesTest, AWriteStopsTheSamplerAndStartsTheOneSamplerAgain) {
  openTuning();
  monitor::TForm_Chart1* advanced = openAdvanced();
  ASSERT_NE(advanced, nullptr);
  pressButton("Btn_Start");
  EXPECT_TRUE(advanced->sampling());
  EXPECT_FALSE(control<QPushButton>("Btn_Start")->isEnabled()) << "never a second sampler";
  // Waits for more than three samples so that the write below happens while sampling is running.
  ASSERT_TRUE(waitUntil([advanced] { return advanced->samples().series(0).size() > 3; }));
  // Each sample is stamped when its reply came: the chart's axis reads in seconds.
  EXPECT_GT(advanced->samples().times().size(), 3U);
  type("edtTune_03", "250");
  pressButton("btnTuning_03");
  EXPECT_EQ(drive->registerValue(309), 250.0);
  EXPECT_TRUE(advanced->sampling()) << "sampling goes on after the write";
  // The out-of-range value is refused; the sampler is stopped and not restarted, so Start is
  // enabled again.
  type("edtTune_03", "999999");
  pressButton("btnTuning_03");
  EXPECT_FALSE(advanced->sampling()) << "a refused value leaves it stopped";
  EXPECT_TRUE(control<QPushButton>("Btn_Start")->isEnabled());
}

TEST_P(TuningPagesTest, ClosingTheAdvancedWindowReadsTheTuningPageAgain) {
  openTuning();
  monitor::TForm_Chart1* advanced = openAdvanced();
  ASSERT_NE(advanced, nullptr);
  // The advanced window is deleted when it closes; the guard turns null then, which the wait below
  // detects.
  QPointer<monitor::TForm_Chart1> closing(advanced);
  // Changed before closing, so the 123 shown afterwards can only come from a fresh read of the
  // tuning page.
  ASSERT_TRUE(drive->setRegister(1003, 123));
  pressButton("btnClose");
  ASSERT_TRUE(waitUntil([&closing] { return closing.isNull(); }));
  EXPECT_TRUE(tuning->isEnabled());
  // testPage still pointed at the deleted advanced window.
  testPage = tuning;
  EXPECT_EQ(display("STextATuning_01"), "123");
  closeWithButton("btnClose");
}

// Only the KV-300 model is instantiated.
INSTANTIATE_TEST_SUITE_P(Loaders, TuningPagesTest, ::testing::Values(Model::Kv300),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
