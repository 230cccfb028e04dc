/*
 * Fixture for the loader window tests, run once per drive model. It starts a simulated drive of
 * the model under test on one of several line kinds (pseudo-terminal, ser2net raw or RFC 2217,
 * Modbus TCP, or in-process). It then builds the main loader window with an environment whose
 * callbacks record opened links, start further drives on request and make the matching kind of
 * port. Helpers click, read labels and lamps, open and close parameter pages, and wait for status
 * cycles counted through the session's signal. A drive is started before openWindow, which
 * otherwise starts a default one itself.
 */
#include "loader_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "params/parameter_page.h"
#include "runtime/link/addressed_port.h"
#include "sim/network_drive.h"
#include "sim/simulated_drive.h"
#include "ui/lamp.h"
#include "ui/text.h"

namespace tarvo::loader::test {

// Polls every 5 ms for the active modal widget with this object name and acts on the first one
// found only. The timer stops and schedules its own deletion before running the action, so an
// action that opens a nested event loop does not fire again. If no such dialog appears, the poll
// keeps running.
void whenModalAppears(const QString& objectName, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, objectName, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == objectName) {
      poll->stop();
      poll->deleteLater();
      action(modal);
    }
  });
  poll->start();
}

// Strips dashes so the model name can serve as a test-name suffix, which googletest allows only in
// letters, digits and underscores; for example "KV-200S" becomes "KV200S".
std::string modelTestName(models::Model model) {
  std::string name(models::modelName(model));
  name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
  return name;
}

// On each axis the frame's centre must lie within 2 pixels of the available area's centre; a frame
// longer than the area must instead start at the area's start. For example, an 800-wide frame at
// left 283 on a 1366-wide area at 0 has centre 683 against 683, so it is centred.
bool centredOnScreen(const QWidget& window) {
  const QRect area = window.screen()->availableGeometry();
  const QRect frame = window.frameGeometry();
  const auto axisCentred = [](int areaStart, int areaLength, int start, int length) {
    if (length > areaLength) {
      return start == areaStart;
    }
    return std::abs((start + length / 2) - (areaStart + areaLength / 2)) <= 2;
  };
  return axisCentred(area.left(), area.width(), frame.left(), frame.width()) &&
         axisCentred(area.top(), area.height(), frame.top(), frame.height());
}

LoaderWindowTest::LoaderWindowTest() : profile(models::modelProfile(GetParam())) {}

// The page and the window go before the drives they talk to; the drives started through
// startSimulator go last.
LoaderWindowTest::~LoaderWindowTest() {
  if (page != nullptr) {
    page->close();
  }
  window.reset();
  deviceServers.clear();  // before the drives they stand in front of
  drive.reset();
  startedDrives.clear();
}

// Returns the drive and writes through `path` the address the loader should open. For the ser2net
// lines a pseudo-terminal drive sits behind a ser2net process, and the path is that server's first
// address rather than the terminal. Any other line kind falls through to an in-process drive
// running at the test time scale.
std::unique_ptr<sim::DriveAccess> LoaderWindowTest::makeDrive(sim::SimulatorOptions options,
                                                              std::string& path) {
  if (line == DriveLine::PseudoTerminal) {
    auto ptyDrive = std::make_unique<sim::SimulatedDrive>(std::move(options));
    path = ptyDrive->devicePath();
    return ptyDrive;
  }
  if (line == DriveLine::Ser2netRaw || line == DriveLine::Ser2netRfc2217) {
    auto ptyDrive = std::make_unique<sim::SimulatedDrive>(std::move(options));
    const auto& server = deviceServers.emplace_back(std::make_unique<::tarvo::test::Ser2netProcess>(
        std::vector<::tarvo::test::Ser2netLine>{
            {ptyDrive->devicePath(), line == DriveLine::Ser2netRfc2217}},
        programFolder.path().toStdString()));
    EXPECT_TRUE(server->started()) << "ser2net did not start";
    path = server->address(0);
    return ptyDrive;
  }
  if (line == DriveLine::ModbusTcp) {
    auto networkDrive = std::make_unique<sim::NetworkDrive>(
        std::move(options), sim::ListenOptions{.line = sim::NetworkLine::ModbusTcp});
    path = networkDrive->address();
    return networkDrive;
  }
  auto inProcess = std::make_unique<sim::InProcessDrive>(std::move(options), kTestTimeScale);
  path = inProcess->devicePath();
  return inProcess;
}

// Looks at the fixture's own drive first, then at the drives started through the environment;
// returns null when no in-process drive has this device name.
sim::InProcessDrive* LoaderWindowTest::findInProcessDrive(const QString& device) const {
  auto* own = dynamic_cast<sim::InProcessDrive*>(drive.get());
  if (own != nullptr && own->deviceName() == device) {
    return own;
  }
  for (const auto& started : startedDrives) {
    auto* candidate = dynamic_cast<sim::InProcessDrive*>(started.get());
    if (candidate != nullptr && candidate->deviceName() == device) {
      return candidate;
    }
  }
  return nullptr;
}

// A positive pacedBaud makes the drive answer in real time at that baud; otherwise it keeps its
// default baud. A fault text that does not parse fails the test but is skipped, so the drive still
// starts.
void LoaderWindowTest::startDrive(std::uint8_t station, const std::vector<std::string>& faults) {
  sim::SimulatorOptions options;
  options.model = GetParam();
  options.station = station;
  options.realtime = pacedBaud > 0;
  options.baud = pacedBaud > 0 ? pacedBaud : options.baud;
  for (const std::string& fault : faults) {
    const auto parsed = sim::parseFaultRule(fault);
    EXPECT_TRUE(parsed.rule.has_value()) << fault;
    if (parsed.rule) {
      options.faults.push_back(*parsed.rule);
    }
  }
  drive = makeDrive(options, drivePath);
}

// Several drives share one line, so this always uses a pseudo-terminal whatever line the test
// chose.
void LoaderWindowTest::startDrivesOnOneLine(const std::vector<sim::LineDrive>& drives) {
  usePseudoTerminal();
  sim::SimulatorOptions options;
  options.model = GetParam();
  auto shared = std::make_unique<sim::SimulatedDrive>(std::move(options), drives);
  drivePath = shared->devicePath();
  drive = std::move(shared);
}

void LoaderWindowTest::startDriveOfModel(models::Model model) {
  sim::SimulatorOptions options;
  options.model = model;
  drive = makeDrive(options, drivePath);
}

// With choosePort false, no port choice is set and the window keeps its own.
void LoaderWindowTest::openWindow(bool choosePort) {
  if (!drive) {
    startDrive();
  }
  LoaderEnvironment environment{
      .dialogs = dialogs,
      .programFolder = programFolder.path(),
      .openUrl =
          [this](const QUrl& url) {
            openedUrls.push_back(url);
            return true;
          },
      .startSimulator =
          [this](int baud) {
            sim::SimulatorOptions options;
            options.model = GetParam();
            std::string path;
            startedDrives.push_back(makeDrive(options, path));
            startedBauds.push_back(baud);
            return QString::fromStdString(path);
          },
      .listPorts = [this] { return offeredPorts; },
      .makePort = [this]() -> std::unique_ptr<link::SerialPort> {
        // Every line kind except in-process opens a real addressed port; the in-process port finds
        // its drive by device name through findInProcessDrive.
        if (line != DriveLine::InProcess) {
          return std::make_unique<link::AddressedPort>();
        }
        return std::make_unique<sim::InProcessPort>(
            [this](const QString& device) { return findInProcessDrive(device); });
      },
      .responseWait = line != DriveLine::InProcess ? link::kResponseWait : kTestResponseWait,
  };
  window = std::make_unique<TForm_Main>(profile, environment);
  PortChoice choice;
  choice.devicePath = drivePath;
  if (choosePort) {
    window->setPortChoice(choice);
  }
  // cyclesSeen grows by one for each completed status cycle; waitForCycles counts from it.
  QObject::connect(&window->session(), &LoaderSession::cycleCompleted, window.get(),
                   [this](const status::StatusCycle&) { ++cyclesSeen; });
  window->show();
}

// The poll is armed before the click because the click only returns after the modal dialog's own
// event loop ends, and the timer fires inside that loop.
void LoaderWindowTest::connectWithStationDialog(const QString& stationText) {
  whenModalAppears(QStringLiteral("TForm_ID"), [stationText](QWidget* dialog) {
    dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_ID"))->setEditText(stationText);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_Confirm")),
                      Qt::LeftButton);
  });
  click(QStringLiteral("BtnON_Line"));
}

// Follows the model's station selection: a bare link check, a confirm for the single-drive query,
// or the station typed into its dialog.
void LoaderWindowTest::connectAsUser(const QString& station) {
  if (profile.link.station.selection == models::StationSelection::LinkCheckOnly) {
    click(QStringLiteral("BtnON_Line"));  // the link check: no station to pick
  } else if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(true);
    click(QStringLiteral("BtnON_Line"));
  } else {
    connectWithStationDialog(station);
  }
}

// A failed ASSERT here only returns from this helper, and the caller carries on.
void LoaderWindowTest::click(const QString& objectName) {
  auto* button = window->findChild<QAbstractButton*>(objectName);
  ASSERT_NE(button, nullptr) << objectName.toStdString();
  ASSERT_TRUE(button->isEnabled()) << objectName.toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

QString LoaderWindowTest::text(const QString& objectName) const {
  const auto* label = window->findChild<QLabel*>(objectName);
  return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(objectName);
}

bool LoaderWindowTest::enabled(const QString& objectName) const {
  const auto* widget = window->findChild<QWidget*>(objectName);
  return widget != nullptr && widget->isEnabled();
}

bool LoaderWindowTest::lampOn(const QString& objectName) const {
  const auto* lamp = window->findChild<ui::Lamp*>(objectName);
  return lamp != nullptr && lamp->isOn();
}

// The target is relative to the cycles already seen; with 7 seen and cycles 2, it waits until 9.
bool LoaderWindowTest::waitForCycles(int cycles, int timeoutMs) {
  const int target = cyclesSeen + cycles;
  return waitUntil([this, target] { return cyclesSeen >= target; }, timeoutMs);
}

// Each shown message increments nesting, so deepestNesting above 1 means a message came up while
// another was still shown. The request counts taken before and after the reading pause show
// whether the line was still polled while the message was up.
void LoaderWindowTest::watchMessages(MessageWatch& watch, int readingMs) {
  dialogs.whileMessageShown([this, &watch, readingMs](const QString&) {
    watch.deepestNesting = std::max(watch.deepestNesting, ++watch.nesting);
    watch.portOpenWhileShown = window->session().portOpen();
    watch.requestsWhenShown = drive->requests().size();
    idle(readingMs);
    watch.requestsWhenClosed = drive->requests().size();
    --watch.nesting;
  });
}

// Keeps handling events for about `ms` milliseconds, giving each pass at most 20 ms.
void LoaderWindowTest::idle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// Counts exact matches of the message text only.
int LoaderWindowTest::messageCount(std::string_view message) const {
  return static_cast<int>(dialogs.messages().count(ui::qtText(message)));
}

// When several parameter pages are visible, the last one listed is taken.
params::ParameterPage* LoaderWindowTest::openPage(int number) {
  const models::ParameterGroup* group = models::findGroup(GetParam(), number);
  EXPECT_NE(group, nullptr);
  click(ui::qtText(group->buttonName));
  // The status reader has finished its cycle; the page's first read is still queued.
  drive->clearRequestLog();
  page = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* candidate = qobject_cast<params::ParameterPage*>(widget);
        candidate != nullptr && candidate->isVisible()) {
      page = candidate;
    }
  }
  EXPECT_NE(page, nullptr);
  EXPECT_TRUE(waitUntil([this] { return page != nullptr && page->firstReadDone(); }));
  return page;
}

void LoaderWindowTest::closePage() {
  // The QPointer becomes null once the page object is deleted, which the wait below relies on.
  const QPointer<params::ParameterPage> closing(page);
  QTest::mouseClick(page->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  page = nullptr;
  // The window goes once the event loop has run; only then may another page open.
  EXPECT_TRUE(waitUntil([&closing] { return closing.isNull(); }));
}

QString LoaderWindowTest::pageText(const std::string& name) const {
  const auto* label = page->findChild<QLabel*>(QString::fromStdString(name));
  return label != nullptr ? label->text() : QStringLiteral("<none>");
}

// Tries a line edit first, then an editable combo box with that name.
void LoaderWindowTest::type(const char* input, const QString& text) {
  if (auto* edit = page->findChild<QLineEdit*>(input)) {
    edit->setText(text);
  } else if (auto* combo = page->findChild<QComboBox*>(input)) {
    combo->setEditText(text);
  } else {
    ADD_FAILURE() << "no input " << input;
  }
}

void LoaderWindowTest::pick(const char* input, int index) {
  auto* combo = page->findChild<QComboBox*>(input);
  ASSERT_NE(combo, nullptr) << input;
  combo->setCurrentIndex(index);
}

void LoaderWindowTest::press(const char* button) {
  auto* widget = page->findChild<QPushButton*>(button);
  ASSERT_NE(widget, nullptr) << button;
  QTest::mouseClick(widget, Qt::LeftButton);
}

const models::ParameterRow& LoaderWindowTest::row(int group, std::string_view code) const {
  // A code not found as given is looked up again with a leading '*'.
  const models::ParameterRow* found = models::findGroup(GetParam(), group)->findRow(code);
  if (found == nullptr) {
    found = models::findGroup(GetParam(), group)->findRow("*" + std::string(code));
  }
  EXPECT_NE(found, nullptr) << code;
  return *found;
}

}  // namespace tarvo::loader::test
