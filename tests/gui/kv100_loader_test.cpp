// TV-100 against a simulated KV-100 over the character link: going on-line with the link
// check, the live status and lamps, the alarm box, every parameter page, writes with
// their refusals, the link's warnings and a lost link.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <map>
#include <set>

#include "asciilink/ascii_frames.h"
#include "link/number_text.h"
#include "loader_fixture.h"
#include "params/parameter_page.h"
#include "runtime/link/run_and_wait.h"
#include "sim/fault_plan.h"
#include "status/status_texts.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

constexpr char kLinkCheckKind[] = "\xFC";

class Kv100LoaderTest : public LoaderWindowTest {
 protected:
  void connectAndWait() {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(window->session().connected()) << dialogs.messages().join('|').toStdString();
    ASSERT_TRUE(waitForCycles(2));
  }

  void addFault(const std::string& text) {
    const auto parsed = sim::parseFaultRule(text);
    ASSERT_TRUE(parsed.rule.has_value()) << text;
    drive->addFault(*parsed.rule);
  }

  // The drive's own text for St item `item`, without its padding.
  std::string driveStatusText(const models::StatusItem& item) {
    std::string text;
    drive->withDrive([&](sim::DriveModel& model) {
      const int number = (item.address.tens - '0') * 10 + (item.address.units - '0');
      text = asciilink::valueFieldText(model.statusText(number).value_or("?"));
    });
    return text;
  }

  std::string driveParameterText(char letter, int number) {
    return asciilink::valueFieldText(drive->parameterText(letter, number).value_or("?"));
  }

  // Character-link requests the drive got whose body starts with `prefix` ("PWC02").
  std::size_t requestsStartingWith(std::string_view prefix) {
    std::size_t count = 0;
    for (const std::vector<std::uint8_t>& request : drive->requests()) {
      if (request.size() > prefix.size() &&
          std::string_view(reinterpret_cast<const char*>(request.data()) + 1, prefix.size()) ==
              prefix) {
        ++count;
      }
    }
    return count;
  }

  // What the loader sent, without the acknowledge frames that follow every data reply.
  std::vector<std::vector<std::uint8_t>> requestsBesidesAcknowledges() {
    std::vector<std::vector<std::uint8_t>> requests = drive->requests();
    const std::vector<std::uint8_t> acknowledge(asciilink::kAcknowledgeFrame.begin(),
                                                asciilink::kAcknowledgeFrame.end());
    std::erase(requests, acknowledge);
    return requests;
  }

  QListWidget* historyList() const { return window->findChild<QListWidget*>("ListBoxALS03"); }
};

TEST_P(Kv100LoaderTest, OnLineByTheLinkCheckShowsTheDrivesStatusAndLamps) {
  openWindow();
  EXPECT_EQ(window->windowTitle(), "PC Loader for KV-100 (Ver1.6)");
  drive->setServoOn(true);
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2)) << dialogs.messages().join('|').toStdString();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  EXPECT_EQ(drive->framesReceived(kLinkCheckKind), 1U) << "one link check, no station query";
  EXPECT_FALSE(enabled("BtnON_Line"));
  EXPECT_TRUE(enabled("BtnOFF_LINE"));
  EXPECT_TRUE(enabled("btnP1"));
  EXPECT_TRUE(enabled("btnALS_02"));

  // Every St item shows the drive's own text, read one by one (the load rates move
  // with the servo on: they show a number).
  for (const models::StatusItem& item : profile.status.items) {
    const std::string shown = text(qtText(item.valueControl)).toStdString();
    if (item.measure == models::StatusMeasure::Constant) {
      EXPECT_EQ(shown, driveStatusText(item)) << item.caption;
    } else {
      EXPECT_TRUE(link::parseDecimal(shown).has_value()) << item.caption << ": " << shown;
    }
  }
  EXPECT_GE(drive->framesReceived("PR"), profile.status.items.size() * 2);
  EXPECT_GE(drive->framesReceived("MI"), 2U);  // the I/O text, once a cycle
  EXPECT_TRUE(lampOn("LED_SVONEN"));
  EXPECT_TRUE(lampOn("LED_ALARM")) << "the alarm output is on while healthy";
  EXPECT_EQ(text("STextALS_01"), "Normal");

  drive->setServoOn(false);
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_FALSE(lampOn("LED_SVONEN"));

  click("BtnOFF_LINE");
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
  EXPECT_EQ(text("STextSt_01"), "") << "off-line shows no drive values";
}

TEST_P(Kv100LoaderTest, ALinkCheckWithoutAnswerClosesThePort) {
  startDrive(1, {"no-reply:every=1"});
  openWindow();
  click("BtnON_Line");
  EXPECT_EQ(dialogs.messages(), QStringList{"Please, Check Comport Connection."});
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_FALSE(window->session().connected());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
}

TEST_P(Kv100LoaderTest, APortThatCannotBeOpenedSaysSo) {
  openWindow();
  PortChoice choice;
  choice.devicePath = "/dev/no-such-port";
  window->setPortChoice(choice);
  click("BtnON_Line");
  EXPECT_EQ(dialogs.messages(), QStringList{"Comport Open Error"});
  EXPECT_EQ(drive->framesReceived(kLinkCheckKind), 0U);
}

TEST_P(Kv100LoaderTest, FourUnansweredReadsTakeTheLoaderOffLineOnce) {
  connectAndWait();
  addFault("no-reply:every=1");
  ASSERT_TRUE(waitUntil([this] { return !window->session().portOpen(); }, 8000));
  EXPECT_EQ(messageCount("Check Comport and Cable!"), 1);
  EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
  EXPECT_FALSE(window->session().connected());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
  EXPECT_EQ(text("STextSt_01"), "");

  // The drive answers again: going on-line works at once.
  drive->clearFaults();
  click("BtnON_Line");
  EXPECT_TRUE(window->session().connected());
  EXPECT_TRUE(waitForCycles(1));
}

TEST_P(Kv100LoaderTest, AlarmIsNamedResetAndListedInTheHistory) {
  connectAndWait();
  drive->raiseAlarm(3);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "OVER LOAD"; }));
  ASSERT_TRUE(waitForCycles(1));
  EXPECT_TRUE(lampOn("LED_ALARM_1"));
  EXPECT_FALSE(lampOn("LED_ALARM"));

  click("btnALS_03");
  ASSERT_EQ(historyList()->count(), 10);
  EXPECT_EQ(historyList()->item(0)->text(), "1. OVER LOAD");
  EXPECT_EQ(historyList()->item(1)->text(), "2. Normal");

  click("btnALS_02");
  EXPECT_EQ(drive->presentAlarm(), 32);
  EXPECT_EQ(text("STextALS_01"), "Normal");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  ASSERT_TRUE(waitForCycles(1));
  EXPECT_FALSE(lampOn("LED_ALARM_1"));

  click("btnALS_04");
  ASSERT_EQ(historyList()->count(), 10);
  EXPECT_EQ(historyList()->item(0)->text(), "1. Normal") << "the cleared history is read back";
  EXPECT_EQ(requestsStartingWith("MA4"), 1U);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_P(Kv100LoaderTest, AResetTheDriveDoesNotTakeIsReported) {
  connectAndWait();
  drive->raiseAlarm(3);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "OVER LOAD"; }));
  // The status reader stops first, so that the missing answer is the reset's.
  link::runAndWait(window->session().stopStatus());
  addFault("no-reply:every=1");
  click("btnALS_02");
  drive->clearFaults();
  EXPECT_EQ(dialogs.messages(), QStringList{"Instruction fail. Try again"});
  EXPECT_NE(text("STextALS_01"), "Reseted") << "no success shown for an unanswered reset";
}

TEST_P(Kv100LoaderTest, EveryPageReadsEachRowByItsOwnRequest) {
  connectAndWait();
  for (const models::ParameterGroup& group : profile.groups) {
    SCOPED_TRACE("P" + std::to_string(group.number));
    openPage(group.number);
    ASSERT_NE(page, nullptr);
    const std::vector<std::vector<std::uint8_t>> requests = requestsBesidesAcknowledges();
    ASSERT_EQ(requests.size(), group.rows.size());
    for (std::size_t k = 0; k < group.rows.size(); ++k) {
      const models::ParameterRow& row = group.rows[k];
      const std::string number = (row.number() < 10 ? "0" : "") + std::to_string(row.number());
      const std::string expected = std::string("PR") + group.letter + number;
      EXPECT_EQ(std::string(requests[k].begin() + 1, requests[k].begin() + 6), expected);
      const auto* display = page->findChild<QLabel*>(QString::fromStdString(row.display()));
      ASSERT_NE(display, nullptr) << row.code;
      // A motor described by its constants (ID 0) shows them once typed in: the
      // motor-ID rule empties the eight displays after each read.
      const bool emptiedByMotorRule = group.number == 1 && row.number() >= 2 && row.number() <= 9 &&
                                      driveParameterText('M', 1) == "0";
      EXPECT_EQ(display->text().toStdString(),
                emptiedByMotorRule ? "" : driveParameterText(group.letter, row.number()))
          << row.code;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    closePage();
  }
}

TEST_P(Kv100LoaderTest, AWriteRoundTripsRoundedToTheRowsDecimals) {
  connectAndWait();
  openPage(2);
  type("EditP2_22", "12.26");  // Inertia Ratio: one decimal place
  press("btnP2_22");
  EXPECT_EQ(requestsStartingWith("PWC22"), 1U);
  EXPECT_EQ(driveParameterText('C', 22), "12.3");
  EXPECT_EQ(pageText("STextP2_22"), "12.3") << "the value read back after the write";
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  closePage();

  openPage(1);
  type("EditP1_02", "12.346");  // two decimal places, written with the servo off
  press("btnP1_02");
  EXPECT_EQ(driveParameterText('M', 2), "12.35");
  EXPECT_EQ(requestsStartingWith("MI"), 1U) << "the servo-on check reads the I/O text";

  drive->setServoOn(true);
  drive->clearRequestLog();
  type("EditP1_02", "20");
  press("btnP1_02");
  EXPECT_EQ(messageCount("Servo On!!"), 1);
  EXPECT_EQ(requestsStartingWith("PW"), 0U);
  EXPECT_EQ(driveParameterText('M', 2), "12.35");
}

TEST_P(Kv100LoaderTest, WrongDataAndVerifyDataErrorSendNothing) {
  connectAndWait();
  openPage(1);
  drive->clearRequestLog();
  type("EditP1_09", "0");  // Pole Number 2..98
  press("btnP1_09");
  type("EditP1_02", "abc");
  press("btnP1_02");
  type("EditP1_02", "12345678901");  // more than the value field holds
  press("btnP1_02");
  EXPECT_EQ(dialogs.messages(),
            (QStringList{"Wrong Data\nP1-09: 2 to 98",
                         "Verify Data Error\nP1-02: not a number (0.01 to 999.99)",
                         "Wrong Data\nP1-02: 0.01 to 999.99"}));
  EXPECT_EQ(requestsStartingWith("PW"), 0U);
}

TEST_P(Kv100LoaderTest, ParameterInitialisationWritesOneThenZeroAndRereads) {
  connectAndWait();
  openPage(2);
  drive->clearRequestLog();
  dialogs.queueConfirm(true);
  press("btnP2_25");
  EXPECT_EQ(requestsStartingWith("PWC25"), 2U);
  const std::vector<std::vector<std::uint8_t>> requests = requestsBesidesAcknowledges();
  std::vector<std::string> values;
  for (const auto& request : requests) {
    if (request.size() == 18) {
      values.push_back(
          asciilink::valueFieldText(std::string(request.begin() + 6, request.begin() + 16)));
    }
  }
  EXPECT_EQ(values, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(requestsStartingWith("PRC"), 32U) << "the page is read again";
}

TEST_P(Kv100LoaderTest, ElevenRefusalsInARowAreToldOnce) {
  connectAndWait();
  openPage(2);
  addFault("refuse:every=1");
  // Each write and its read-back are refused: two refusals a press.
  for (int press_ = 0; press_ < 7; ++press_) {
    type("EditP2_02", "100");
    press("btnP2_02");
  }
  EXPECT_TRUE(waitUntil([this] { return messageCount("Nak Error Occurs Too Many Times") > 0; }));
  idle(100);
  EXPECT_EQ(messageCount("Nak Error Occurs Too Many Times"), 1)
      << dialogs.messages().join('|').toStdString();
  EXPECT_GE(messageCount("P2-02: refused by the drive — not written"), 1);
}

TEST_P(Kv100LoaderTest, ALateReplyIsNeverShownAsTheNextValue) {
  connectAndWait();
  // Real waits for this case: a reply 20 ms past the 500 ms read wait lands in the
  // settling time after the timeout, where the next request must not take it.
  window->session().drive().setResponseWait(link::kResponseWait);
  std::map<std::string, std::set<std::string>> shown;
  QObject recording;  // goes before `shown`: no item is recorded into a map that is gone
  QObject::connect(&window->session(), &LoaderSession::statusItemRead, &recording,
                   [&shown](const status::StatusText& item) {
                     shown[std::string(item.control)].insert(item.text);
                   });
  ASSERT_TRUE(waitForCycles(1));
  // Every fifth request answered 520 ms late (the drive's delays run at a tenth in
  // these tests); the requests between keep the link alive.
  addFault("delay:every=5,ms=5200");
  ASSERT_TRUE(waitForCycles(2, 30000));
  drive->clearFaults();
  for (const models::StatusItem& item : profile.status.items) {
    if (item.measure != models::StatusMeasure::Constant) {
      continue;
    }
    EXPECT_EQ(shown[std::string(item.valueControl)], std::set<std::string>{driveStatusText(item)})
        << item.caption;
  }
  EXPECT_TRUE(window->session().connected());
}

INSTANTIATE_TEST_SUITE_P(Kv100, Kv100LoaderTest, ::testing::Values(Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

// The same loader over a real pseudo-terminal at the link's real waits.
class Kv100PtyTest : public Kv100LoaderTest {};

TEST_P(Kv100PtyTest, GoesOnLineReadsAPageAndGoesOffLine) {
  usePseudoTerminal();
  startDrive();
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2)) << dialogs.messages().join('|').toStdString();
  const models::StatusItem& version = profile.status.items.back();
  EXPECT_EQ(text(qtText(version.valueControl)).toStdString(), driveStatusText(version));
  openPage(5);
  EXPECT_EQ(pageText("STextP5_02"), QString::fromStdString(driveParameterText('T', 2)));
  closePage();
  ASSERT_TRUE(waitForCycles(1));
  click("BtnOFF_LINE");
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kv100, Kv100PtyTest, ::testing::Values(Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
