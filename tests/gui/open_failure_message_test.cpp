// A port that does not open because this user may not use the device, or because another
// program holds it: every loader and BUS-TOOL say so plainly, with the command that
// grants access; any other failure keeps each program's own text. The reason comes from
// a port double, as ComPort reports it (the tests run as root, where no device refuses).
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "apps/bus-tool/tform_user.h"
#include "link/open_failure_text.h"
#include "loader_fixture.h"
#include "runtime/link/serial_port.h"
#include "ui/text.h"

namespace tarvo::loader::test {
namespace {

using link::OpenFailureKind;
using models::Model;

const QString kDevice = QStringLiteral("/dev/ttyUSB0");

// How an open fails, as the port reports it.
struct Refusal {
  OpenFailureKind kind;
  QString group;
  QString user;
  QString portText;  // lastError(): the port library's own words
};

// A port whose every open fails with `refusal`; it counts the attempts.
class RefusingPort : public link::SerialPort {
 public:
  RefusingPort(Refusal refusal, int& opens) : m_refusal(std::move(refusal)), m_opens(opens) {}

  bool open(const link::PortSettings& settings) override {
    ++m_opens;
    m_device = settings.device;
    return false;
  }
  void close() override {}
  [[nodiscard]] bool isOpen() const override { return false; }
  [[nodiscard]] QString lastError() const override { return m_refusal.portText; }
  [[nodiscard]] link::OpenFailure lastOpenFailure() const override {
    return {m_refusal.kind, m_device, m_refusal.group, m_refusal.user, {}};
  }
  [[nodiscard]] int baudRate() const override { return 9600; }
  bool send(std::span<const std::uint8_t> /*bytes*/) override { return false; }
  [[nodiscard]] QByteArray readAll() override { return {}; }
  void flushInput() override {}
  void flushOutput() override {}

 private:
  Refusal m_refusal;
  int& m_opens;
  QString m_device;
};

const Refusal kPermissionDenied{OpenFailureKind::PermissionDenied, QStringLiteral("plugdev"),
                                QStringLiteral("alice"), QStringLiteral("Permission denied")};
const Refusal kInUse{OpenFailureKind::InUse, {}, {}, QStringLiteral("Permission denied")};
const Refusal kNoSuchDevice{
    OpenFailureKind::Other, {}, {}, QStringLiteral("No such file or directory")};

// One refusal and the message it must give.
struct Case {
  const char* what;
  Refusal refusal;
  QString expected;
};

// The group and the user are the port's, not defaults: the command names them.
QString permissionMessage() {
  return QString::fromStdString(link::permissionDeniedText("/dev/ttyUSB0", "plugdev", "alice"));
}

QString inUseMessage() {
  return QString::fromStdString(link::deviceInUseText("/dev/ttyUSB0"));
}

class RefusedPortLoaderTest : public ::testing::TestWithParam<Model> {
 protected:
  RefusedPortLoaderTest() : profile(models::modelProfile(GetParam())) {}

  void openWindow(const Refusal& refusal) {
    window.reset();
    dialogs.clear();
    opens = 0;
    LoaderEnvironment environment{
        .dialogs = dialogs,
        .programFolder = programFolder.path(),
        .openUrl = [](const QUrl&) { return true; },
        .startSimulator = {},
        .listPorts = {},
        .makePort = [this, refusal]() -> std::unique_ptr<link::SerialPort> {
          return std::make_unique<RefusingPort>(refusal, opens);
        },
    };
    window = std::make_unique<TForm_Main>(profile, environment);
    PortChoice choice;
    choice.devicePath = kDevice.toStdString();
    window->setPortChoice(choice);
    window->show();
  }

  // Presses On-Line as a user would: KV-300 confirms station 1 in the ID dialog, KV-200
  // and KV-200S say a single drive is on the line, KV-100 only presses the button.
  void connectAsUser() {
    if (profile.link.station.selection == models::StationSelection::AskSingleDrive) {
      dialogs.queueConfirm(true);
    } else if (profile.link.station.selection == models::StationSelection::AskStationId) {
      whenModalAppears(QStringLiteral("TForm_ID"), [](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_Confirm")),
                          Qt::LeftButton);
      });
    }
    auto* button = window->findChild<QAbstractButton*>(QStringLiteral("BtnON_Line"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  const models::ModelProfile& profile;
  QTemporaryDir programFolder;
  ui::ScriptedDialogs dialogs;
  int opens = 0;
  std::unique_ptr<TForm_Main> window;
};

TEST_P(RefusedPortLoaderTest, TheReasonIsShownWithItsFixAndOtherFailuresKeepTheModelsText) {
  const Case cases[] = {
      {"permission denied", kPermissionDenied, permissionMessage()},
      {"in use", kInUse, inUseMessage()},
      {"no such device", kNoSuchDevice, ui::qtText(profile.link.messages.portOpenFailed)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openWindow(c.refusal);
    connectAsUser();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{c.expected});
    EXPECT_TRUE(dialogs.unexpectedPrompts().empty());
    EXPECT_FALSE(window->session().connected());
    auto* onLine = window->findChild<QAbstractButton*>(QStringLiteral("BtnON_Line"));
    auto* offLine = window->findChild<QAbstractButton*>(QStringLiteral("BtnOFF_LINE"));
    ASSERT_NE(onLine, nullptr);
    ASSERT_NE(offLine, nullptr);
    EXPECT_TRUE(onLine->isEnabled());
    EXPECT_FALSE(offLine->isEnabled());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLoader, RefusedPortLoaderTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100),
                         [](const ::testing::TestParamInfo<Model>& model) {
                           return modelTestName(model.param);
                         });

TEST(RefusedPortBusTool, TheReasonIsShownWithItsFixAndOtherFailuresKeepThePortsText) {
  const Case cases[] = {
      {"permission denied", kPermissionDenied, permissionMessage()},
      {"in use", kInUse, inUseMessage()},
      {"no such device", kNoSuchDevice,
       QStringLiteral("통신포트를 열 수 없습니다: /dev/ttyUSB0 (No such file or directory)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir programFolder;
    ui::ScriptedDialogs dialogs;
    int opens = 0;
    bustool::TForm_User window(dialogs, programFolder.path(), {},
                               std::make_unique<RefusingPort>(c.refusal, opens));
    window.show();
    window.findChild<QComboBox*>(QStringLiteral("COMBOX_NUM"))->setEditText(kDevice);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    window.findChild<QLineEdit*>(QStringLiteral("Edit_TX"))
        ->setText(QStringLiteral("010300000001"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Btn_Send")), Qt::LeftButton);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(dialogs.messages(), QStringList{c.expected});
    EXPECT_FALSE(window.port().isOpen());
  }
}

}  // namespace
}  // namespace tarvo::loader::test
