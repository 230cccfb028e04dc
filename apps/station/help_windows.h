#pragma once

#include <QDialog>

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
  // Hides the window; it can be shown again.
  void exitClick();

 protected:
  HelpWindow(std::string_view formName, std::string_view caption, QWidget* parent);

  // Where the window's content goes, above the "EXIT" button.
  [[nodiscard]] QVBoxLayout* content() const { return m_content; }
  // Adds a read-only page of plain text (named "Memo1") to the content.
  void addTextPage(std::string_view text);

 private:
  QVBoxLayout* m_content = nullptr;
};

// "TARVO Cable connection": the PC-to-drive cables of both channels and series.
class TForm_connect : public HelpWindow {
  Q_OBJECT

 public:
  explicit TForm_connect(QWidget* parent = nullptr);
};

// "위치 / 아날로그 결선도": position-command and analog wiring.
class TForm_posi : public HelpWindow {
  Q_OBJECT

 public:
  explicit TForm_posi(QWidget* parent = nullptr);
};

// "통신이 안될 때": the checklist for a loader that cannot reach its drive.
class TForm_comm : public HelpWindow {
  Q_OBJECT

 public:
  explicit TForm_comm(QWidget* parent = nullptr);
};

// "Tip": field tips.
class TForm_Tip : public HelpWindow {
  Q_OBJECT

 public:
  explicit TForm_Tip(QWidget* parent = nullptr);
};

// "FAQ": questions and answers and the CN1 terminal numbering.
class TForm_FAQ : public HelpWindow {
  Q_OBJECT

 public:
  explicit TForm_FAQ(QWidget* parent = nullptr);
};

}  // namespace tarvo::station
