#pragma once

#include "testop/test_page.h"

#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo::ui {
class Dialogs;
class GradientButton;
class HoldButton;
}  // namespace tarvo::ui

// The jog page: jog mode on and off, the motor run while ◀ or ▶ is held, the emergency
// stop, and the jog speed read and written. One window for every model that has it; the
// commands and the speed parameter come from the model's profile.
namespace tarvo::testop {

class LiveValueReader;

class TForm_JOG : public TestPage {
  Q_OBJECT

 public:
  TForm_JOG(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
            QWidget* parent = nullptr);
  // A window deleted without being closed (the program ends) still stops a run.
  ~TForm_JOG() override;

  [[nodiscard]] bool jogModeOn() const { return m_jogOn; }
  [[nodiscard]] bool running() const { return m_running; }
  // Whether the live values (the motor's speed and position) are being read.
  [[nodiscard]] bool readingLive() const;
  void endBusWork() override { stopLive(); }

 protected:
  void readOnFirstShow() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildSpeedRow(QWidget* parent, QGridLayout* grid);
  void buildLiveRows(QWidget* parent, QGridLayout* grid);
  // The live values share the link with the commands: every command stops them first
  // (returning once the read in progress is over) and starts them again after.
  void stopLive();
  void startLive();
  void readSpeed();
  void btnJOG_01Click();
  void BtnJogOnClick();
  void BtnJogOffClick();
  void startRun(ui::HoldButton* button, const models::TestCommand& run);
  void endRun(ui::HoldButton* button);
  void showDirectionButtons(bool shown);
  void paintHeld(ui::HoldButton* button, bool held);

  const models::JogPageProfile& m_jog;

  QLabel* m_speedDisplay = nullptr;
  QLineEdit* m_speedEdit = nullptr;
  ui::GradientButton* m_jogOnButton = nullptr;
  ui::GradientButton* m_jogOffButton = nullptr;
  LiveValueReader* m_live = nullptr;  // none where the model's window shows no live values
  std::vector<QLabel*> m_liveDisplays;
  ui::HoldButton* m_forward = nullptr;
  ui::HoldButton* m_reverse = nullptr;
  ui::GradientButton* m_emergencyStop = nullptr;
  QPushButton* m_closeButton = nullptr;

  bool m_jogOn = false;
  bool m_running = false;  // a run command was sent and its stop frames are due
  bool m_stopDue = false;  // the hold ended while its run command was still on the wire
};

}  // namespace tarvo::testop
