// The alarm box of the main window against a simulated drive: present alarm, reset,
// history, history reset and the KV-300 cause and remedy.
#include <QListWidget>

#include "link/request_frames.h"
#include "loader_fixture.h"
#include "status/alarm_texts.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

// Before each test the main window is opened, connected as a user and has completed one status
// cycle, so the alarm box already shows the drive's state.
class AlarmBoxTest : public LoaderWindowTest {
 protected:
  void SetUp() override {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1));
  }

  // The texts of the history list, in the order it shows them.
  QStringList historyList() const {
    QStringList names;
    const auto* list = window->findChild<QListWidget*>("ListBoxALS03");
    for (int i = 0; i < list->count(); ++i) {
      names.append(list->item(i)->text());
    }
    return names;
  }

  // The names the drive's own history gives, in its order.
  QStringList driveHistory() {
    std::vector<float> codes;
    // The codes are turned into floats because historyTexts takes the codes as floats.
    drive->withDrive([&codes](sim::DriveModel& model) {
      for (const int code : model.history()) {
        codes.push_back(static_cast<float>(code));
      }
    });
    // Listed numbered from the newest.
    QStringList names;
    for (const std::string& name : status::historyTexts(profile.alarms, codes)) {
      names.append(
          QStringLiteral("%1. %2").arg(names.size() + 1).arg(QString::fromStdString(name)));
    }
    return names;
  }

  // Counts the logged requests whose function byte is the alarm command and whose bytes 2 and 3,
  // read high byte first, give the register; for bytes 0x01 and 0x02 that is 0x0102. Requests
  // shorter than four bytes are skipped.
  std::uint64_t alarmCommands(std::uint16_t registerAddress) {
    std::uint64_t count = 0;
    for (const auto& request : drive->requests()) {
      if (request.size() >= 4 && request[1] == link::kAlarmCommand &&
          (request[2] << 8U | request[3]) == registerAddress) {
        ++count;
      }
    }
    return count;
  }

  // The output lamp labelled "ALARM": the drive's alarm output, on while all is well.
  QString alarmOutputLamp() const {
    for (const models::TerminalLamp& lamp : profile.status.outputLamps) {
      if (lamp.label == "ALARM") {
        return qtText(lamp.control);
      }
    }
    // An empty name when no output lamp carries that label.
    return {};
  }
};

TEST_P(AlarmBoxTest, ShowsThePresentAlarmAndResetsIt) {
  EXPECT_TRUE(lampOn(alarmOutputLamp()));
  drive->raiseAlarm(3);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "OVER LOAD"; }));
  EXPECT_TRUE(lampOn("LED_ALARM_1"));
  EXPECT_FALSE(lampOn(alarmOutputLamp()));

  click("btnALS_02");
  // Exactly one reset request went out, and the simulated drive no longer holds an alarm.
  EXPECT_EQ(alarmCommands(profile.alarms.frames->reset.registerAddress), 1U);
  EXPECT_EQ(drive->presentAlarm(), profile.alarms.noAlarmCode);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "Normal"; }));
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(waitUntil([this] { return !lampOn("LED_ALARM_1"); }));
  EXPECT_TRUE(lampOn(alarmOutputLamp()));
}

TEST_P(AlarmBoxTest, UnacknowledgedResetSaysSoAndTheStatusGoesOn) {
  drive->raiseAlarm(3);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "OVER LOAD"; }));
  // The drive refuses everything now: the reset is answered, but not acknowledged.
  drive->addFault(*sim::parseFaultRule("exception:every=1").rule);
  click("btnALS_02");
  // One failure message, and the status cycle keeps running after it.
  EXPECT_EQ(messageCount(models::kCommandFailedMessage), 1);
  EXPECT_TRUE(window->session().statusRunning());
  drive->clearFaults();
  // Once the drive answers again the box follows it.
  const int code = drive->presentAlarm();
  const QString expected = code == profile.alarms.noAlarmCode
                               ? QStringLiteral("Normal")
                               : qtText(models::alarmName(profile.alarms, code));
  EXPECT_TRUE(waitUntil([this, &expected] { return text("STextALS_01") == expected; }));
}

TEST_P(AlarmBoxTest, HistoryIsListedOnceAndClearedByItsReset) {
  // Three alarms raised and reset; the history then holds ten entries, newest first, so the first
  // is code 1, the last one raised.
  for (const int code : {3, 5, 1}) {
    drive->raiseAlarm(code);
    drive->resetAlarm();
  }
  const QStringList expected = driveHistory();
  ASSERT_EQ(expected.size(), 10);
  EXPECT_EQ(expected.front(), "1. " + qtText(models::alarmName(profile.alarms, 1)));
  click("btnALS_03");
  EXPECT_EQ(historyList(), expected);
  // All ten are on screen at once.
  const auto* list = window->findChild<QListWidget*>("ListBoxALS03");
  // The tenth item ends within the viewport, so no scrolling is needed to see the whole history.
  EXPECT_GE(list->viewport()->height(), list->visualItemRect(list->item(9)).bottom());
  click("btnALS_03");  // a second press shows the same ten, not twenty
  EXPECT_EQ(historyList(), expected);

  click("btnALS_04");
  EXPECT_EQ(alarmCommands(profile.alarms.frames->historyReset.registerAddress), 1U);
  const QStringList cleared = driveHistory();
  QStringList none;
  // After the history reset every one of the ten entries names the no-alarm code.
  for (int number = 1; number <= 10; ++number) {
    none.append(QStringLiteral("%1. ").arg(number) +
                qtText(models::alarmName(profile.alarms, profile.alarms.noAlarmCode)));
  }
  EXPECT_EQ(cleared, none);
  EXPECT_EQ(historyList(), cleared);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(window->session().statusRunning());
}

// Each test runs once per model listed here.
INSTANTIATE_TEST_SUITE_P(Rtu, AlarmBoxTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

// KV-300 explains the present alarm; codes without a message show nothing.
class RemedyTest : public AlarmBoxTest {};

// For code 1 one message comes up, as one line; code 12 has no message, so the count stays at one.
TEST_P(RemedyTest, ExplainsThePresentAlarm) {
  drive->raiseAlarm(1);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "OVER CURNT"; }));
  click("btnALS_Detail");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("발생원인 : 출력단자(U,V,W)단락")));
  EXPECT_FALSE(dialogs.messages()[0].contains('\r'));

  drive->raiseAlarm(12);
  ASSERT_TRUE(waitUntil([this] { return text("STextALS_01") == "ABS MDER"; }));
  click("btnALS_Detail");
  EXPECT_EQ(dialogs.messages().size(), 1);  // nothing more shown
}

INSTANTIATE_TEST_SUITE_P(Kv300, RemedyTest, ::testing::Values(Model::Kv300),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test
