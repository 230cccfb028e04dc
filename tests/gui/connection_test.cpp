// How each model finds its drive: the station ID dialog and the KV-300 link watch, the
// KV-200/KV-200S single-drive query, and what the user is told when it goes wrong.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "apps/loader/port_chooser.h"
#include "loader_fixture.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

bool everyRequestGoesTo(const std::vector<std::vector<std::uint8_t>>& requests,
                        std::uint8_t station) {
  return std::all_of(requests.begin(), requests.end(), [station](const auto& request) {
    return request.size() < 8 || request[0] == station;  // one-byte queries aside
  });
}

class Kv300ConnectionTest : public LoaderWindowTest {};

TEST_P(Kv300ConnectionTest, WrongStationIsReportedByTheLinkWatchOnce) {
  startDrive(1);
  openWindow();
  QElapsedTimer clock;
  clock.start();
  connectWithStationDialog("5");
  EXPECT_TRUE(enabled("BtnOFF_LINE"));  // no frame confirms the address
  ASSERT_TRUE(
      waitUntil([this] { return messageCount(profile.link.messages.linkLost) > 0; }, 12000));
  EXPECT_LT(clock.elapsed(), 9000);
  ASSERT_TRUE(waitUntil([this] { return !window->session().statusRunning(); }, 8000));
  EXPECT_EQ(messageCount(profile.link.messages.linkLost), 1);
  EXPECT_TRUE(text("STextSt_03").isEmpty());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_EQ(drive->transactions(), 0U);  // the drive at 1 heard nothing for itself
}

TEST_P(Kv300ConnectionTest, AStationThatIsNoNumberIsRefusedAndTheNextAttemptWorks) {
  openWindow();
  connectWithStationDialog("abc");
  EXPECT_EQ(messageCount(profile.link.messages.portSettingError), 1);
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
  EXPECT_FALSE(enabled("btnP1"));
  EXPECT_TRUE(window->session().portOpen());
  for (const QString& text : {QStringLiteral("0"), QStringLiteral("300")}) {
    connectWithStationDialog(text);  // broadcast, or more than one byte holds
  }
  EXPECT_EQ(messageCount(profile.link.messages.portSettingError), 3);
  EXPECT_TRUE(drive->requests().empty());

  connectWithStationDialog("1");
  ASSERT_TRUE(waitForCycles(1));
  EXPECT_FALSE(text("STextSt_03").isEmpty());
  EXPECT_EQ(text("StatusBarPanel1"), "Baud: 9600");
  EXPECT_EQ(text("StatusBarPanel4"), "Parity:None");
}

TEST_P(Kv300ConnectionTest, TerminalLabelsFollowTheDrivesAssignments) {
  const auto& assignments = profile.status.assignments;
  startDrive();
  drive->setRegister(assignments.inputCodeRegister + 1, 19);  // P7-02: ALMRST
  drive->setRegister(assignments.outputCodeRegister + 1, 3);  // P8-02
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_EQ(text("Lbl_Input_02"), qtText(assignments.inputFunctionNames[19]));
  EXPECT_EQ(text("Lbl_Output_01"), qtText(assignments.outputFunctionNames[3]));
  EXPECT_EQ(text("Lbl_Output_10"), qtText(assignments.outputFunctionNames[static_cast<std::size_t>(
                                       *drive->registerValue(assignments.outputCodeRegister))]));
}

// A loader started again offers the port and the station it last connected to.
TEST_P(Kv300ConnectionTest, TheNextStartOffersThePortAndStationLastConnected) {
  startDrive(7);
  openWindow();
  connectAsUser(QStringLiteral("7"));
  ASSERT_TRUE(waitForCycles(1));
  const PortChoice used = window->portChoice();
  click("BtnOFF_LINE");

  openWindow(false);
  EXPECT_EQ(window->portChoice().devicePath, used.devicePath);
  EXPECT_EQ(window->portChoice().settings.baudRate, used.settings.baudRate);
  QString offered;
  whenModalAppears(QStringLiteral("TForm_ID"), [&offered](QWidget* dialog) {
    offered = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_ID"))->currentText();
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_Confirm")),
                      Qt::LeftButton);
  });
  click("BtnON_Line");
  EXPECT_EQ(offered, QStringLiteral("7"));
  EXPECT_TRUE(window->session().connected());
  EXPECT_EQ(window->session().drive().station(), 7);
}

INSTANTIATE_TEST_SUITE_P(Kv300, Kv300ConnectionTest, ::testing::Values(Model::Kv300),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

class SingleDriveConnectionTest : public LoaderWindowTest {};

TEST_P(SingleDriveConnectionTest, QueryFindsStationSevenAndEveryFrameGoesThere) {
  startDrive(7);
  openWindow();
  // The drive keeps only its last requests and an unpaced line can run hundreds of cycles
  // while the test waits: take the log as it stands when the first cycle ends.
  auto firstCycle = std::make_shared<std::vector<std::vector<std::uint8_t>>>();
  QObject::connect(&window->session(), &LoaderSession::cycleCompleted, window.get(),
                   [this, firstCycle] {
                     if (firstCycle->empty()) {
                       *firstCycle = drive->requests();
                     }
                   });
  dialogs.queueConfirm(true);
  click("BtnON_Line");
  EXPECT_EQ(dialogs.questions(), QStringList{qtText(profile.link.station.singleDriveQuestion)});
  EXPECT_EQ(window->session().drive().station(), 7);
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_FALSE(text("STextSt_01").isEmpty());
  EXPECT_TRUE(everyRequestGoesTo(drive->requests(), 7));
  EXPECT_TRUE(dialogs.messages().isEmpty());
  // The query went out twice, each answered, before the first status request.
  const auto& requests = *firstCycle;
  ASSERT_GE(requests.size(), 3U);
  EXPECT_EQ(requests[0].size(), 1U);
  EXPECT_EQ(requests[1].size(), 1U);
  EXPECT_GT(requests[2].size(), 1U);
}

// An answer spoilt on the line (the first of the two) or a station no frame may address
// refuses the connection instead of putting the loader on-line at a wrong station.
TEST_P(SingleDriveConnectionTest, AnswersThatDisagreeOrNameNoStationRefuseTheConnection) {
  for (const auto& [station, faults] :
       std::vector<std::pair<std::uint8_t, std::vector<std::string>>>{
           {7, {"bad-check:n=1"}}, {7, {"bad-check:n=2"}}, {0, {}}, {250, {}}}) {
    SCOPED_TRACE(station);
    dialogs.clear();
    window.reset();
    startDrive(station, faults);
    openWindow();
    dialogs.queueConfirm(true);
    click("BtnON_Line");
    EXPECT_EQ(dialogs.messages(), QStringList{qtText(profile.link.messages.noAnswer)});
    EXPECT_FALSE(window->session().portOpen());
    EXPECT_FALSE(window->session().connected());
    EXPECT_TRUE(enabled("BtnON_Line"));
  }
}

TEST_P(SingleDriveConnectionTest, SeveralDrivesOnTheLineArePickedInTheIdDialog) {
  startDrive(3);
  openWindow();
  dialogs.queueConfirm(false);
  connectWithStationDialog("3");
  ASSERT_TRUE(waitForCycles(1));
  EXPECT_EQ(window->session().drive().station(), 3);
  EXPECT_TRUE(everyRequestGoesTo(drive->requests(), 3));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(SingleDriveConnectionTest, NoAnswerToTheQueryClosesThePort) {
  startDrive(1, {"cable-pulled:after=0"});
  openWindow();
  dialogs.queueConfirm(true);
  click("BtnON_Line");
  EXPECT_EQ(dialogs.messages(), QStringList{qtText(profile.link.messages.noAnswer)});
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
}

TEST_P(SingleDriveConnectionTest, APortThatCannotBeOpenedIsReported) {
  openWindow();
  PortChoice choice;
  choice.devicePath = "/dev/tarvo-no-such-port";
  window->setPortChoice(choice);
  dialogs.queueConfirm(true);
  click("BtnON_Line");
  EXPECT_EQ(dialogs.messages(), QStringList{qtText(profile.link.messages.portOpenFailed)});
  EXPECT_TRUE(enabled("BtnON_Line"));
}

INSTANTIATE_TEST_SUITE_P(Kv200Family, SingleDriveConnectionTest,
                         ::testing::Values(Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

// A new user without hardware: no port chosen, so connecting opens the port chooser,
// whose button starts a simulated drive of the loader's model.
class PortChooserConnectionTest : public LoaderWindowTest {};

TEST_P(PortChooserConnectionTest, NoPortChosenOffersASimulatedDrive) {
  openWindow();
  window->setPortChoice(PortChoice{});
  whenModalAppears("PortChooser", [](QWidget* chooser) {
    QTest::mouseClick(chooser->findChild<QAbstractButton*>("StartSimulator"), Qt::LeftButton);
  });
  connectAsUser();
  ASSERT_EQ(startedDrives.size(), 1U);
  EXPECT_EQ(startedBauds, std::vector<int>{9600});
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_FALSE(text("STextSt_01").isEmpty());
  EXPECT_EQ(drive->transactions(), 0U);  // the fixture's own drive was never used
  // The chosen port is kept for the run: connecting again asks nothing.
  click("BtnOFF_LINE");
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  EXPECT_EQ(startedDrives.size(), 1U);
}

// A port picked in the chooser that led to no drive is not kept as if it were good: the
// next connection asks for a port again.
TEST_P(PortChooserConnectionTest, APortThatLedToNoDriveIsAskedForAgain) {
  openWindow();
  window->setPortChoice(PortChoice{});
  int choosersShown = 0;
  whenModalAppears("PortChooser", [&choosersShown](QWidget* shown) {
    ++choosersShown;
    auto* chooser = qobject_cast<PortChooser*>(shown);
    ASSERT_NE(chooser, nullptr);
    chooser->setEntries({PortEntry{QStringLiteral("/dev/tarvo-no-drive-here"),
                                   QStringLiteral("/dev/tarvo-no-drive-here"), QString()}});
    chooser->findChild<QListWidget*>("PortList")->setCurrentRow(0);
    QTest::mouseClick(chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  connectAsUser();
  ASSERT_EQ(choosersShown, 1);
  EXPECT_EQ(dialogs.messages().size(), 1) << "the failed connection says so";
  EXPECT_FALSE(window->session().statusRunning());

  whenModalAppears("PortChooser", [&choosersShown](QWidget* chooser) {
    ++choosersShown;
    QTest::mouseClick(chooser->findChild<QAbstractButton*>("StartSimulator"), Qt::LeftButton);
  });
  connectAsUser();
  EXPECT_EQ(choosersShown, 2) << "the port that led to no drive was asked for again";
  ASSERT_TRUE(waitForCycles(1));
}

INSTANTIATE_TEST_SUITE_P(Rtu, PortChooserConnectionTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test
