/*
 * Builds the language menu with one checkable item per language, grouped so one stays checked.
 * Picking an item saves that choice, and shows a restart notice through the given dialogs when the
 * choice differs from the language this process installed.
 */
#include "ui/language_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

#include "ui/dialogs.h"
#include "ui/language.h"

namespace tarvo::ui {
namespace {

// Korean-locale texts go through shownText, so they appear in the installed language.
constexpr std::string_view kMenuCaption = "언어";
constexpr std::string_view kKoreanItem = "한국어";
constexpr std::string_view kEnglishItem = "English";
constexpr std::string_view kRestartNotice = "언어 설정은 프로그램을 다시 시작하면 적용됩니다.";

}  // namespace

void addLanguageMenu(QMenuBar* menuBar, QWidget* window, Dialogs& dialogs) {
  QMenu* menu = menuBar->addMenu(shownText(kMenuCaption));
  menu->setObjectName(QStringLiteral("MenuLanguage"));
  menu->menuAction()->setObjectName(QStringLiteral("MenuLanguage"));
  auto* group = new QActionGroup(menu);
  // The saved choice wins for the check, so after English is picked a Korean-running program shows
  // English checked.
  const Language shown = savedLanguage().value_or(installedLanguage());
  struct Item {
    Language language;
    std::string_view caption;
    const char* name;
  };
  for (const Item& item : {Item{Language::Korean, kKoreanItem, "ActionLanguageKorean"},
                           Item{Language::English, kEnglishItem, "ActionLanguageEnglish"}}) {
    QAction* action = menu->addAction(shownText(item.caption));
    action->setObjectName(QLatin1String(item.name));
    action->setCheckable(true);
    action->setChecked(item.language == shown);
    group->addAction(action);
    const Language language = item.language;
    // dialogs is captured by reference, so it must outlive window, which also ends the connection
    // when destroyed.
    QObject::connect(action, &QAction::triggered, window, [window, &dialogs, language] {
      saveLanguage(language);
      // The choice is always saved; picking the running language again shows nothing.
      if (language != installedLanguage()) {
        dialogs.showMessage(window, shownText(kRestartNotice));
      }
    });
  }
}

}  // namespace tarvo::ui
