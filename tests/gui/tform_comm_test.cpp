// The link settings dialog: what it shows per model and what "OK" keeps.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "apps/loader/tform_comm.h"
#include "models/link_profile.h"

namespace tarvo::loader {
namespace {

using models::Model;

struct Dialog {
  explicit Dialog(Model model, PortChoice current = {})
      : dialog(models::linkProfile(model), current, &mainWindow) {
    dialog.show();
  }
  QComboBox* list(const char* name) { return dialog.findChild<QComboBox*>(name); }
  void ok() { QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton); }

  QWidget mainWindow;
  TForm_COMM dialog;
};

TEST(TForm_COMM, ShowsTheListsOfTheModel) {
  Dialog kv300(Model::Kv300);
  EXPECT_EQ(kv300.dialog.windowTitle(), "Comport Set");
  EXPECT_FALSE(kv300.mainWindow.isEnabled());
  EXPECT_EQ(kv300.list("COMBOX_NUM")->count(), 17);
  EXPECT_EQ(kv300.list("COMBOX_NUM")->currentIndex(), -1);
  EXPECT_EQ(kv300.list("COMBOX_BAUD")->count(), 7);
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
  EXPECT_GE(kv200.list("COMBOX_BAUD")->currentIndex(), 0);
}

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
  EXPECT_TRUE(d.mainWindow.isEnabled());
  EXPECT_FALSE(d.dialog.isVisible());
}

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

TEST(TForm_COMM, ClosingWithoutOkChangesNothingAndEnablesTheMainWindow) {
  PortChoice current;
  current.settings.portNumber = 5;
  Dialog d(Model::Kv200S, current);
  d.list("COMBOX_NUM")->setCurrentIndex(1);
  d.dialog.close();
  EXPECT_EQ(d.dialog.result().settings.portNumber, 5);
  EXPECT_TRUE(d.mainWindow.isEnabled());
}

}  // namespace
}  // namespace tarvo::loader
