// The station ID dialog and the port chooser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "apps/loader/port_chooser.h"
#include "apps/loader/tform_id.h"
#include "models/link_profile.h"
#include "sim/discovery_link.h"
#include "sim/simulated_drive.h"
#include "ui/scripted_dialogs.h"

namespace tarvo::loader {
namespace {

TEST(TForm_ID, OffersStationsOneToThirtyTwoAndReturnsTheText) {
  const models::StationProfile& station = models::linkProfile(models::Model::Kv300).station;
  TForm_ID dialog(station);
  dialog.show();
  auto* list = dialog.findChild<QComboBox*>("ComboBox_ID");
  ASSERT_NE(list, nullptr);
  // Stations 1 to 32 are listed, and "1" is the initial choice.
  EXPECT_EQ(list->count(), 32);
  EXPECT_EQ(dialog.stationText(), "1");
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "서보 ID를 선택 하십시오");
  // The padded text " 7 " comes back trimmed as "7".
  list->setEditText(" 7 ");
  QTest::mouseClick(dialog.findChild<QPushButton*>("Btn_Confirm"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.stationText(), "7");
  // There is no close button, so Btn_Confirm is the way out of the dialog.
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(PortChooser, ListsARunningSimulatorAndReturnsItsLink) {
  // The folder name carries the process id, so concurrent runs of this test use different folders;
  // it is set as XDG_RUNTIME_DIR before the discovery directory is asked for.
  const QByteArray folder = QByteArray("/tmp/tarvo-chooser-test-") + QByteArray::number(getpid());
  qputenv("XDG_RUNTIME_DIR", folder);
  QDir().mkpath(QString::fromUtf8(folder));
  sim::SimulatedDrive drive(sim::SimulatorOptions{});
  const auto directory = sim::discoveryDirectory();
  ASSERT_TRUE(directory.has_value());
  const std::string link =
      *directory + "/" + sim::discoveryLinkName("KV-300", 1, static_cast<long>(getpid()));
  ASSERT_TRUE(sim::createDiscoveryLink(link, drive.devicePath()));

  PortChooser chooser(QStringLiteral("KV-300"), {});
  auto* list = chooser.findChild<QListWidget*>("PortList");
  ASSERT_NE(list, nullptr);
  int row = -1;
  // Every row is checked, so if the text appears more than once the last matching row is chosen.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->text() == "Simulated KV-300, station 1") {
      row = i;
    }
  }
  ASSERT_GE(row, 0);
  // With no starter function, `{}`, the chooser has no StartSimulator button.
  EXPECT_EQ(chooser.findChild<QPushButton*>("StartSimulator"), nullptr);
  list->setCurrentRow(row);
  chooser.show();
  auto* box = chooser.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  // The chooser returns the discovery link's path, not the drive's own device path.
  EXPECT_EQ(chooser.device().toStdString(), link);
  // This cleanup runs only if no ASSERT above failed first.
  sim::removeDiscoveryLink(link);
  QDir(QString::fromUtf8(folder)).removeRecursively();
  qunsetenv("XDG_RUNTIME_DIR");
}

// A simulated drive of another model is marked, and taken only after the user said Yes.
TEST(PortChooser, AnotherModelsSimulatedDriveIsMarkedAndAskedAbout) {
  ui::ScriptedDialogs dialogs;
  PortChooser chooser(QStringLiteral("KV-100"), {}, nullptr, &dialogs);
  const QList<PortEntry> entries{{"/tmp/sim-kv300", "Simulated KV-300, station 1", "KV-300"},
                                 {"/tmp/sim-kv100", "Simulated KV-100, station 1", "KV-100"},
                                 {"/dev/ttyUSB0", "/dev/ttyUSB0 — USB serial adapter", ""}};
  chooser.setEntries(entries);
  auto* list = chooser.findChild<QListWidget*>("PortList");
  ASSERT_NE(list, nullptr);
  // An entry whose model differs from the chooser's gets the marker appended; entries with an
  // empty model, such as a plain serial adapter, are left unmarked.
  EXPECT_EQ(list->item(0)->text(), "Simulated KV-300, station 1  [other model]");
  EXPECT_EQ(list->item(1)->text(), "Simulated KV-100, station 1");
  EXPECT_EQ(list->item(2)->text(), "/dev/ttyUSB0 — USB serial adapter");
  chooser.show();
  auto* ok = chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);

  list->setCurrentRow(0);
  // Answer No: the question is asked once, the chooser stays open and no device is taken.
  dialogs.queueConfirm(false);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialogs.questions().size(), 1);
  EXPECT_TRUE(chooser.isVisible()) << "No: the chooser stays for another choice";
  EXPECT_TRUE(chooser.device().isEmpty());

  dialogs.queueConfirm(true);
  // The same row again with Yes: the other model's path is now taken.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(chooser.device(), "/tmp/sim-kv300");

  // A second chooser shares the same dialogs, so the question count carries over from the first.
  PortChooser own(QStringLiteral("KV-100"), {}, nullptr, &dialogs);
  own.setEntries(entries);
  own.findChild<QListWidget*>("PortList")->setCurrentRow(1);
  own.show();
  QTest::mouseClick(own.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
  EXPECT_EQ(own.device(), "/tmp/sim-kv100");
  EXPECT_EQ(dialogs.questions().size(), 2) << "its own model's drive is taken without a question";
}

TEST(PortChooser, StartsASimulatedDriveOnRequest) {
  int started = 0;
  // The starter runs once per click, and the path it returns becomes the chooser's device,
  // accepting the dialog.
  PortChooser chooser(QStringLiteral("KV-200"), [&started] {
    ++started;
    return QStringLiteral("/dev/pts/simulated");
  });
  auto* button = chooser.findChild<QPushButton*>("StartSimulator");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Start a simulated KV-200");
  chooser.show();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(chooser.device(), "/dev/pts/simulated");
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tarvo::loader
