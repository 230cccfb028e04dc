// The loader main window against a simulated drive: connecting, the live status, going
// off-line, losing the link, bad replies, the settings dialog and exit.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>

#include "apps/loader/connection_texts.h"
#include "apps/loader/windows_built.h"
#include "link/request_frames.h"
#include "loader_fixture.h"
#include "sim/drive_exchange.h"
#include "sim/fault_plan.h"
#include "tarvo_version.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

// A status register set to a fixed value, and the text the window must show for it.
struct ShownValue {
  std::uint16_t registerAddress;
  double value;
  const char* control;
  const char* expected;
};

std::vector<ShownValue> roundingCases(Model model) {
  switch (model) {
    case Model::Kv300:
      return {{15, -1234.6, "STextSt_06", "-1235"},
              {11, 1500.04, "STextSt_02", "1500"},
              {19, 12.25, "STextSt_10", "12.2"},
              {27, 1.5, "STextSt_18", "1.5"}};
    case Model::Kv200:
      return {{16, 12.6, "STextSt_07", "13"},
              {10, -1500.04, "STextSt_01", "-1500"},
              {20, 2.34, "STextSt_11", "2.34"}};
    case Model::Kv200S:
      return {{15, 45.7, "STextSt_06", "46"},
              {10, -12.34, "STextSt_01", "-12.3"},
              {18, 1.07, "STextSt_09", "1.07"}};
    case Model::Kv100:
      break;
  }
  return {};
}

// The input terminal the model's servo-on input is (KV-300: the default assignment).
std::size_t servoOnEntry(const models::ModelProfile& profile) {
  return profile.link.servoOnCheck.rule == models::ServoOnRule::FixedInput
             ? profile.link.servoOnCheck.inputIndex
             : 0;
}

QString inputLampOf(const models::ModelProfile& profile, std::size_t entry) {
  for (const models::TerminalLamp& lamp : profile.status.inputLamps) {
    if (lamp.terminal == entry) {
      return qtText(lamp.control);
    }
  }
  return {};
}

using MainWindowTest = LoaderWindowTest;

TEST_P(MainWindowTest, StartsOffLineWithOnlyConnectionAndSettingsOpen) {
  openWindow();
  EXPECT_EQ(window->windowTitle(), qtText(profile.link.mainWindow.caption));
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
  EXPECT_TRUE(enabled("BtnExit"));
  for (const models::ParameterGroup& group : profile.groups) {
    if (!group.buttonName.empty()) {
      EXPECT_FALSE(enabled(qtText(group.buttonName))) << group.buttonName;
    }
  }
  EXPECT_FALSE(enabled("btnALS_02"));
  EXPECT_FALSE(window->findChild<QMenu*>("Tools1")->isEnabled());
  EXPECT_TRUE(drive->requests().empty());
}

// Buttons and menu items whose windows come later are disabled and say why, off-line and
// on-line alike; the others keep their described enabling.
TEST_P(MainWindowTest, WindowsNotBuiltYetAreDisabledWithTheReason) {
  openWindow();
  const auto check = [this](const char* when) {
    for (const models::MainButton& button : profile.link.mainWindow.buttons) {
      if (!windowBuilt(button.role)) {
        const auto* widget = window->findChild<QWidget*>(qtText(button.objectName));
        ASSERT_NE(widget, nullptr) << button.objectName;
        EXPECT_FALSE(widget->isEnabled()) << button.objectName << " " << when;
        EXPECT_EQ(widget->toolTip(), qtText(kNotBuiltTip)) << button.objectName;
      }
    }
    // Every menu item has its window now.
    for (const models::MainMenu& menu : profile.link.mainWindow.menus) {
      for (const models::MainMenuItem& item : menu.items) {
        const auto* action = window->findChild<QAction*>(qtText(item.objectName));
        ASSERT_NE(action, nullptr) << item.objectName;
        EXPECT_TRUE(windowBuilt(item.command)) << item.objectName;
        EXPECT_TRUE(action->isEnabled()) << item.objectName << " " << when;
      }
    }
  };
  check("off-line");
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  check("on-line");
  EXPECT_TRUE(enabled("BtnOFF_LINE"));
}

TEST_P(MainWindowTest, ConnectsAndShowsLiveStatusWithItsRoundingRules) {
  const auto cases = roundingCases(GetParam());
  openWindow();
  for (const ShownValue& shown : cases) {
    ASSERT_TRUE(drive->setRegister(shown.registerAddress, shown.value));
  }
  drive->setServoOn(true);
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2));
  for (const ShownValue& shown : cases) {
    EXPECT_EQ(text(shown.control), shown.expected) << shown.control;
  }
  EXPECT_FALSE(enabled("BtnON_Line"));
  EXPECT_TRUE(enabled("BtnOFF_LINE"));
  EXPECT_TRUE(enabled("btnALS_03"));
  EXPECT_TRUE(
      window->findChild<QMenu*>(qtText(profile.link.mainWindow.menus[0].objectName))->isEnabled());
  EXPECT_EQ(text("STextALS_01"), "Normal");
  EXPECT_TRUE(lampOn(inputLampOf(profile, servoOnEntry(profile))));
  EXPECT_FALSE(lampOn("LED_ALARM_1"));

  // The motor speed moves: later cycles show new values.
  drive->setServoOn(false);
  ASSERT_TRUE(waitForCycles(2));
  EXPECT_FALSE(lampOn(inputLampOf(profile, servoOnEntry(profile))));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// The same loader over a real pseudo-terminal and the serial port, at real waits: the
// path every window test above takes in-process works on a line too.
TEST_P(MainWindowTest, OverAPseudoTerminalConnectsShowsStatusAndGoesOffLine) {
  usePseudoTerminal();
  startDrive();
  const auto cases = roundingCases(GetParam());
  for (const ShownValue& shown : cases) {
    ASSERT_TRUE(drive->setRegister(shown.registerAddress, shown.value));
  }
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2));
  for (const ShownValue& shown : cases) {
    EXPECT_EQ(text(shown.control), shown.expected) << shown.control;
  }
  EXPECT_EQ(text("STextALS_01"), "Normal");
  click("BtnOFF_LINE");
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// The loader connected to a drive of another model (one answering at the station typed
// in): it says so, closes the port and shows nothing of that drive.
TEST_P(MainWindowTest, ADriveOfAnotherModelIsRefusedOnConnect) {
  if (profile.link.station.selection == models::StationSelection::LinkCheckOnly) {
    GTEST_SKIP() << "one model speaks the character link";
  }
  startDriveOfModel(GetParam() == Model::Kv300 ? Model::Kv200 : Model::Kv300);
  openWindow();
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);  // not the one drive on the line: the station is typed in
  }
  connectWithStationDialog(QStringLiteral("1"));
  ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
  EXPECT_TRUE(dialogs.messages()[0].contains(
      QStringLiteral("is not a %1").arg(qtText(models::modelName(GetParam())))))
      << dialogs.messages()[0].toStdString();
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_FALSE(window->session().connected());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_TRUE(text("STextALS_01").isEmpty()) << "nothing of that drive is shown";
}

TEST_P(MainWindowTest, OffLineAndOnLineAgainKeepOneStatusReader) {
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  click("BtnOFF_LINE");
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("btnALS_02"));
  const auto sentOffLine = drive->requests().size();
  QTest::qWait(100);  // nothing may go out while off-line (a quiet period, not a sync)
  EXPECT_EQ(drive->requests().size(), sentOffLine);

  connectAsUser();
  drive->clearRequestLog();
  ASSERT_TRUE(waitForCycles(3));
  // One reader: each status block read is followed by exactly one I/O read before the
  // next block read; a second reader would interleave its own.
  const std::uint16_t block = profile.status.firstRegister;
  const std::uint16_t io = profile.link.rtuRegisters->ioStatusRegister;
  int blockReads = 0;
  int ioSinceBlock = 0;
  // Only the log's head is one unbroken run of requests.
  const auto& requests = drive->requests();
  const std::size_t unbroken = std::min(requests.size(), sim::kRequestLogHead);
  for (std::size_t at = 0; at < unbroken; ++at) {
    const auto& request = requests[at];
    if (request.size() < 6 || request[1] != link::kReadRegisters) {
      continue;
    }
    const auto first = static_cast<std::uint16_t>(request[2] << 8U | request[3]);
    if (first == block) {
      if (blockReads > 0) {
        EXPECT_EQ(ioSinceBlock, 1);
      }
      ++blockReads;
      ioSinceBlock = 0;
    } else if (first == io) {
      ++ioSinceBlock;
    }
  }
  EXPECT_GE(blockReads, 2);
}

TEST_P(MainWindowTest, SettingsAreRefusedWhileThePortIsOpen) {
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  window->findChild<QAction*>("SET1")->trigger();
  EXPECT_EQ(messageCount(profile.link.messages.settingsWhilePortOpen), 1);
  EXPECT_EQ(window->findChild<QDialog*>("TForm_COMM"), nullptr);
  click("BtnOFF_LINE");
  whenModalAppears("TForm_COMM", [](QWidget* dialog) { dialog->close(); });
  window->findChild<QAction*>("SET1")->trigger();
  EXPECT_EQ(messageCount(profile.link.messages.settingsWhilePortOpen), 1);
  EXPECT_TRUE(window->isEnabled());
}

TEST_P(MainWindowTest, ThreeTimeoutsReportTheLostLinkOnce) {
  startDrive(1, {"cable-pulled:after=4"});
  openWindow();
  connectAsUser();
  ASSERT_TRUE(
      waitUntil([this] { return messageCount(profile.link.messages.linkLost) > 0; }, 15000));
  ASSERT_TRUE(waitUntil([this] { return !window->session().statusRunning(); }));
  EXPECT_EQ(messageCount(profile.link.messages.linkLost), 1);
  EXPECT_FALSE(window->session().drive().linkLost());
  // Nothing on screen passes for a reading any more.
  EXPECT_EQ(text("STextSt_01"), "");
  EXPECT_EQ(text("STextALS_01"), "");
  // The status bar says so until the user connects again or goes off-line.
  EXPECT_TRUE(text("StatusConnection").startsWith(qtText(kLinkLostState)))
      << text("StatusConnection").toStdString();
  // The port stays open: connecting again reopens it, or the user goes off-line, which
  // closes it, and may then change the port settings.
  EXPECT_TRUE(window->session().portOpen());
  EXPECT_TRUE(enabled("BtnON_Line"));
  ASSERT_TRUE(enabled("BtnOFF_LINE"));
  click("BtnOFF_LINE");
  EXPECT_FALSE(window->session().portOpen());
  bool settingsOpened = false;
  bool settingsCentred = false;
  whenModalAppears(qtText(models::kLinkSettingsFormName),
                   [&settingsOpened, &settingsCentred](QWidget* dialog) {
                     settingsOpened = true;
                     settingsCentred = centredOnScreen(*dialog);
                     qobject_cast<QDialog*>(dialog)->reject();
                   });
  window
      ->findChild<QAction*>(
          qtText(models::findMenuItem(profile.link.mainWindow, models::MenuCommand::LinkSettings)
                     ->objectName))
      ->trigger();
  EXPECT_TRUE(settingsOpened);
  EXPECT_TRUE(settingsCentred) << "the settings dialog opens in the middle of the screen";
  EXPECT_EQ(messageCount(profile.link.messages.settingsWhilePortOpen), 0);
}

// The status bar and the title say at all times whether the loader is on-line, and where.
TEST_P(MainWindowTest, TheStatusBarAndTitleSayWhereTheLoaderIs) {
  openWindow();
  const QString caption = qtText(profile.link.mainWindow.caption);
  EXPECT_EQ(text("StatusConnection"), qtText(kOffLineState));
  EXPECT_EQ(window->windowTitle(), caption);
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  const QString where = qtText(kOnLineState) + QString::fromStdString(drivePath) +
                        QStringLiteral(", 9600 bps") + qtText(kStationState).arg(1);
  EXPECT_EQ(text("StatusConnection"), where);
  EXPECT_EQ(window->windowTitle(), caption + QStringLiteral(" — ") + where);

  click("BtnOFF_LINE");
  EXPECT_EQ(text("StatusConnection"), qtText(kOffLineState));
  EXPECT_EQ(window->windowTitle(), caption);
  for (QLabel* panel : window->findChildren<QLabel*>()) {
    if (panel->objectName().startsWith(QStringLiteral("StatusBarPanel"))) {
      EXPECT_EQ(panel->text(), QString()) << "off-line the loader is on no port";
    }
  }
}

// Between connections the window shows no reading: after going off-line, and on a new
// connection until the drive has answered. A drive that never answers leaves it blank.
TEST_P(MainWindowTest, ANewConnectionNeverShowsThePreviousDrivesValues) {
  openWindow();
  EXPECT_FALSE(lampOn("LED_ALARM_1")) << "the ALARM lamp is off before any reading";
  drive->raiseAlarm(3);
  drive->setServoOn(true);
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2));
  ASSERT_FALSE(text("STextSt_01").isEmpty());
  ASSERT_TRUE(lampOn("LED_ALARM_1"));
  ASSERT_TRUE(lampOn(inputLampOf(profile, servoOnEntry(profile))));
  click("btnALS_03");  // the alarm history
  ASSERT_GT(window->findChild<QListWidget*>("ListBoxALS03")->count(), 0);
  click("BtnOFF_LINE");
  EXPECT_EQ(window->findChild<QListWidget*>("ListBoxALS03")->count(), 0);
  EXPECT_EQ(text("STextSt_01"), "");
  EXPECT_EQ(text("STextALS_01"), "");
  EXPECT_FALSE(lampOn("LED_ALARM_1"));
  EXPECT_FALSE(lampOn(inputLampOf(profile, servoOnEntry(profile))));

  // The drive falls silent; connecting again (by the station dialog: the single-drive
  // query would refuse a silent drive) shows nothing until the link is reported lost.
  drive->addFault(*sim::parseFaultRule("no-reply:p=1").rule);
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);
  }
  connectWithStationDialog("1");
  int nonBlank = 0;
  QObject::connect(&window->session(), &LoaderSession::cycleCompleted, window.get(),
                   [this, &nonBlank](const status::StatusCycle&) {
                     nonBlank += text("STextSt_01").isEmpty() ? 0 : 1;
                   });
  EXPECT_EQ(text("STextSt_01"), "");
  EXPECT_FALSE(lampOn("LED_ALARM_1"));
  bool blankUnderTheMessage = false;
  dialogs.whileMessageShown([this, &blankUnderTheMessage](const QString&) {
    blankUnderTheMessage = text("STextSt_01").isEmpty() && !lampOn("LED_ALARM_1");
  });
  ASSERT_TRUE(waitUntil([this] { return messageCount(profile.link.messages.linkLost) > 0; }, 8000));
  EXPECT_TRUE(blankUnderTheMessage);
  EXPECT_EQ(nonBlank, 0);
  EXPECT_EQ(text("STextSt_01"), "");
  EXPECT_FALSE(lampOn("LED_ALARM_1"));
  EXPECT_FALSE(lampOn(inputLampOf(profile, servoOnEntry(profile))));
}

TEST_P(MainWindowTest, SevenBadRepliesShowTheCrcMessageAndGoOffLine) {
  startDrive(1, {"bad-check:every=1"});
  openWindow();
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);  // pick the station: the one-byte query has no check
    connectWithStationDialog("1");
  } else {
    connectAsUser();
  }
  ASSERT_TRUE(
      waitUntil([this] { return messageCount(profile.link.messages.crcErrorLimit) > 0; }, 10000));
  ASSERT_TRUE(waitUntil([this] { return enabled("BtnON_Line"); }));
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
  EXPECT_FALSE(window->session().connected());
  EXPECT_EQ(messageCount(profile.link.messages.crcErrorLimit), 1);
}

// While the CRC message is up (a modal box runs its own event loop) the loader is
// already off-line: nothing more goes on the wire and no second box opens on top.
TEST_P(MainWindowTest, TheCrcMessageComesOnceWithTheLoaderAlreadyOffLine) {
  startDrive(1, {"bad-check:every=1"});
  openWindow();
  MessageWatch watch;
  watchMessages(watch, 500);  // the user reads the message for a while
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);
    connectWithStationDialog("1");
  } else {
    connectAsUser();
  }
  ASSERT_TRUE(
      waitUntil([this] { return messageCount(profile.link.messages.crcErrorLimit) > 0; }, 10000));
  EXPECT_FALSE(watch.portOpenWhileShown);
  EXPECT_EQ(watch.requestsWhenClosed, watch.requestsWhenShown)
      << "requests went out under the message";
  EXPECT_EQ(watch.deepestNesting, 1);
  EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
  EXPECT_TRUE(enabled("BtnON_Line"));
  EXPECT_FALSE(enabled("BtnOFF_LINE"));
}

TEST_P(MainWindowTest, APulledAdapterClosesThePortAndReportsTheLostLinkOnce) {
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  ASSERT_FALSE(text("STextSt_01").isEmpty());
  bool blankUnderTheMessage = false;
  dialogs.whileMessageShown([this, &blankUnderTheMessage](const QString&) {
    blankUnderTheMessage = text("STextSt_01").isEmpty();
  });
  drive.reset();  // the other end of the line goes away
  ASSERT_TRUE(waitUntil([this] { return messageCount(profile.link.messages.linkLost) > 0; }, 8000));
  EXPECT_TRUE(blankUnderTheMessage) << "the last reading stayed on screen under the message";
  ASSERT_TRUE(waitUntil([this] { return !window->session().statusRunning(); }));
  EXPECT_FALSE(window->session().portOpen());
  EXPECT_EQ(messageCount(profile.link.messages.linkLost), 1);
  EXPECT_TRUE(enabled("BtnON_Line"));
}

TEST_P(MainWindowTest, ExitStopsTheStatusAndStartsTheLauncherFromTheProgramFolder) {
  const QString marker = programFolder.filePath("launcher-started");
  ASSERT_TRUE(tarvo::test::writeStandInProgram(programFolder.filePath("TARVO-STATION"), marker));
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(1));
  click("BtnExit");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_TRUE(waitUntil([&marker] { return QFile::exists(marker); }));
}

TEST_P(MainWindowTest, HelpMenuOpensTheWebSiteAndTheAboutBox) {
  openWindow();
  const auto* website =
      models::findMenuItem(profile.link.mainWindow, models::MenuCommand::MakerWebsite);
  ASSERT_NE(website, nullptr);
  window->findChild<QAction*>(qtText(website->objectName))->trigger();
  ASSERT_EQ(openedUrls.size(), 1U);
  EXPECT_EQ(openedUrls[0].toString(), qtText(models::kMakerWebAddress));

  const auto* about = models::findMenuItem(profile.link.mainWindow, models::MenuCommand::About);
  QString caption;
  QString suite;
  whenModalAppears("TForm_About", [&caption, &suite](QWidget* box) {
    caption = box->windowTitle();
    suite = box->findChild<QLabel*>("SuiteVersion")->text();
    QTest::mouseClick(box->findChild<QAbstractButton*>("OKButton"), Qt::LeftButton);
  });
  window->findChild<QAction*>(qtText(about->objectName))->trigger();
  EXPECT_EQ(caption, qtText(profile.link.mainWindow.aboutBox.caption));
  // The suite's version, the one the package carries.
  EXPECT_TRUE(suite.endsWith(QStringLiteral(" ") + qtText(kSuiteVersion))) << suite.toStdString();
}

// A bad line of every kind at once: the window keeps polling or goes off-line with a
// message, and never hangs or crashes (this suite also runs under the sanitizers).
TEST_P(MainWindowTest, SurvivesALineWithEveryKindOfFault) {
  startDrive(
      1, {"bad-check:p=0.08", "no-reply:p=0.04", "truncate:p=0.04", "split:p=0.3,chunks=3,gap=3",
          "garbage:p=0.08,bytes=3", "delay:p=0.03,ms=1200", "exception:p=0.05"});
  openWindow();
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);
    connectWithStationDialog("1");
  } else {
    connectAsUser();
  }
  const QStringList allowed{qtText(profile.link.messages.linkLost),
                            qtText(profile.link.messages.crcErrorLimit)};
  ASSERT_TRUE(waitUntil([this] { return cyclesSeen >= 15 || !enabled("BtnOFF_LINE"); }, 30000));
  for (const QString& message : dialogs.messages()) {
    EXPECT_TRUE(allowed.contains(message)) << message.toStdString();
  }
  drive->clearFaults();
  if (enabled("BtnOFF_LINE")) {
    click("BtnOFF_LINE");
  }
  // However it ended, connecting again on a clean line works.
  dialogs.clear();
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(false);
  }
  connectWithStationDialog("1");
  const int before = cyclesSeen;
  ASSERT_TRUE(waitUntil([this, before] { return cyclesSeen >= before + 2; }, 8000));
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// The window fits a 1366x768 laptop screen with everything on it. Set
// TARVO_SCREENSHOT_DIR to keep a picture of each model's window for a look by eye.
TEST_P(MainWindowTest, FitsALaptopScreen) {
  drive = nullptr;
  startDrive();
  drive->raiseAlarm(3);
  openWindow();
  connectAsUser();
  ASSERT_TRUE(waitForCycles(2));
  const QSize needed = window->minimumSizeHint().expandedTo(window->sizeHint());
  EXPECT_LE(needed.width(), 1366);
  EXPECT_LE(needed.height(), 740);  // the task bar takes the rest
  window->resize(needed);
  const QImage picture = window->grab().toImage();
  EXPECT_EQ(picture.size(), needed);
  const QByteArray folder = qgetenv("TARVO_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    picture.save(QString::fromUtf8(folder) + "/" + window->windowTitle() + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Rtu, MainWindowTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

}  // namespace
}  // namespace tarvo::loader::test
