#pragma once

// A loader main window on the offscreen platform, talking to a simulated drive, with
// scripted message boxes and a stand-in program folder. By default the drive sits in
// the process behind the port interface, and the response wait and the drive's delays
// are scaled down together, so a timeout costs a tenth of a real one; a test may put the
// drive on a real pseudo-terminal instead.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/loader/tform_main.h"
#include "models/model_profile.h"
#include "qt_test_support.h"
#include "runtime/sim/in_process_drive.h"
#include "ser2net_process.h"
#include "sim/drive_access.h"
#include "sim/line_drives.h"
#include "ui/scripted_dialogs.h"

class QAbstractButton;
namespace tarvo::params {
class ParameterPage;
}
class QLabel;

namespace tarvo::loader::test {

using ::tarvo::test::waitUntil;

// Once a modal dialog named `objectName` is the active modal widget, runs `action` on
// it (which must close it). Used for the dialogs a handler shows with exec().
void whenModalAppears(const QString& objectName, std::function<void(QWidget*)> action);

std::string modelTestName(models::Model model);

// The window sits in the middle of its screen's available area (on each axis where it
// fits; where it does not, at the area's edge).
[[nodiscard]] bool centredOnScreen(const QWidget& window);

// The response wait and the simulated drive's delays in window tests, as a share of the
// real ones.
inline constexpr double kTestTimeScale = 0.1;
inline constexpr std::chrono::milliseconds kTestResponseWait{100};

// Where the simulated drive sits.
enum class DriveLine : std::uint8_t {
  InProcess,       // behind the port interface, waits scaled by kTestTimeScale
  PseudoTerminal,  // kv-drive-sim's drive on a real pty, opened by the serial port
  Ser2netRaw,      // the same behind ser2net, opened as tcp://
  Ser2netRfc2217,  // the same behind ser2net, opened as rfc2217://
  ModbusTcp,       // kv-drive-sim's drive listening for Modbus TCP, opened as modbus-tcp://
};

// What happened while messages were up: whether the port was still open, how deeply
// message boxes were nested, and the drive's request count when the (last) message
// appeared and when the user closed it.
struct MessageWatch {
  bool portOpenWhileShown = false;
  int deepestNesting = 0;
  std::size_t requestsWhenShown = 0;
  std::size_t requestsWhenClosed = 0;
  int nesting = 0;
};

class LoaderWindowTest : public ::testing::TestWithParam<models::Model> {
 protected:
  LoaderWindowTest();
  ~LoaderWindowTest() override;

  // (Re)creates the drive at `station` with `faults`, before the window connects.
  void startDrive(std::uint8_t station = 1, const std::vector<std::string>& faults = {});
  // A drive of `model` (another than the loader's) at station 1, for the model check.
  void startDriveOfModel(models::Model model);
  // Several drives sharing one line (a pseudo-terminal, at real waits): `drive` is the
  // first of them.
  void startDrivesOnOneLine(const std::vector<sim::LineDrive>& drives);
  // The drive goes on a pseudo-terminal, at real waits; call before startDrive().
  void usePseudoTerminal() { line = DriveLine::PseudoTerminal; }
  // The drive is reached through the network `networkLine`, at real waits.
  void useNetwork(DriveLine networkLine) { line = networkLine; }
  // The same, with the drive's bytes leaving at `baud` as on a real line.
  void usePacedPseudoTerminal(int baud = 9600) {
    line = DriveLine::PseudoTerminal;
    pacedBaud = baud;
  }
  // Creates the window with the drive's device as its port (without `choosePort`, with
  // the port the window offers by itself).
  void openWindow(bool choosePort = true);
  // Connects as a user would: KV-300 picks `station` in the ID dialog; KV-200 and
  // KV-200S answer the single-drive question with Yes (the query finds the station);
  // KV-100 just presses On-Line (the link check finds the drive).
  void connectAsUser(const QString& station = QStringLiteral("1"));
  // Connects through the station ID dialog with the text typed in it.
  void connectWithStationDialog(const QString& stationText);
  void click(const QString& objectName);
  [[nodiscard]] QString text(const QString& objectName) const;
  [[nodiscard]] bool enabled(const QString& objectName) const;
  [[nodiscard]] bool lampOn(const QString& objectName) const;
  // Waits until the status display has shown `cycles` more complete cycles.
  bool waitForCycles(int cycles, int timeoutMs = 8000);
  // Messages shown so far that equal `message`.
  [[nodiscard]] int messageCount(std::string_view message) const;
  // Every message from now on stays up for `readingMs` while the event loop runs (as a
  // user reading it), and `watch` records what happened meanwhile.
  void watchMessages(MessageWatch& watch, int readingMs);
  // Lets the event loop run for `ms` milliseconds, as a user who just looks would.
  static void idle(int ms);

  // --- Parameter pages ---
  // Opens page Pn with its main-window button; waits for its first read, which is then
  // the only request in the drive's log.
  params::ParameterPage* openPage(int number);
  void closePage();
  // The text of the page's label `name`.
  [[nodiscard]] QString pageText(const std::string& name) const;
  // Types `text` into the page's input `input` (a line edit or an editable list).
  void type(const char* input, const QString& text);
  void pick(const char* input, int index);
  void press(const char* button);
  // The row of the model's page whose code is `code` (with or without its star).
  [[nodiscard]] const models::ParameterRow& row(int group, std::string_view code) const;
  params::ParameterPage* page = nullptr;

  const models::ModelProfile& profile;
  QTemporaryDir programFolder;
  ui::ScriptedDialogs dialogs;
  std::vector<QUrl> openedUrls;
  DriveLine line = DriveLine::InProcess;
  int pacedBaud = 0;  // 0: the pseudo-terminal drive answers at once
  std::unique_ptr<sim::DriveAccess> drive;
  std::string drivePath;  // the device the window opens
  // Drives started from the port chooser's button, with the baud they were asked for.
  std::vector<std::unique_ptr<sim::DriveAccess>> startedDrives;
  std::vector<int> startedBauds;
  // ser2net in front of the pty drives of the ser2net lines.
  std::vector<std::unique_ptr<::tarvo::test::Ser2netProcess>> deviceServers;
  // What the port settings offer after the port numbers.
  QList<PortEntry> offeredPorts;
  std::unique_ptr<TForm_Main> window;
  int cyclesSeen = 0;

 private:
  // A drive of the test's model on the chosen line; its device path in `path`.
  std::unique_ptr<sim::DriveAccess> makeDrive(sim::SimulatorOptions options, std::string& path);
  // The in-process drive a device name stands for (the test's or one started later).
  sim::InProcessDrive* findInProcessDrive(const QString& device) const;
};

}  // namespace tarvo::loader::test
