#pragma once

#include <QDialog>

#include <span>
#include <string_view>

class QVBoxLayout;

// The launcher's help windows. Each is made once when the launcher starts and lives as
// long as it: the help buttons show it, its "EXIT" button (or the title bar) hides it,
// and the next help button shows the same window again. They are not modal, so the
// launcher stays usable beside them; Esc closes them like any dialog.
namespace tarvo::station {

// What every help window has: its caption, a content area and an "EXIT" button.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  HelpWindow(std::string_view formName, std::string_view caption, QWidget* parent);

  // Hides the window; it can be shown again.
  void exitClick();

  // Where the window's content goes, above the "EXIT" button.
  [[nodiscard]] QVBoxLayout* content() const { return m_content; }
  // Adds a read-only page of plain text (named "Memo1") to the content.
  // A page of plain text: `parts` one after another, each in the user's language.
  void addTextPage(std::span<const std::string_view> parts);

 private:
  QVBoxLayout* m_content = nullptr;
};

// The windows, each named after its form. They differ only in what they show.
// "TARVO Cable connection" (TForm_connect): the PC-to-drive cables of both channels and
// series.
HelpWindow* makeConnectWindow(QWidget* parent);
// "위치 / 아날로그 결선도" (TForm_posi): position-command and analog wiring.
HelpWindow* makePositionWiringWindow(QWidget* parent);
// "통신이 안될 때" (TForm_comm): the checklist for a loader that cannot reach its drive.
HelpWindow* makeCommTroubleWindow(QWidget* parent);
// "Tip" (TForm_Tip): field tips.
HelpWindow* makeTipWindow(QWidget* parent);
// "FAQ" (TForm_FAQ): questions and answers and the CN1 terminal numbering.
HelpWindow* makeFaqWindow(QWidget* parent);

}  // namespace tarvo::station
