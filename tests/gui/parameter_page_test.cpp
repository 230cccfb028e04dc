// The parameter pages of the register-protocol loaders against a simulated drive: the
// group read, refresh, every value source of a write, the interlocks and the page
// specials (motor-ID rule, derived rows, station change, initialisation).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "link/request_frames.h"
#include "link/value_codec.h"
#include "loader_fixture.h"
#include "params/parameter_page.h"
#include "params/write_report.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

// "Wrong parameter" with the row's range, as the register-protocol pages say it.
std::string wrongParameterText(const models::ParameterRow& row,
                               link::WriteVerdict verdict = link::WriteVerdict::OutOfRange) {
  const link::ParameterDescriptor& descriptor = row.descriptor;
  const link::WriteCheck check{
      verdict, link::numberToDisplayText(descriptor.minimum, descriptor.roundingExponent),
      link::numberToDisplayText(descriptor.maximum, descriptor.roundingExponent), ""};
  return params::refusalText(row, check, models::RefusalMessages{});
}

using models::Model;
using ui::qtText;

// A request as the drive saw it: function, first register, count (reads) or value.
struct SeenRequest {
  std::uint8_t station;
  std::uint8_t function;
  std::uint16_t registerAddress;
  std::uint16_t count;
};

SeenRequest seenRequestOf(const std::vector<std::uint8_t>& request) {
  SeenRequest frame{};
  if (request.size() >= 6) {
    frame.station = request[0];
    frame.function = request[1];
    frame.registerAddress = static_cast<std::uint16_t>(request[2] << 8U | request[3]);
    frame.count = static_cast<std::uint16_t>(request[4] << 8U | request[5]);
  }
  return frame;
}

class ParameterPageTest : public LoaderWindowTest {
 protected:
  void SetUp() override {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1));
  }

  std::vector<SeenRequest> frames() const {
    std::vector<SeenRequest> result;
    for (const auto& request : drive->requests()) {
      result.push_back(seenRequestOf(request));
    }
    return result;
  }
};

TEST_P(ParameterPageTest, EveryPageReadsItsGroupOnceAndShowsTheDrivesValues) {
  for (const models::ParameterGroup& group : profile.groups) {
    openPage(group.number);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(centredOnScreen(*page)) << group.formName;
    const auto sent = frames();
    ASSERT_EQ(sent.size(), 1U) << group.formName;
    EXPECT_EQ(sent[0].function, link::kReadRegisters);
    EXPECT_EQ(sent[0].registerAddress, group.firstRegister());
    EXPECT_EQ(sent[0].count, group.descriptors.size());
    const bool motorIdZero = group.number == 1 && pageText(group.rows[0].display()) == "0";
    for (const models::ParameterRow& row : group.rows) {
      const float held = static_cast<float>(*drive->registerValue(row.descriptor.registerAddress));
      const bool motorConstant = group.number == 1 && row.number() >= 2 && row.number() <= 9;
      // A motor without catalogue ID shows its constants' rows empty, ready for input.
      const std::string expected =
          motorIdZero && motorConstant
              ? ""
              : link::numberToDisplayText(held, row.descriptor.roundingExponent);
      EXPECT_EQ(pageText(row.display()).toStdString(), expected) << row.code;
      // The row's tool tip says what the parameter is and takes.
      const auto* display = page->findChild<QLabel*>(QString::fromStdString(row.display()));
      ASSERT_NE(display, nullptr) << row.code;
      const QString tip = display->toolTip();
      EXPECT_TRUE(tip.startsWith(QString::fromUtf8(row.plainCode().data(),
                                                   static_cast<qsizetype>(row.plainCode().size())) +
                                 QStringLiteral("  ")))
          << tip.toStdString();
      EXPECT_EQ(tip.contains(QStringLiteral("\nRange: ")), !row.runsCommand()) << tip.toStdString();
      EXPECT_EQ(tip.contains(QStringLiteral("servo is off")), row.servoOff) << tip.toStdString();
    }
    closePage();
    EXPECT_TRUE(window->isEnabled());
    ASSERT_TRUE(waitForCycles(1)) << "status did not resume after " << group.formName;
  }
}

TEST_P(ParameterPageTest, ValuesAreRoundedToTheirDecimals) {
  const models::ParameterRow& modeTime = row(2, "P2-02");
  drive->setRegister(modeTime.descriptor.registerAddress, 1234.56);
  openPage(2);
  const std::string expected = modeTime.descriptor.roundingExponent == -1 ? "1234.6" : "1235";
  EXPECT_EQ(pageText(modeTime.display()).toStdString(), expected);
}

TEST_P(ParameterPageTest, RefreshEmptiesThenRefills) {
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  EXPECT_FALSE(pageText(modeTime.display()).isEmpty());
  // A refresh nobody answers leaves the displays empty rather than showing stale values.
  drive->addFault(*sim::parseFaultRule("no-reply:every=1").rule);
  press("btnReflash");
  EXPECT_TRUE(pageText(modeTime.display()).isEmpty());
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromStdString(params::groupReadFailureText(
                                    *models::findGroup(GetParam(), 2)))});
  drive->clearFaults();
  drive->setRegister(modeTime.descriptor.registerAddress, 500);
  drive->clearRequestLog();
  press("btnReflash");
  EXPECT_EQ(pageText(modeTime.display()), "500");
  // After the unanswered refresh the line proves itself in step first: the sync read,
  // then the group's one read.
  const link::LineSyncRead sync = profile.link.rtuRegisters->lineSync;
  const models::ParameterGroup& group = *models::findGroup(GetParam(), 2);
  const std::vector<SeenRequest> sent = frames();
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].function, link::kReadRegisters);
  EXPECT_EQ(sent[0].registerAddress, sync.firstRegister);
  EXPECT_EQ(sent[0].count, sync.count);
  EXPECT_EQ(sent[1].function, link::kReadRegisters);
  EXPECT_EQ(sent[1].registerAddress, group.firstRegister());
  EXPECT_EQ(sent[1].count, group.descriptors.size());
}

TEST_P(ParameterPageTest, AnEditedValueIsWrittenAndReadBack) {
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  type(modeTime.input.data(), "250");
  drive->clearRequestLog();
  press(modeTime.button.data());
  const auto sent = frames();
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0].function, link::kWriteRegister);
  EXPECT_EQ(sent[0].registerAddress, modeTime.descriptor.registerAddress);
  EXPECT_EQ(sent[1].function, link::kReadRegisters);
  EXPECT_EQ(sent[1].registerAddress, modeTime.descriptor.registerAddress);
  EXPECT_EQ(sent[1].count, 1);
  EXPECT_EQ(*drive->registerValue(modeTime.descriptor.registerAddress), 250.0);
  EXPECT_EQ(pageText(modeTime.display()), "250");
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A write that did not happen, or whose result is not known, says so in one message
// naming the parameter, and the display shows only what the drive is known to hold.
TEST_P(ParameterPageTest, AWriteThatDidNotHappenSaysSo) {
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  const std::uint16_t address = modeTime.descriptor.registerAddress;
  const double before = *drive->registerValue(address);
  struct Case {
    const char* why;
    // {write} and {readback}: the transaction numbers of the two; {before}: the last one
    // before the write.
    std::string fault;
    const char* message;
    bool displayBlank;
    bool taken;
  };
  const std::vector<Case> cases{
      {"drive gone", "cable-pulled:after={before}",
       "P2-02: no reply from the drive — write not confirmed", true, false},
      {"refused", "exception:n={write}", "P2-02: refused by the drive — not written", false, false},
      {"read-back unanswered", "no-reply:n={readback}",
       "P2-02: written, but the read-back got no reply — value not confirmed", true, true},
  };
  int value = 260;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    dialogs.clear();
    drive->clearFaults();
    std::string rule = c.fault;
    const std::uint64_t next = drive->transactions() + 1;
    if (const auto at = rule.find("{before}"); at != std::string::npos) {
      rule.replace(at, 8, std::to_string(next - 1));
    }
    if (const auto at = rule.find("{write}"); at != std::string::npos) {
      rule.replace(at, 7, std::to_string(next));
    }
    if (const auto at = rule.find("{readback}"); at != std::string::npos) {
      rule.replace(at, 10, std::to_string(next + 1));
    }
    drive->addFault(*sim::parseFaultRule(rule).rule);
    type(modeTime.input.data(), QString::number(value));
    press(modeTime.button.data());
    EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)});
    const double held = *drive->registerValue(address);
    EXPECT_EQ(held, c.taken ? value : before);
    EXPECT_EQ(pageText(modeTime.display()),
              c.displayBlank ? QString() : QString::number(static_cast<int>(held)));
    if (c.taken) {
      break;  // the drive now holds the value: later cases would start from it
    }
    ++value;
  }
  drive->clearFaults();
}

// A page opened on a drive that does not answer says so once, instead of opening empty
// without a word.
TEST_P(ParameterPageTest, APageReadWithoutReplySaysSoOnce) {
  drive->addFault(*sim::parseFaultRule("no-reply:every=1").rule);
  ASSERT_NE(openPage(3), nullptr);
  EXPECT_EQ(dialogs.messages(), QStringList{QString::fromStdString(params::groupReadFailureText(
                                    *models::findGroup(GetParam(), 3)))});
  drive->clearFaults();
}

TEST_P(ParameterPageTest, AValueOutsideItsRangeOrKindSendsNothing) {
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  for (const QString& text : {QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("99999999"),
                              QStringLiteral("-1")}) {
    type(modeTime.input.data(), text);
    drive->clearRequestLog();
    press(modeTime.button.data());
    EXPECT_TRUE(frames().empty()) << text.toStdString();
  }
  // "Wrong parameter", and the range of the parameter; text that is no number says so.
  const std::string outOfRange = wrongParameterText(modeTime);
  EXPECT_TRUE(outOfRange.starts_with("Wrong parameter\nP2-02: ")) << outOfRange;
  EXPECT_EQ(messageCount(outOfRange), 2) << dialogs.messages().join('|').toStdString();
  const std::string notANumber = wrongParameterText(modeTime, link::WriteVerdict::NotANumber);
  EXPECT_TRUE(notANumber.starts_with("Wrong parameter\nP2-02: not a number (")) << notANumber;
  EXPECT_EQ(messageCount(notANumber), 2) << dialogs.messages().join('|').toStdString();
}

// Enter in a parameter's input writes it, as its button does.
TEST_P(ParameterPageTest, EnterInTheInputWritesIt) {
  openPage(2);
  const models::ParameterRow& modeTime = row(2, "P2-02");
  type(modeTime.input.data(), QStringLiteral("500"));  // in the range of every model
  drive->clearRequestLog();
  QWidget* input = page->findChild<QWidget*>(qtText(modeTime.input));
  ASSERT_NE(input, nullptr);
  if (auto* combo = qobject_cast<QComboBox*>(input)) {
    input = combo->lineEdit();
  }
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([this] { return !frames().empty(); }));
  EXPECT_NE(frames().front().function, link::kReadRegisters) << "a write goes out first";
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(ParameterPageTest, ServoOnRefusesAnInterlockedWriteAfterTheCheckOnly) {
  drive->setServoOn(true);
  openPage(1);
  const models::ParameterRow& constant = row(1, "P1-02");
  ASSERT_TRUE(constant.servoOff);
  // KV-300 P1-02 is shown for motor ID 0 only.
  type(constant.input.data(), "1.5");
  drive->clearRequestLog();
  press(constant.button.data());
  EXPECT_EQ(messageCount(models::kServoOnMessage), 1);
  for (const SeenRequest& frame : frames()) {
    EXPECT_EQ(frame.function, link::kReadRegisters);  // only the check's reads
  }
  EXPECT_FALSE(frames().empty());
  const auto io = profile.link.rtuRegisters->ioStatusRegister;
  EXPECT_EQ(frames().back().registerAddress, io);
}

TEST_P(ParameterPageTest, ANewStationIdMovesEveryLaterRequest) {
  const models::ParameterGroup* p1 = models::findGroup(GetParam(), 1);
  const auto station = std::find_if(p1->rows.begin(), p1->rows.end(), [](const auto& r) {
    return r.options.step == models::RowStep::StationFollowsId;
  });
  ASSERT_NE(station, p1->rows.end());
  openPage(1);
  type(station->input.data(), "5");
  press(station->button.data());
  EXPECT_EQ(drive->station(), 5);
  EXPECT_EQ(pageText(station->display()), "5");
  drive->clearRequestLog();
  closePage();
  ASSERT_TRUE(waitForCycles(2));
  for (const SeenRequest& frame : frames()) {
    EXPECT_EQ(frame.station, 5);
  }
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(ParameterPageTest, MotorIdRuleHidesAndShowsTheMotorConstants) {
  const models::ParameterRow& motorId = *models::findGroup(GetParam(), 1)->rows.begin();
  const models::ParameterRow& constant = row(1, "P1-02");
  openPage(1);
  auto* combo = page->findChild<QComboBox*>(qtText(motorId.input));
  ASSERT_NE(combo, nullptr);
  // Item 1: KV-300 writes the index, the others the ID the item names ("10").
  pick(motorId.input.data(), 1);
  press(motorId.button.data());
  const double written = motorId.options.source == models::ValueSource::IndexThenText ? 1.0 : 10.0;
  EXPECT_EQ(*drive->registerValue(motorId.descriptor.registerAddress), written);
  EXPECT_FALSE(page->findChild<QLabel*>(QString::fromStdString(constant.display()))->isVisible());
  EXPECT_FALSE(page->findChild<QWidget*>(qtText(constant.button))->isVisible());

  pick(motorId.input.data(), 0);
  press(motorId.button.data());
  EXPECT_EQ(*drive->registerValue(motorId.descriptor.registerAddress), 0.0);
  EXPECT_TRUE(page->findChild<QLabel*>(QString::fromStdString(constant.display()))->isVisible());
  EXPECT_TRUE(page->findChild<QWidget*>(qtText(constant.button))->isVisible());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(ParameterPageTest, InitialisationAsksFirstAndRereadsTheControlPage) {
  const models::ParameterGroup* p2 = models::findGroup(GetParam(), 2);
  const auto init = std::find_if(p2->rows.begin(), p2->rows.end(), [](const auto& r) {
    return r.options.step == models::RowStep::Initialisation;
  });
  ASSERT_NE(init, p2->rows.end());
  openPage(2);
  dialogs.clear();
  dialogs.queueConfirm(false);
  drive->clearRequestLog();
  press(init->button.data());
  EXPECT_EQ(dialogs.questions(), QStringList{qtText(profile.pages.initialisation.question)});
  EXPECT_EQ(dialogs.prompts().back().defaultAnswer, ui::Dialogs::DefaultAnswer::No);
  for (const SeenRequest& frame : frames()) {
    EXPECT_EQ(frame.function, link::kReadRegisters);  // the servo-on check only
  }

  dialogs.queueConfirm(true);
  drive->clearRequestLog();
  press(init->button.data());
  std::vector<SeenRequest> writes;
  for (const SeenRequest& frame : frames()) {
    if (frame.function == link::kWriteRegister) {
      writes.push_back(frame);
    }
  }
  ASSERT_EQ(writes.size(), profile.pages.initialisation.values.size());
  for (const SeenRequest& write : writes) {
    EXPECT_EQ(write.registerAddress, init->descriptor.registerAddress);
  }
  const SeenRequest last = frames().back();
  EXPECT_EQ(last.function, link::kReadRegisters);
  EXPECT_EQ(last.registerAddress, p2->firstRegister());
  EXPECT_EQ(last.count, p2->descriptors.size());
  // The drive gets its pause (KV-300: 1000 ms) between the last write and the re-read.
  const auto times = drive->requestTimes();
  const std::vector<SeenRequest> sent = frames();
  ASSERT_EQ(times.size(), sent.size());
  std::size_t lastWrite = 0;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i].function == link::kWriteRegister) {
      lastWrite = i;
    }
  }
  EXPECT_GE(times.back() - times[lastWrite],
            std::chrono::milliseconds(profile.pages.initialisation.pauseMs));
  EXPECT_EQ(page->findChild<QPushButton*>(qtText(init->button))->text(),
            qtText(init->options.commandCaption));
}

// Every page fits a 1366x768 laptop screen, two-column pages included. Set
// TARVO_SCREENSHOT_DIR to keep a picture of each page for a look by eye.
TEST_P(ParameterPageTest, EveryPageFitsALaptopScreen) {
  for (const models::ParameterGroup& group : profile.groups) {
    openPage(group.number);
    ASSERT_NE(page, nullptr);
    const QSize needed = page->sizeHint().expandedTo(page->minimumSizeHint());
    EXPECT_LE(needed.width(), 1366) << group.formName;
    EXPECT_LE(needed.height(), 740) << group.formName;
    const QByteArray folder = qgetenv("TARVO_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
      page->resize(needed);
      page->grab().save(QStringLiteral("%1/%2 %3.png")
                            .arg(QString::fromUtf8(folder), qtText(models::modelName(GetParam())),
                                 qtText(group.formName)));
    }
    closePage();
    ASSERT_TRUE(waitForCycles(1));
  }
}

// As a user going through every page: each row written with the value it shows (the
// drive's own value, so nothing changes) takes the round trip without a complaint, and
// the status display comes back after each page.
TEST_P(ParameterPageTest, EveryRowTakesBackTheValueItShows) {
  int written = 0;
  for (const models::ParameterGroup& group : profile.groups) {
    openPage(group.number);
    ASSERT_NE(page, nullptr);
    for (const models::ParameterRow& row : group.rows) {
      const bool typedInput = row.inputKind() == models::InputKind::Edit ||
                              (row.inputKind() == models::InputKind::Combo &&
                               row.options.source == models::ValueSource::ByInput);
      const QString shown = pageText(row.display());
      if (!typedInput || row.options.hidden || row.options.step != models::RowStep::None ||
          shown.isEmpty()) {
        continue;
      }
      type(row.input.data(), shown);
      press(row.button.data());
      EXPECT_TRUE(dialogs.messages().isEmpty())
          << row.code << " " << dialogs.messages().join('|').toStdString();
      dialogs.clear();
      EXPECT_EQ(pageText(row.display()), shown) << row.code;
      EXPECT_NEAR(*drive->registerValue(row.descriptor.registerAddress), shown.toDouble(),
                  std::abs(shown.toDouble()) * 1e-6 + 1e-6)
          << row.code;
      ++written;
    }
    closePage();
    ASSERT_TRUE(waitForCycles(1)) << "status did not resume after " << group.formName;
  }
  EXPECT_GT(written, 40);
}

// The adapter is pulled while a page is open: the user is told, and closing the page
// leaves no status reader behind on the closed port.
TEST_P(ParameterPageTest, APortLostUnderAPageIsReportedAndNothingPollsAfterwards) {
  openPage(2);
  drive.reset();
  ASSERT_TRUE(waitUntil([this] { return messageCount(profile.link.messages.linkLost) == 1; }));
  EXPECT_FALSE(window->session().portOpen());
  closePage();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_TRUE(enabled("BtnON_Line"));
}

TEST_P(ParameterPageTest, ClosingTheMainWindowTakesAnOpenPageWithIt) {
  openPage(2);
  QPointer<params::ParameterPage> open(page);
  window->close();
  page = nullptr;
  EXPECT_TRUE(open.isNull());
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_FALSE(window->session().portOpen());
}

INSTANTIATE_TEST_SUITE_P(Rtu, ParameterPageTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

// The KV-300 value sources and page specials.
class Kv300PageTest : public ParameterPageTest {};

TEST_P(Kv300PageTest, EachValueSourceSendsWhatItShould) {
  openPage(1);
  pick("ComboP1_12", 8);  // "Enc-P"
  press("BtnP1_12");
  EXPECT_EQ(*drive->registerValue(111), 9.0);
  type("ComboP1_15", "3");  // typed, not picked: the index is refused, the text taken
  press("BtnP1_15");
  EXPECT_EQ(*drive->registerValue(114), 3.0) << dialogs.messages().join('|').toStdString();
  closePage();
  ASSERT_TRUE(waitForCycles(1));

  openPage(7);
  auto* p702 = page->findChild<QComboBox*>("ComboP7_2");
  ASSERT_NE(p702, nullptr);
  pick("ComboP7_2", 25);  // "SETUP1": beyond P7-02's range
  drive->clearRequestLog();
  press("BtnP7_02");
  EXPECT_EQ(messageCount(wrongParameterText(row(7, "P7-02"))), 1);
  for (const SeenRequest& frame : frames()) {
    EXPECT_NE(frame.function, link::kWriteRegister);  // the servo-on check's reads only
  }
  pick("ComboP7_1", 25);  // the same item is in P7-01's range
  press("BtnP7_01");
  EXPECT_EQ(*drive->registerValue(700), 25.0);
}

TEST_P(Kv300PageTest, DerivedRowsShowRadiansPerSecond) {
  drive->setRegister(304, 100);  // P3-05 SC Loop Gain1: 100 Hz
  openPage(3);
  EXPECT_EQ(pageText("STextP3_05_1"), "628");
  type("EditP3_05", "50");
  press("btnP3_05");
  EXPECT_EQ(pageText("STextP3_05_1"), "314");
}

TEST_P(Kv300PageTest, ClosingTheInputPageRenamesTheTerminalLabels) {
  openPage(7);
  pick("ComboP7_2", 19);  // P7-02: ALMRST
  press("BtnP7_02");
  EXPECT_EQ(*drive->registerValue(701), 19.0);
  closePage();
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_EQ(text("Lbl_Input_02"), "ALMRST");
}

INSTANTIATE_TEST_SUITE_P(Kv300, Kv300PageTest, ::testing::Values(Model::Kv300),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

// KV-200 and KV-200S: the motor list's first item empties the motor constants.
class MotorListPageTest : public ParameterPageTest {};

TEST_P(MotorListPageTest, FirstItemEmptiesTheConstantsAndDisablesRefresh) {
  drive->setRegister(100, 10);  // a catalogued motor: its constants are read (and hidden)
  openPage(1);
  const std::string constant = row(1, "P1-02").display();
  EXPECT_FALSE(pageText(constant).isEmpty());
  pick("COMBOP1_01", 0);
  EXPECT_TRUE(pageText(constant).isEmpty());
  EXPECT_FALSE(page->findChild<QPushButton*>("btnReflash")->isEnabled());
  pick("COMBOP1_01", 1);
  EXPECT_TRUE(page->findChild<QPushButton*>("btnReflash")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kv200Family, MotorListPageTest,
                         ::testing::Values(Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test
