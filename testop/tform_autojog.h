#pragma once

#include <vector>

#include "testop/test_page.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The automatic jog page: the drive's jog programme (speeds and times or revolutions),
// each row written and read back, and the switches that start and stop the programme.
// One window for every model that has it; rows, switches and what a running programme
// locks come from the model's profile. The page does not read the mode back: its
// buttons follow its own acknowledged commands.
namespace tarvo::testop {

class TForm_AUTOJOG : public TestPage {
  Q_OBJECT

 public:
  TForm_AUTOJOG(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
                QWidget* parent = nullptr);

  // An acknowledged switch-on has not been followed by an acknowledged switch-off.
  [[nodiscard]] bool programmeRunning() const { return m_running; }

 protected:
  void readOnFirstShow() override { readRows(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  void readRows();
  void writeRow(std::size_t row);
  void switchClicked(std::size_t index);
  void lockFor(std::size_t pressed, bool running);

  const models::AutoJogPageProfile& m_autoJog;
  std::vector<QLabel*> m_displays;
  std::vector<QLineEdit*> m_edits;
  std::vector<QPushButton*> m_switchButtons;
  QPushButton* m_closeButton = nullptr;
  bool m_running = false;
};

}  // namespace tarvo::testop
