// The link settings dialog: what it shows per model and what "OK" keeps.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "apps/loader/tform_comm.h"
#include "models/link_profile.h"
#include "ui/scripted_dialogs.h"

namespace tarvo::loader {
namespace {

using models::Model;

// Holds a plain parent widget and the dialog under test. The parent is declared first because the
// dialog's initializer takes its address, so it must be built before the dialog and destroyed
// after it.
struct Dialog {
  explicit Dialog(Model model, PortChoice current = {}, PortOffer offer = {})
      : dialog(models::linkProfile(model), current, &mainWindow, std::move(offer)) {
    // The dialog is shown at once so the tests can check its visibility and that the parent is
    // disabled while it is up.
    dialog.show();
  }
  // Returns null when no combo box has that name; the tests dereference it directly, so a wrong
  // name crashes the test.
  QComboBox* list(const char* name) { return dialog.findChild<QComboBox*>(name); }
  // A real mouse click on btnOK, so the dialog's own OK handling runs just as it would for a user.
  void ok() { QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton); }

  QWidget mainWindow;
  TForm_COMM dialog;
};

// Each model brings its own port and rate lists; the counts and texts below come from its link
// profile.
TEST(TForm_COMM, ShowsTheListsOfTheModel) {
  Dialog kv300(Model::Kv300);
  EXPECT_EQ(kv300.dialog.windowTitle(), "Comport Set");
  EXPECT_FALSE(kv300.mainWindow.isEnabled());
  EXPECT_EQ(kv300.list("COMBOX_NUM")->count(), 17);
  EXPECT_EQ(kv300.list("COMBOX_NUM")->currentIndex(), -1);
  EXPECT_EQ(kv300.list("COMBOX_BAUD")->count(), 7);
  // Index -1 with current text "9600": the KV-300 rate is shown as edit text, not as a picked list
  // item.
  EXPECT_EQ(kv300.list("COMBOX_BAUD")->currentIndex(), -1);
  EXPECT_EQ(kv300.list("COMBOX_BAUD")->currentText(), "9600");
  EXPECT_EQ(kv300.list("COMBOX_DATA")->currentText(), "8");
  EXPECT_EQ(kv300.list("COMBOX_Parity")->currentText(), "pNone");
  EXPECT_FALSE(kv300.list("COMBOX_Parity")->isEditable());
  EXPECT_EQ(kv300.list("COMBOX_STOP")->currentText(), "1");
  EXPECT_EQ(kv300.list("COMBOX_Flow")->currentText(), "swfNONE");

  Dialog kv200(Model::Kv200);
  EXPECT_EQ(kv200.list("COMBOX_BAUD")->count(), 4);
  EXPECT_EQ(kv200.list("COMBOX_BAUD")->currentText(), "9600");
  // On the KV-200, 9600 is an item of the list, so it is actually picked (index 0 or more).
  EXPECT_GE(kv200.list("COMBOX_BAUD")->currentIndex(), 0);

  // TV-100: its own caption, ports 0 to 16, 1200 to 9600 baud with 9600 picked.
  Dialog kv100(Model::Kv100);
  EXPECT_EQ(kv100.dialog.windowTitle(), "comport set");
  EXPECT_EQ(kv100.list("COMBOX_NUM")->count(), 17);
  QStringList rates;
  for (int i = 0; i < kv100.list("COMBOX_BAUD")->count(); ++i) {
    rates << kv100.list("COMBOX_BAUD")->itemText(i);
  }
  EXPECT_EQ(rates, (QStringList{"1200", "2400", "4800", "9600"}));
  EXPECT_EQ(kv100.list("COMBOX_BAUD")->currentText(), "9600");
  EXPECT_EQ(kv100.list("COMBOX_Flow")->currentText(), "swfNONE");
}

// On the KV-300 lists, port index 3 gives port 3, baud index 6 gives 57600, stop index 1 gives 2
// stop bits and parity index 0 gives Even. Data bits stay at their default of 8.
TEST(TForm_COMM, OkKeepsWhatWasPicked) {
  Dialog d(Model::Kv300);
  d.list("COMBOX_NUM")->setCurrentIndex(3);
  d.list("COMBOX_BAUD")->setCurrentIndex(6);  // 57600
  d.list("COMBOX_STOP")->setCurrentIndex(1);
  d.list("COMBOX_Parity")->setCurrentIndex(0);  // pEven
  d.ok();
  const models::LinkSettings& settings = d.dialog.result().settings;
  EXPECT_EQ(settings.portNumber, 3);
  EXPECT_EQ(settings.baudRate, 57600U);
  EXPECT_EQ(settings.stopBits, 2);
  EXPECT_EQ(settings.dataBits, 8);
  EXPECT_EQ(settings.parity, models::Parity::Even);
  // After OK the dialog hides itself and the parent window is enabled again.
  EXPECT_TRUE(d.mainWindow.isEnabled());
  EXPECT_FALSE(d.dialog.isVisible());
}

// Text typed into the rate box is ignored, so the rate stays at 4800. Text typed into the port box
// becomes the device path, while the port number stays at 2.
TEST(TForm_COMM, TypedTextLeavesTheSettingButAPathIsTaken) {
  PortChoice current;
  current.settings.baudRate = 4800;
  current.settings.portNumber = 2;
  Dialog d(Model::Kv300, current);
  d.list("COMBOX_BAUD")->setEditText("19200");  // typed, not picked
  d.list("COMBOX_NUM")->setEditText("/dev/ttyUSB0");
  d.ok();
  EXPECT_EQ(d.dialog.result().settings.baudRate, 4800U);
  EXPECT_EQ(d.dialog.result().devicePath, "/dev/ttyUSB0");
  EXPECT_EQ(d.dialog.result().settings.portNumber, 2);
}

// A network port is typed like a device path; the wait for each reply is kept with it
// (0 shows as the standard wait).
TEST(TForm_COMM, ANetworkPortAndTheResponseWaitAreKept) {
  // A wait of 0 makes the spin box show its special value text instead of a number.
  PortChoice current;
  current.responseWaitMs = 0;
  Dialog d(Model::Kv300, current);
  auto* wait = d.dialog.findChild<QSpinBox*>("ResponseWait");
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->text(), wait->specialValueText());
  d.list("COMBOX_NUM")->setEditText("modbus-tcp://10.0.0.5:502");
  wait->setValue(2500);
  d.ok();
  EXPECT_EQ(d.dialog.result().devicePath, "modbus-tcp://10.0.0.5:502");
  EXPECT_EQ(d.dialog.result().responseWaitMs, 2500);

  // The result is fed back into a new dialog: the path comes back as the port box's text and the
  // wait as the spin box value.
  PortChoice kept = d.dialog.result();
  Dialog again(Model::Kv300, kept);
  EXPECT_EQ(again.list("COMBOX_NUM")->currentText(), "modbus-tcp://10.0.0.5:502");
  EXPECT_EQ(again.dialog.findChild<QSpinBox*>("ResponseWait")->value(), 2500);
}

// Picking index 1 and then closing without OK leaves the port number at 5; the parent is still
// enabled again.
TEST(TForm_COMM, ClosingWithoutOkChangesNothingAndEnablesTheMainWindow) {
  PortChoice current;
  current.settings.portNumber = 5;
  Dialog d(Model::Kv200S, current);
  d.list("COMBOX_NUM")->setCurrentIndex(1);
  d.dialog.close();
  EXPECT_EQ(d.dialog.result().settings.portNumber, 5);
  EXPECT_TRUE(d.mainWindow.isEnabled());
}

// The port list also offers the serial ports found and the running simulated drives,
// shows the port in use, and asks before taking a simulated drive of another model.
TEST(TForm_COMM, OffersFoundPortsAndSimulatedDrivesAndShowsThePortInUse) {
  // Answers the dialog's confirm questions from a queue and records each question asked.
  ui::ScriptedDialogs dialogs;
  // Each entry is a path, the text shown and a model name; a real serial port has no model.
  const QList<PortEntry> ports{
      {"/dev/ttyUSB0", "/dev/ttyUSB0  (USB serial)", QString()},
      {"/run/sim/KV-300-1", "Simulated KV-300, station 1", "KV-300"},
      {"/run/sim/KV-200-1", "Simulated KV-200, station 1", "KV-200"},
  };
  // "KV-300" is the model the offered drives are compared against; the KV-200 drive gets the
  // "[other model]" suffix.
  const auto offer = [&] { return PortOffer{ports, "KV-300", &dialogs}; };
  PortChoice current;
  current.devicePath = "/run/sim/KV-300-1";
  {
    Dialog d(Model::Kv300, current, offer());
    QComboBox* list = d.list("COMBOX_NUM");
    // The found ports come after the 17 numbered ports, at indexes 17 to 19.
    ASSERT_EQ(list->count(), 17 + 3);
    EXPECT_EQ(list->itemText(17), "/dev/ttyUSB0  (USB serial)");
    EXPECT_EQ(list->itemText(18), "Simulated KV-300, station 1");
    EXPECT_EQ(list->itemText(19), "Simulated KV-200, station 1  [other model]");
    // The current device path matches the second entry's path, so index 18 is picked.
    EXPECT_EQ(list->currentIndex(), 18) << "the port in use";
    // Another model's drive: asked first; No keeps the dialog open and the port.
    list->setCurrentIndex(19);
    // No comes first: the dialog stays open and the result keeps its earlier path. The second OK
    // is answered Yes and takes the KV-200 drive.
    dialogs.queueConfirm(false);
    d.ok();
    EXPECT_EQ(dialogs.questions().size(), 1);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result().devicePath, "/run/sim/KV-300-1");
    dialogs.queueConfirm(true);
    d.ok();
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result().devicePath, "/run/sim/KV-200-1");
  }
  {
    Dialog d(Model::Kv300, current, offer());
    d.list("COMBOX_NUM")->setCurrentIndex(17);  // a serial port: no question
    // Empties the recorded questions, so the check below sees only this OK.
    dialogs.clear();
    d.ok();
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_EQ(d.dialog.result().devicePath, "/dev/ttyUSB0");
  }
  {
    // Port number 4 picks index 4. A path that is not in the offer is shown as the port box's edit
    // text.
    PortChoice numbered;
    numbered.settings.portNumber = 4;
    Dialog d(Model::Kv300, numbered, offer());
    EXPECT_EQ(d.list("COMBOX_NUM")->currentIndex(), 4) << "the port number in use";
    PortChoice typed;
    typed.devicePath = "/dev/ttyACM3";
    Dialog t(Model::Kv300, typed, offer());
    EXPECT_EQ(t.list("COMBOX_NUM")->currentText(), "/dev/ttyACM3");
  }
}

}  // namespace
}  // namespace tarvo::loader
