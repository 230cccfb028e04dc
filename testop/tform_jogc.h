#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "testop/live_value_page.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The position teaching window of a parameter page (KV-200S P5): the axis is moved by
// jog while its position is read live, and SAVE stores the position reached into the
// parameter chosen on the page. Every command stops the position reader, which shares
// the link, and starts it again afterwards; the status line says how the command went.
namespace tarvo::testop {

class TForm_JOGC : public LiveValuePage {
  Q_OBJECT

 public:
  // `storePosition` writes the position text into the target parameter, as that row's
  // own write button does.
  TForm_JOGC(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
             std::function<void(const QString&)> storePosition, QWidget* parent = nullptr);

  // The axis was sent moving and no stop has been acknowledged since.
  [[nodiscard]] bool moving() const { return m_moving; }
  // The page that opened it is closing: the position reader ends (this returns once its
  // read is over, so the link is free) and the window goes, without a question.
  void closeWithPage();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void modeClicked(std::size_t mode);
  void moveClicked(QAbstractButton* pressed, QAbstractButton* opposite,
                   const models::TeachingCommand& command);
  void stopClicked();
  void leave(bool store);
  // Sends the stop frame before the window closes while the axis moves: true when the
  // drive acknowledged it (the axis stands), false when the window must stay.
  bool stopBeforeClosing();
  // Stops the reader, sends, shows the command's status text; the reader starts again
  // unless `restartReader` is false. True when acknowledged.
  bool run(const models::TeachingCommand& command, bool restartReader = true);

  const models::PositionTeachingProfile& m_teaching;
  std::function<void(const QString&)> m_storePosition;
  QLabel* m_position = nullptr;
  QLabel* m_status = nullptr;
  QButtonGroup* m_modeGroup = nullptr;
  std::vector<QRadioButton*> m_modes;
  QPushButton* m_left = nullptr;
  QPushButton* m_right = nullptr;
  QPushButton* m_stop = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_exit = nullptr;
  // The last position read from the drive, as shown; none while the display still holds
  // its preset text. SAVE stores this, never the display's text.
  std::optional<QString> m_lastPosition;
  bool m_moving = false;
  bool m_leaving = false;  // an acknowledged SAVE or EXIT closes the window
};

}  // namespace tarvo::testop
