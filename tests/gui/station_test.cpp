// The launcher on the offscreen platform: which program each button starts (stand-in
// programs in a temporary folder), what happens when one is missing, the KV-200 drive
// type choice, the help windows, where its windows open, the cable drawings' captions and
// EXIT.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/station/help_drawings.h"
#include "apps/station/help_windows.h"
#include "apps/station/station_window.h"
#include "apps/station/tform_drive.h"
#include "qt_test_support.h"
#include "ui/scripted_dialogs.h"

namespace tarvo::station::test {
namespace {

const QStringList kAllPrograms{"TV-100", "TV-200", "TV-200S", "TV-300", "BUS-TOOL"};

// Starting a program takes a fork and an exec: allow it more than the default.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  return tarvo::test::waitUntil(condition, timeoutMs);
}

// The button `name` of window `form` itself (the model selection's buttons share
// names with the launcher's, and it is the launcher's child).
QAbstractButton* buttonOf(QWidget* form, const QString& name) {
  for (QAbstractButton* button : form->findChildren<QAbstractButton*>(name)) {
    if (button->window() == form) {
      return button;
    }
  }
  return nullptr;
}

// What a help window shows: the texts of its labels and pages and the pixels of its
// drawings, in child order.
struct HelpContent {
  QStringList texts;
  std::vector<QImage> drawings;
};

HelpContent contentOf(QWidget* window) {
  HelpContent content;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(child)) {
      content.texts << label->text();
    } else if (auto* page = qobject_cast<QPlainTextEdit*>(child)) {
      content.texts << page->toPlainText();
    } else if (qobject_cast<CableDrawing*>(child) != nullptr ||
               qobject_cast<CommandWiringDrawing*>(child) != nullptr ||
               qobject_cast<ConnectorDrawing*>(child) != nullptr) {
      content.drawings.push_back(child->grab().toImage());
    }
  }
  return content;
}

// A button that starts a program, on the launcher or on the KV-200 drive-type choice.
struct ProgramButton {
  bool onDriveChoice;
  const char* button;
  const char* program;
};

void PrintTo(const ProgramButton& command, std::ostream* out) {
  *out << (command.onDriveChoice ? "drive type " : "launcher ") << command.button << " -> "
       << command.program;
}

class StationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  void openLauncher() {
    window = std::make_unique<StationWindow>(folder.path(), dialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A stand-in for `program`: a script that leaves a marker file when it runs.
  void placeStandIn(const QString& program) {
    ASSERT_TRUE(tarvo::test::writeStandInProgram(folder.filePath(program), marker(program)));
  }

  void placeAllStandInsBut(const QString& missing = {}) {
    for (const QString& program : kAllPrograms) {
      if (program != missing) {
        placeStandIn(program);
      }
    }
  }

  [[nodiscard]] QString marker(const QString& program) const {
    return folder.filePath(program + QStringLiteral(".started"));
  }
  [[nodiscard]] bool started(const QString& program) const {
    return QFile::exists(marker(program));
  }
  // The working directory the stand-in ran in, as its marker holds it.
  [[nodiscard]] QString startedIn(const QString& program) const {
    QFile file(marker(program));
    if (!file.open(QIODevice::ReadOnly)) {
      return {};
    }
    return QString::fromUtf8(file.readAll()).trimmed();
  }
  [[nodiscard]] QStringList startedPrograms() const {
    QStringList programs;
    for (const QString& program : kAllPrograms) {
      if (started(program)) {
        programs << program;
      }
    }
    return programs;
  }

  void click(QWidget* form, const QString& name) {
    QAbstractButton* button = buttonOf(form, name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isVisible()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  [[nodiscard]] TForm_DRIVE* driveWindow() const { return window->findChild<TForm_DRIVE*>(); }

  // Opens the KV-200 family's drive-type choice from the launcher.
  void openDriveChoice() {
    click(window.get(), "SpeedButton2");
    TForm_DRIVE* drive = driveWindow();
    ASSERT_NE(drive, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drive));
  }

  // Presses the button that starts a program: on the launcher, or on the drive-type
  // choice after opening it.
  void press(const ProgramButton& command) {
    if (command.onDriveChoice) {
      openDriveChoice();
      click(driveWindow(), command.button);
    } else {
      click(window.get(), command.button);
    }
  }

  QTemporaryDir folder;
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<StationWindow> window;
};

// --- Starting programs ------------------------------------------------------------------

class ProgramButtonTest : public StationTest,
                          public ::testing::WithParamInterface<ProgramButton> {};

TEST_P(ProgramButtonTest, StartsItsProgramAndClosesTheLauncher) {
  const ProgramButton& command = GetParam();
  placeAllStandInsBut();
  openLauncher();

  press(command);
  EXPECT_TRUE(waitUntil([&] { return started(command.program); }));
  EXPECT_EQ(startedPrograms(), QStringList{command.program});
  // In the launcher's own folder, not the program folder (/usr/bin when installed), so
  // the program's file dialogs open where the user works.
  EXPECT_TRUE(waitUntil([&] { return !startedIn(command.program).isEmpty(); }));
  EXPECT_EQ(startedIn(command.program), QDir::currentPath());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(driveWindow()->isVisible());
}

TEST_P(ProgramButtonTest, MissingProgramIsReportedAndTheLauncherStays) {
  const ProgramButton& command = GetParam();
  placeAllStandInsBut(command.program);
  openLauncher();

  press(command);
  const QString path = folder.path() + QLatin1Char('/') + command.program;
  // The full path of the missing file, so the user learns which one to put back.
  const QString expected = path + QStringLiteral(" 을(를) 찾을 수 없습니다.");
  EXPECT_EQ(dialogs.messages(), QStringList{expected});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(driveWindow()->isVisible(), command.onDriveChoice);
  EXPECT_TRUE(startedPrograms().isEmpty()) << startedPrograms().join(' ').toStdString();

  // Once the file is back, the same button starts it.
  placeStandIn(command.program);
  QWidget* form = command.onDriveChoice ? static_cast<QWidget*>(driveWindow()) : window.get();
  click(form, command.button);
  EXPECT_TRUE(waitUntil([&] { return started(command.program); }));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(dialogs.messages().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Station, ProgramButtonTest,
                         ::testing::Values(ProgramButton{false, "SpeedButton1", "TV-100"},
                                           ProgramButton{false, "SpeedButton3", "TV-300"},
                                           ProgramButton{false, "Button7", "BUS-TOOL"},
                                           ProgramButton{true, "SpeedButton1", "TV-200"},
                                           ProgramButton{true, "SpeedButton2", "TV-200S"}),
                         [](const ::testing::TestParamInfo<ProgramButton>& param) {
                           QString name = QString::fromLatin1(param.param.program);
                           name.remove(QLatin1Char('-'));
                           return name.toStdString();
                         });

// --- The KV-200 family's drive-type choice ----------------------------------------------

TEST_F(StationTest, DriveTypeChoiceShowsBothTypesAndCancel) {
  placeAllStandInsBut();
  openLauncher();
  openDriveChoice();
  TForm_DRIVE* drive = driveWindow();
  EXPECT_EQ(drive->windowTitle(), "SERVO DRIVE TYPE SELECTION");
  const auto* heading = drive->findChild<QLabel*>("Heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "사용 하시는 SERVO DRIVE의 TYPE을 선택 하십시오");
  EXPECT_EQ(buttonOf(drive, "SpeedButton1")->text(), "표준형");
  EXPECT_EQ(buttonOf(drive, "SpeedButton2")->text(), "위치 결정형");
  EXPECT_EQ(buttonOf(drive, "btnCancel")->text(), "Cancel");
  EXPECT_TRUE(window->isEnabled());  // not modal
}

// Every way of leaving the drive-type choice without a choice.
struct ChoiceClosing {
  const char* name;
  std::function<void(TForm_DRIVE*)> close;
};

class DriveChoiceClosingTest : public StationTest,
                               public ::testing::WithParamInterface<ChoiceClosing> {};

TEST_P(DriveChoiceClosingTest, NothingStartsAndTheLauncherStays) {
  placeAllStandInsBut();
  openLauncher();
  openDriveChoice();
  TForm_DRIVE* drive = driveWindow();
  GetParam().close(drive);
  EXPECT_TRUE(waitUntil([drive] { return !drive->isVisible(); }, 2000));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(startedPrograms().isEmpty());

  // Asked again, the same window comes back, and still starts its program.
  openDriveChoice();
  EXPECT_EQ(driveWindow(), drive);
  EXPECT_EQ(window->findChildren<TForm_DRIVE*>().size(), 1);
  EXPECT_TRUE(drive->isVisible());
  click(drive, "SpeedButton1");
  EXPECT_TRUE(waitUntil([&] { return started("TV-200"); }));
  EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Station, DriveChoiceClosingTest,
    ::testing::Values(ChoiceClosing{"Cancel",
                                    [](TForm_DRIVE* drive) {
                                      QTest::mouseClick(buttonOf(drive, "btnCancel"),
                                                        Qt::LeftButton);
                                    }},
                      ChoiceClosing{"Escape",
                                    [](TForm_DRIVE* drive) {
                                      // Sent to whatever has the focus inside the window, as a key
                                      // press is.
                                      QWidget* target = drive->focusWidget() != nullptr
                                                            ? drive->focusWidget()
                                                            : drive;
                                      QTest::keyClick(target, Qt::Key_Escape);
                                    }},
                      ChoiceClosing{"TitleBar", [](TForm_DRIVE* drive) { drive->close(); }}),
    [](const ::testing::TestParamInfo<ChoiceClosing>& param) {
      return std::string(param.param.name);
    });

// --- Help windows -----------------------------------------------------------------------

struct HelpCase {
  const char* button;
  const char* window;
  const char* caption;
  QStringList mustShow;  // texts the window must contain, among its labels or pages
  int drawings;
};

const std::vector<HelpCase>& helpCases() {
  static const std::vector<HelpCase> cases{
      {"Button2",
       "TForm_connect",
       "TARVO Cable connection",
       {"▷ RS232C Channel ", "▷ RS485 Channel ", "[ KV-100 / KV-200 SERIES ]", "[ KV-300 SERIES ]"},
       4},
      {"Button5", "TForm_posi", "위치 / 아날로그 결선도", {}, 1},
      {"Button4", "TForm_comm", "통신이 안될 때", {"*. PC-Loader 통신이 안될 경우 확인 사항"}, 0},
      {"Button8", "TForm_Tip", "Tip", {"P2-30", "P2-26", "75 rpm", "300 rpm", "30 mA"}, 0},
      {"Button9", "TForm_FAQ", "FAQ", {"RTU", "ASCII", "IP54", "DC 90 V"}, 1},
  };
  return cases;
}

bool showsText(const HelpContent& content, const QString& text) {
  for (const QString& shown : content.texts) {
    if (shown == text || shown.contains(text)) {
      return true;
    }
  }
  return false;
}

TEST_F(StationTest, HelpWindowsReopenAsTheSameWindowWithTheSameContent) {
  openLauncher();
  for (const HelpCase& help : helpCases()) {
    SCOPED_TRACE(help.window);
    click(window.get(), help.button);
    auto* shown = window->findChild<HelpWindow*>(help.window);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_EQ(shown->windowTitle(), help.caption);
    const HelpContent first = contentOf(shown);
    for (const QString& text : help.mustShow) {
      EXPECT_TRUE(showsText(first, text)) << text.toStdString();
    }
    EXPECT_EQ(static_cast<int>(first.drawings.size()), help.drawings);
    // Nothing in a help window is read as markup.
    for (const QLabel* label : shown->findChildren<QLabel*>()) {
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }

    click(shown, "exit");
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(window->isVisible());

    click(window.get(), help.button);
    EXPECT_EQ(window->findChildren<HelpWindow*>(help.window).size(), 1);
    EXPECT_EQ(window->findChild<HelpWindow*>(help.window), shown);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    const HelpContent again = contentOf(shown);
    EXPECT_EQ(again.texts, first.texts);
    ASSERT_EQ(again.drawings.size(), first.drawings.size());
    for (std::size_t drawing = 0; drawing < first.drawings.size(); ++drawing) {
      EXPECT_EQ(again.drawings[drawing], first.drawings[drawing]) << drawing;
    }
    shown->close();
  }
}

TEST_F(StationTest, HelpWindowsLeaveTheLauncherUsableAndGoWithIt) {
  placeAllStandInsBut();
  openLauncher();
  click(window.get(), "Button4");
  click(window.get(), "Button8");
  auto* comm = window->findChild<HelpWindow*>("TForm_comm");
  auto* tip = window->findChild<HelpWindow*>("TForm_Tip");
  ASSERT_NE(comm, nullptr);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(comm->isVisible());
  EXPECT_TRUE(tip->isVisible());
  EXPECT_TRUE(window->isEnabled());

  click(window.get(), "Button1");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(comm->isVisible());
  EXPECT_FALSE(tip->isVisible());
}

// --- Where the windows open -------------------------------------------------------------

// The window's frame is centred in the screen's free area; along a side where it is larger
// than the screen, its top left corner stays on the screen. The frame round a window is
// only known once it is on screen, so a first opening may be off by half its thickness.
void expectCentredOnScreen(const QWidget* shown) {
  SCOPED_TRACE(shown->objectName().toStdString());
  const QRect available = shown->screen()->availableGeometry();
  const QRect frame = shown->frameGeometry();
  const QSize frameThickness = frame.size() - shown->size();
  if (frame.width() <= available.width()) {
    EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 1 + frameThickness.width() / 2)
        << frame.x();
  } else {
    EXPECT_EQ(frame.left(), available.left());
  }
  if (frame.height() <= available.height()) {
    EXPECT_LE(std::abs(frame.center().y() - available.center().y()),
              1 + frameThickness.height() / 2)
        << frame.y();
  } else {
    EXPECT_EQ(frame.top(), available.top());
  }
}

TEST_F(StationTest, LauncherAndItsDialogsOpenCentredOnTheScreen) {
  openLauncher();
  expectCentredOnScreen(window.get());

  openDriveChoice();
  expectCentredOnScreen(driveWindow());
  for (const char* help : {"Button2", "Button5", "Button4", "Button8", "Button9"}) {
    click(window.get(), help);
  }
  const QList<HelpWindow*> helpWindows = window->findChildren<HelpWindow*>();
  ASSERT_EQ(helpWindows.size(), 5);
  for (HelpWindow* help : helpWindows) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    expectCentredOnScreen(help);
  }

  // Moved aside by the user, closed and opened again: back in the middle.
  TForm_DRIVE* drive = driveWindow();
  drive->move(drive->screen()->availableGeometry().topLeft() + QPoint(5, 5));
  click(drive, "btnCancel");
  openDriveChoice();
  expectCentredOnScreen(drive);
}

// The captions of the cable drawings get the room their font needs, also when the desktop
// uses a large font: each whole inside its area, inside the drawing, none on another.
class CableCaptionTest : public StationTest, public ::testing::WithParamInterface<qreal> {};

TEST_P(CableCaptionTest, EveryCaptionFitsItsArea) {
  openLauncher();
  auto* connect = window->findChild<HelpWindow*>("TForm_connect");
  ASSERT_NE(connect, nullptr);
  QFont font = connect->font();
  font.setPointSizeF(font.pointSizeF() * GetParam());
  connect->setFont(font);
  click(window.get(), "Button2");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(connect));

  const QList<CableDrawing*> drawings = connect->findChildren<CableDrawing*>();
  ASSERT_EQ(drawings.size(), 4);
  for (const CableDrawing* drawing : drawings) {
    SCOPED_TRACE(drawing->objectName().toStdString());
    const QFontMetricsF metrics(drawing->font());
    EXPECT_EQ(drawing->font().pointSizeF(), font.pointSizeF());
    const std::vector<CableDrawing::Caption> captions = drawing->captions();
    ASSERT_EQ(captions.size(), 8U);  // two box titles and three terminals each
    for (std::size_t index = 0; index < captions.size(); ++index) {
      const CableDrawing::Caption& caption = captions[index];
      SCOPED_TRACE(caption.text.toStdString());
      EXPECT_LE(metrics.horizontalAdvance(caption.text), caption.area.width());
      EXPECT_LE(metrics.height(), caption.area.height());
      EXPECT_TRUE(QRectF(drawing->rect()).contains(caption.area));
      for (std::size_t other = index + 1; other < captions.size(); ++other) {
        EXPECT_FALSE(caption.area.intersects(captions[other].area))
            << captions[other].text.toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Station, CableCaptionTest, ::testing::Values(1.0, 1.5, 2.2),
                         [](const ::testing::TestParamInfo<qreal>& param) {
                           return "FontTimes" + std::to_string(static_cast<int>(param.param * 10));
                         });

// --- Main window ------------------------------------------------------------------------

TEST_F(StationTest, ExitClosesTheLauncherAndEndsTheProgram) {
  placeAllStandInsBut();
  openLauncher();
  click(window.get(), "Button4");  // a help window open does not keep the program alive

  // Run the application's event loop as the program does; EXIT must end it. The guard
  // ends it with another code if EXIT does not.
  constexpr int kGuardExit = 99;
  QTimer guard;
  guard.setSingleShot(true);
  guard.setInterval(10000);
  QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(kGuardExit); });
  guard.start();
  QTimer press;
  press.setSingleShot(true);
  QObject::connect(&press, &QTimer::timeout, window.get(),
                   [this] { click(window.get(), "Button1"); });
  press.start(0);
  EXPECT_EQ(QApplication::exec(), 0);

  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(startedPrograms().isEmpty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StationTest, MainWindowShowsItsCaptionsAndFitsASmallLaptopScreen) {
  openLauncher();
  EXPECT_EQ(window->windowTitle(), "TARVO STATION");
  const std::vector<std::pair<const char*, const char*>> captions{
      {"SpeedButton1", "KV-100"}, {"SpeedButton2", "KV-200\nKV-200S"},
      {"SpeedButton3", "KV-300"}, {"Button2", "통신 케이블"},
      {"Button5", "각종 결선도"}, {"Button4", "통신이 안될 때"},
      {"Button7", "Modbus Tool"}, {"Button8", "TIP"},
      {"Button9", "FAQ"},         {"Button1", "EXIT"},
  };
  for (const auto& [name, caption] : captions) {
    QAbstractButton* button = buttonOf(window.get(), name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), caption) << name;
  }

  // Every window of the launcher fits 1366x768 with room for a title bar and task bar.
  const QSize screen(1366, 768 - 60);
  std::vector<QWidget*> windows{window.get(), driveWindow()};
  for (HelpWindow* help : window->findChildren<HelpWindow*>()) {
    windows.push_back(help);
  }
  EXPECT_EQ(windows.size(), 7U);
  for (QWidget* each : windows) {
    each->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(each));
    EXPECT_LE(each->width(), screen.width()) << each->objectName().toStdString();
    EXPECT_LE(each->height(), screen.height()) << each->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tarvo::station::test
