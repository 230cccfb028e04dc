// The launcher's "Drives on this line" window against simulated drives of mixed models
// sharing one pseudo-terminal: the drives found with their models, alarms and versions,
// kept up to date while the window is open; a double click that starts the drive's own
// loader on that port and station after letting the port go; a stop; a port that does
// not open; a pulled cable; a drive of no known model; the last scan offered again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "apps/station/line_scan_window.h"
#include "apps/station/program_starter.h"
#include "models/alarm_profile.h"
#include "models/model_profile.h"
#include "qt_test_support.h"
#include "runtime/link/addressed_port.h"
#include "sim/fault_plan.h"
#include "sim/simulated_drive.h"
#include "ui/scripted_dialogs.h"

namespace tarvo::station::test {
namespace {

using models::Model;

enum Column { StationColumn, ModelColumn, AlarmColumn, VersionColumn, NoteColumn };

class LineScanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    sim::SimulatorOptions options;
    options.model = Model::Kv300;
    line = std::make_unique<sim::SimulatedDrive>(
        options,
        std::vector<sim::LineDrive>{{Model::Kv300, 2}, {Model::Kv200S, 5}, {Model::Kv200, 9}});
    window = std::make_unique<LineScanWindow>(
        starter, dialogs, [] { return std::make_unique<link::AddressedPort>(); });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  template <typename T>
  T* child(const char* name) const {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  QTableWidget* table() const { return child<QTableWidget>("DriveTable"); }
  QString cell(int row, int column) const { return table()->item(row, column)->text(); }
  QString state() const { return child<QLabel>("ScanState")->text(); }

  void scan(const QString& port, int first, int last) {
    child<QComboBox>("PortBox")->setEditText(port);
    child<QSpinBox>("FirstStation")->setValue(first);
    child<QSpinBox>("LastStation")->setValue(last);
    QTest::mouseClick(child<QPushButton>("ScanButton"), Qt::LeftButton);
  }

  // The line has been asked from first to last and the drives found listed.
  bool scanned(int drives) const {
    return tarvo::test::waitUntil(
        [&] { return table()->rowCount() == drives && state().contains(QStringLiteral("발견")); },
        20000);
  }

  QTemporaryDir folder;
  ui::ScriptedDialogs dialogs;
  ProgramStarter starter{folder.path(), dialogs};
  std::unique_ptr<sim::SimulatedDrive> line;
  std::unique_ptr<LineScanWindow> window;
};

TEST_F(LineScanWindowTest, ListsEachDriveWithItsModelAlarmAndVersionAndKeepsThemUpToDate) {
  scan(QString::fromStdString(line->devicePath()), 1, 10);
  ASSERT_TRUE(scanned(3)) << state().toStdString();
  const struct {
    int station;
    Model model;
  } expected[] = {{2, Model::Kv300}, {5, Model::Kv200S}, {9, Model::Kv200}};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cell(row, StationColumn), QString::number(expected[row].station));
    EXPECT_EQ(cell(row, ModelColumn).toStdString(), models::modelName(expected[row].model));
    const models::AlarmProfile& alarms = models::modelProfile(expected[row].model).alarms;
    EXPECT_TRUE(cell(row, AlarmColumn).startsWith(QString::number(alarms.noAlarmCode) + ' '))
        << cell(row, AlarmColumn).toStdString();
    EXPECT_FALSE(cell(row, VersionColumn).isEmpty());
  }
  EXPECT_TRUE(dialogs.messages().isEmpty());

  // An alarm that comes up now is shown without scanning again.
  line->drive(5).raiseAlarm(3);
  ASSERT_TRUE(tarvo::test::waitUntil(
      [&] { return cell(1, AlarmColumn).startsWith(QStringLiteral("3 ")); }, 10000))
      << cell(1, AlarmColumn).toStdString();
  EXPECT_EQ(table()->rowCount(), 3);
  EXPECT_EQ(table()->item(1, AlarmColumn)->foreground().color(), QColor(Qt::red));
  EXPECT_NE(table()->item(0, AlarmColumn)->foreground().color(), QColor(Qt::red));

  // The window opened again (a loader has returned to the launcher) offers the same scan.
  window.reset();
  LineScanWindow again(starter, dialogs, [] { return std::make_unique<link::AddressedPort>(); });
  EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("PortBox"))->currentText().toStdString(),
            line->devicePath());
  EXPECT_EQ(again.findChild<QSpinBox*>(QStringLiteral("FirstStation"))->value(), 1);
  EXPECT_EQ(again.findChild<QSpinBox*>(QStringLiteral("LastStation"))->value(), 10);
}

TEST_F(LineScanWindowTest, ADoubleClickLetsThePortGoAndStartsTheDrivesLoaderOnItsStation) {
  const QString marker = folder.filePath(QStringLiteral("TV-200S.started"));
  ASSERT_TRUE(tarvo::test::writeStandInProgram(folder.filePath(QStringLiteral("TV-200S")), marker));
  bool started = false;
  QObject::connect(window.get(), &LineScanWindow::programStarted, [&started] { started = true; });
  const QString port = QString::fromStdString(line->devicePath());
  scan(port, 4, 9);
  ASSERT_TRUE(scanned(2)) << state().toStdString();

  // Station 5, the KV-200S, double-clicked.
  const QRect row = table()->visualItemRect(table()->item(0, ModelColumn));
  QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_TRUE(started);
  EXPECT_TRUE(child<QPushButton>("ScanButton")->isEnabled()) << "the watch has ended";
  ASSERT_TRUE(tarvo::test::waitUntil([&] { return QFile::exists(marker); }, 10000));
  QFile arguments(marker + QStringLiteral(".arguments"));
  ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split('\n', Qt::SkipEmptyParts),
            (QStringList{"--port", port, "--baud", "57600", "--station", "5"}));
  // The port was let go before the loader started: it opens again at once (a port still
  // held is refused, the device being locked and taken for exclusive use).
  link::AddressedPort loaders;
  link::PortSettings settings;
  settings.device = port;
  settings.baud = 57600;
  EXPECT_TRUE(loaders.open(settings)) << loaders.lastError().toStdString();
}

TEST_F(LineScanWindowTest, StopEndsTheScanAndAPortThatDoesNotOpenIsSaid) {
  scan(QString::fromStdString(line->devicePath()), 1, 247);
  ASSERT_TRUE(tarvo::test::waitUntil([&] { return table()->rowCount() == 1; }, 10000));
  QTest::mouseClick(child<QPushButton>("StopButton"), Qt::LeftButton);
  EXPECT_TRUE(child<QPushButton>("ScanButton")->isEnabled());
  EXPECT_FALSE(child<QPushButton>("StopButton")->isEnabled());
  EXPECT_LE(table()->rowCount(), 2) << "stopped long before station 247";

  scan(QDir(folder.path()).filePath(QStringLiteral("no-such-port")), 1, 3);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("no-such-port")))
      << dialogs.messages().front().toStdString();
  EXPECT_EQ(table()->rowCount(), 0);
  EXPECT_TRUE(child<QPushButton>("ScanButton")->isEnabled());
}

// A device that refuses every model's register is listed as unknown, with the reason, and
// a double click on it starts nothing.
TEST_F(LineScanWindowTest, ADriveOfNoKnownModelIsListedButOpensNothing) {
  line->drive(9).addFault(*sim::parseFaultRule("exception:every=1").rule);
  bool started = false;
  QObject::connect(window.get(), &LineScanWindow::programStarted, [&started] { started = true; });
  scan(QString::fromStdString(line->devicePath()), 9, 9);
  ASSERT_TRUE(scanned(1)) << state().toStdString();
  EXPECT_EQ(cell(0, StationColumn), QStringLiteral("9"));
  EXPECT_EQ(cell(0, ModelColumn), QStringLiteral("알 수 없음"));
  EXPECT_TRUE(cell(0, NoteColumn).contains(QStringLiteral("refuses every known model")))
      << cell(0, NoteColumn).toStdString();
  window->openDriveAt(0);
  EXPECT_FALSE(started);
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("9")));
}

TEST_F(LineScanWindowTest, APulledCableEndsTheWatchAndSaysSo) {
  const QString port = QString::fromStdString(line->devicePath());
  scan(port, 1, 10);
  ASSERT_TRUE(scanned(3)) << state().toStdString();
  line.reset();  // the line's far end goes away, as when the adapter is pulled
  ASSERT_TRUE(
      tarvo::test::waitUntil([&] { return child<QPushButton>("ScanButton")->isEnabled(); }, 10000));
  EXPECT_TRUE(state().contains(port)) << state().toStdString();
  EXPECT_FALSE(child<QPushButton>("StopButton")->isEnabled());
}

}  // namespace
}  // namespace tarvo::station::test
