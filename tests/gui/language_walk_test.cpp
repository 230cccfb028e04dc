// Every window of every program in English: a person who reads no Korean finds no Korean
// letter anywhere (titles, labels, buttons, menus, list items, headers, tool tips, text
// pages, messages and questions). The loaders are walked on-line against their simulated
// drive: main window, every parameter page, every page a main button or a menu opens,
// their modal dialogs; then the launcher with its help windows and BUS-TOOL.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "apps/bus-tool/tform_user.h"
#include "apps/station/station_window.h"
#include "loader_fixture.h"
#include "pages/link_page.h"
#include "params/parameter_page.h"
#include "ui/language.h"
#include "ui/language_menu.h"
#include "ui/text.h"
#include "visible_texts.h"

namespace tarvo::loader::test {
namespace {

using models::MainButtonRole;
using models::MenuCommand;
using ::tarvo::test::hangulTexts;
using ::tarvo::test::visibleTexts;

// Every window looked at: what the layout check found, and each window's caption by name.
QStringList g_clipped;
std::map<QString, QString> g_titles;

// A 1366x768 laptop screen, less a title bar and a task bar.
const QSize kSmallScreen(1366, 768 - 60);

void look(QStringList& texts, const QWidget& window) {
  texts << visibleTexts(window);
  g_titles[window.objectName()] = window.windowTitle();
  g_clipped << ::tarvo::test::clippedTexts(window);
  if (window.width() > kSmallScreen.width() || window.height() > kSmallScreen.height()) {
    g_clipped << QStringLiteral("%1 is %2x%3")
                     .arg(window.objectName())
                     .arg(window.width())
                     .arg(window.height());
  }
}

// Closes every modal dialog that comes up while it lives, keeping its texts first.
class ModalCollector {
 public:
  explicit ModalCollector(QStringList& texts) : m_texts(texts) {
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) {
        return;
      }
      look(m_texts, *modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    });
    m_poll.start();
  }

 private:
  QStringList& m_texts;
  QTimer m_poll;
};

void expectNoKorean(const QStringList& texts) {
  const QStringList korean = hangulTexts(texts);
  EXPECT_TRUE(korean.isEmpty()) << korean.join(QLatin1Char('\n')).toStdString();
}

std::set<QWidget*> visibleTopLevels() {
  std::set<QWidget*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) {
      shown.insert(widget);
    }
  }
  return shown;
}

class LoaderWalkTest : public LoaderWindowTest {
 protected:
  void TearDown() override {
    ui::installLanguage(ui::Language::Korean);
    g_clipped.clear();
    g_titles.clear();
  }

  void walk(QStringList& texts);

  // Runs `open`, keeps the texts of every window it brings up (once its first read is
  // done), then closes them again as the user would, confirming what closing asks.
  void collectWhatOpens(const std::function<void()>& open, QStringList& texts,
                        bool statusResumes = true) {
    const std::set<QWidget*> before = visibleTopLevels();
    open();
    std::vector<QPointer<QWidget>> opened;
    for (QWidget* widget : visibleTopLevels()) {
      if (before.count(widget) == 0) {
        opened.emplace_back(widget);
      }
    }
    for (const QPointer<QWidget>& widget : opened) {
      if (auto* linkPage = qobject_cast<pages::LinkPage*>(widget.data())) {
        EXPECT_TRUE(waitUntil([&widget, linkPage] {
          return widget.isNull() || linkPage->firstReadDone();
        })) << widget->objectName().toStdString();
      }
      if (!widget.isNull()) {
        look(texts, *widget);
      }
      // The advanced tuning page opens from a step of the auto tuning page.
      auto* advanced = widget.isNull()
                           ? nullptr
                           : widget->findChild<QAbstractButton*>(QStringLiteral("btn_Chart"));
      if (advanced != nullptr && advanced->isEnabled()) {
        collectWhatOpens([advanced] { QTest::mouseClick(advanced, Qt::LeftButton); }, texts, false);
      }
    }
    for (const QPointer<QWidget>& widget : opened) {
      if (!widget.isNull() && widget->isVisible()) {
        // A page that owns the link goes once it has handed the link back.
        const bool ownsLink = qobject_cast<pages::LinkPage*>(widget.data()) != nullptr;
        dialogs.queueConfirm(true);
        widget->close();
        dialogs.dropPendingAnswers();
        EXPECT_TRUE(waitUntil([&widget, ownsLink] {
          return widget.isNull() || (!ownsLink && !widget->isVisible());
        })) << widget->objectName().toStdString();
      }
    }
    if (statusResumes) {
      EXPECT_TRUE(waitUntil([this] { return window->isEnabled(); }));
      EXPECT_TRUE(waitForCycles(1));
    }
  }

  [[nodiscard]] QStringList messagesAndQuestions() const {
    QStringList texts;
    for (const ui::ScriptedDialogs::Prompt& prompt : dialogs.prompts()) {
      texts << QStringLiteral("dialog: ") + prompt.text;
    }
    return texts;
  }
};

// Opens every window of the loader on-line and off-line, as said at the top.
void LoaderWalkTest::walk(QStringList& texts) {
  startDrive();
  openWindow();
  look(texts, *window);
  {
    // Off-line: the port settings and the about box are modal dialogs.
    ModalCollector modals(texts);
    for (const models::MainMenu& menu : profile.link.mainWindow.menus) {
      for (const models::MainMenuItem& item : menu.items) {
        if (item.command == MenuCommand::LinkSettings || item.command == MenuCommand::About) {
          window->findChild<QAction*>(ui::qtText(item.objectName))->trigger();
        }
      }
    }
  }
  const models::StationSelection selection = profile.link.station.selection;
  if (selection == models::StationSelection::AskSingleDrive) {
    dialogs.queueConfirm(true);  // one drive on the line: the query finds it
  } else if (selection != models::StationSelection::LinkCheckOnly) {
    // The station is typed into a dialog of its own.
    whenModalAppears(QStringLiteral("TForm_ID"), [&texts](QWidget* dialog) {
      look(texts, *dialog);
      dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_ID"))->setEditText("1");
      QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_Confirm")),
                        Qt::LeftButton);
    });
  }
  click(QStringLiteral("BtnON_Line"));
  ASSERT_TRUE(window->session().connected());
  ASSERT_TRUE(waitForCycles(2));
  look(texts, *window);

  for (const models::ParameterGroup& group : profile.groups) {
    SCOPED_TRACE(group.number);
    openPage(group.number);
    ASSERT_NE(page, nullptr);
    look(texts, *page);
    closePage();
    ASSERT_TRUE(waitForCycles(1));
  }

  ModalCollector modals(texts);
  for (const models::MainButton& button : profile.link.mainWindow.buttons) {
    if (button.role == MainButtonRole::OnLine || button.role == MainButtonRole::OffLine ||
        button.role == MainButtonRole::Exit || !enabled(ui::qtText(button.objectName))) {
      continue;
    }
    SCOPED_TRACE(std::string(button.objectName));
    collectWhatOpens([&] { click(ui::qtText(button.objectName)); }, texts);
  }
  for (const models::MainMenu& menu : profile.link.mainWindow.menus) {
    for (const models::MainMenuItem& item : menu.items) {
      // Exit ends the program; the website opens outside the suite.
      if (item.command == MenuCommand::Exit || item.command == MenuCommand::MakerWebsite) {
        continue;
      }
      auto* action = window->findChild<QAction*>(ui::qtText(item.objectName));
      if (action == nullptr || !action->isEnabled()) {
        continue;
      }
      SCOPED_TRACE(std::string(item.objectName));
      collectWhatOpens([action] { action->trigger(); }, texts);
    }
  }
  texts << messagesAndQuestions();
}

TEST_P(LoaderWalkTest, EveryWindowOfTheLoaderSpeaksEnglish) {
  ASSERT_TRUE(ui::installLanguage(ui::Language::English));
  QStringList texts;
  ASSERT_NO_FATAL_FAILURE(walk(texts));
  EXPECT_GT(g_titles.size(), 10U);
  expectNoKorean(texts);
  // The port settings in plain words.
  EXPECT_TRUE(texts.contains(QStringLiteral("COMBOX_Parity: none")));
  EXPECT_TRUE(texts.contains(QStringLiteral("COMBOX_Flow: none")));
  EXPECT_TRUE(g_clipped.isEmpty()) << g_clipped.join(QLatin1Char('\n')).toStdString();
}

// The captions the Korean-locale windows keep, by model ("" for every model).
struct DescribedCaption {
  std::string_view model;
  const char* window;
  const char* caption;
};
constexpr DescribedCaption kDescribedCaptions[] = {
    {"KV-300", "TForm_Main", "TARVO For KV-300 (Ver1.5)"},
    {"KV-200S", "TForm_Main", "TARVO For KV-200S (Ver1.6)"},
    {"KV-200", "TForm_Main", "TARVO For KV-200 (Ver1.6)"},
    {"KV-100", "TForm_Main", "PC Loader for KV-100 (Ver1.6)"},
    {"KV-300", "TForm_COMM", "Comport Set"},
    {"KV-200S", "TForm_COMM", "Comport Set"},
    {"KV-200", "TForm_COMM", "Comport Set"},
    {"KV-100", "TForm_COMM", "comport set"},
    {"KV-300", "TForm_About", "Tarvo Station 정보"},
    {"KV-200", "TForm_About", "About"},
    {"KV-300", "TForm_Connection", "결선도 보기--"},
    {"KV-300", "TForm_Chart", "Monitoring Window"},
    {"KV-200", "TForm_Chart", "Monitoring Window"},
    {"KV-100", "TForm_Chart", "Form_Chart"},
    {"KV-300", "TForm_AutoTuning", "AutoTuning Mode"},
    {"KV-300", "TForm_Chart1", "고급 설정 화면"},
    {"", "TForm_Report", "REPORT"},
    {"KV-300", "TForm_P1", "Motor and System Menu"},
    {"KV-300", "TForm_P7", "Digital Input Control pameters (DIGINS Mode: P7--)"},
    {"KV-200S", "TForm_P7", "Mechanical Mode Paramerters (P7 - -)"},
    {"KV-200", "TForm_P2", "Control Mode Parameters( Control Mode : P2 - - )"},
    {"KV-100", "TForm_P2", "제어관련( Control Mode : P2 - - )"},
    {"KV-100", "TForm_P5", "Form_P5"},
};

TEST_P(LoaderWalkTest, KoreanWindowsKeepTheDescribedCaptions) {
  QStringList texts;
  ASSERT_NO_FATAL_FAILURE(walk(texts));
  const std::string_view model = models::modelName(GetParam());
  for (const DescribedCaption& described : kDescribedCaptions) {
    if (!described.model.empty() && described.model != model) {
      continue;
    }
    SCOPED_TRACE(described.window);
    const auto seen = g_titles.find(QString::fromLatin1(described.window));
    ASSERT_NE(seen, g_titles.end());
    // On-line the main window adds where it is connected after its caption.
    const std::string title = seen->second.toStdString();
    const std::string caption = described.caption;
    EXPECT_TRUE(title == caption || title.starts_with(caption + " — ")) << title;
  }
}

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderWalkTest, ::testing::ValuesIn(models::kAllModels),
                         [](const ::testing::TestParamInfo<models::Model>& model) {
                           return modelTestName(model.param);
                         });

class EnglishProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ui::installLanguage(ui::Language::English)); }
  void TearDown() override {
    ui::installLanguage(ui::Language::Korean);
    g_clipped.clear();
    g_titles.clear();
  }

  QTemporaryDir folder;
  ui::ScriptedDialogs dialogs;
};

TEST_F(EnglishProgramsTest, TheLauncherAndItsHelpWindowsSpeakEnglish) {
  QStringList texts;
  station::StationWindow launcher(folder.path(), dialogs);
  launcher.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher));
  // Every button: the help windows open, the programs are missing from the folder (a
  // message), the KV-200 family's type choice opens.
  for (QAbstractButton* button : launcher.findChildren<QAbstractButton*>()) {
    if (button->window() == &launcher && button->isVisible() &&
        button->objectName() != QStringLiteral("Button1")) {  // EXIT
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
  texts << visibleTexts(launcher);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible()) {
      look(texts, *widget);
    }
  }
  for (const ui::ScriptedDialogs::Prompt& prompt : dialogs.prompts()) {
    texts << QStringLiteral("dialog: ") + prompt.text;
  }
  EXPECT_FALSE(dialogs.messages().isEmpty());  // the missing programs were named
  expectNoKorean(texts);
  EXPECT_TRUE(g_clipped.isEmpty()) << g_clipped.join(QLatin1Char('\n')).toStdString();
  g_clipped.clear();
}

TEST(VisibleTexts, ALabelOrButtonNarrowerThanItsTextIsClipped) {
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Direction of rotation"), &window);
  auto* button = new QPushButton(QStringLiteral("Reset present alarm"), &window);
  label->setGeometry(0, 0, 20, 20);
  button->setGeometry(0, 30, 20, 20);
  EXPECT_EQ(::tarvo::test::clippedTexts(window).size(), 2);
  label->resize(label->sizeHint());
  button->resize(button->sizeHint());
  EXPECT_EQ(::tarvo::test::clippedTexts(window), QStringList{});
}

// The menu every window program has: the choice is saved for the next start, and the
// user is told so when it differs from the language shown now.
TEST(LanguageMenu, AChoiceIsSavedAndTakesEffectAtTheNextStart) {
  ASSERT_TRUE(ui::installLanguage(ui::Language::Korean));
  ui::ScriptedDialogs dialogs;
  QMainWindow window;
  ui::addLanguageMenu(window.menuBar(), &window, dialogs);
  auto* korean = window.findChild<QAction*>(QStringLiteral("ActionLanguageKorean"));
  auto* english = window.findChild<QAction*>(QStringLiteral("ActionLanguageEnglish"));
  ASSERT_NE(korean, nullptr);
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("MenuLanguage"))->title(),
            QStringLiteral("언어"));

  english->trigger();
  EXPECT_EQ(ui::savedLanguage(), ui::Language::English);
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(korean->isChecked());
  EXPECT_EQ(dialogs.messages(),
            QStringList{QStringLiteral("언어 설정은 프로그램을 다시 시작하면 적용됩니다.")});
  EXPECT_EQ(ui::installedLanguage(), ui::Language::Korean);  // until the next start

  korean->trigger();  // the language shown now: nothing to say
  EXPECT_EQ(ui::savedLanguage(), ui::Language::Korean);
  EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(EnglishProgramsTest, BusToolSpeaksEnglish) {
  bustool::TForm_User tool(dialogs, folder.path(), {});
  tool.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
  QStringList texts;
  look(texts, tool);
  // Its own checks of a typed frame.
  auto* transmit = tool.findChild<QLineEdit*>(QStringLiteral("Edit_TX"));
  for (const char* typed : {"01 0", "01 0G", "01 03 00 00 00 01 84 0A 01"}) {
    transmit->setText(QString::fromLatin1(typed));
    QTest::mouseClick(tool.findChild<QAbstractButton*>(QStringLiteral("Btn_CRC")), Qt::LeftButton);
  }
  for (const ui::ScriptedDialogs::Prompt& prompt : dialogs.prompts()) {
    texts << QStringLiteral("dialog: ") + prompt.text;
  }
  EXPECT_FALSE(dialogs.messages().isEmpty());
  expectNoKorean(texts);
  EXPECT_TRUE(g_clipped.isEmpty()) << g_clipped.join(QLatin1Char('\n')).toStdString();
  g_clipped.clear();
}

}  // namespace
}  // namespace tarvo::loader::test
