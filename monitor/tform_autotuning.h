#pragma once

#include <QPointer>

#include <vector>

#include "monitor/tform_chart1.h"
#include "testop/test_page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The automatic gain tuning page (KV-300), step by step: the automatic jog pattern and
// its speeds and times, auto tuning on, the automatic jog started while the drive
// estimates the load inertia, the system response stepped, the advanced settings
// window, the jog stopped and the inertia estimate read, auto tuning off. It starts and
// stops the automatic jog with test commands, so it is a test page.
namespace tarvo::monitor {

class TForm_AutoTuning : public testop::TestPage {
  Q_OBJECT

 public:
  TForm_AutoTuning(const models::ModelProfile& profile, link::DriveLink& drive,
                   ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // An acknowledged "시작" has not been followed by an acknowledged "정지" or E-STOP.
  [[nodiscard]] bool autoJogRunning() const { return m_autoJogRunning; }
  [[nodiscard]] TForm_Chart1* advancedWindow() const { return m_advanced; }
  void endBusWork() override;

 protected:
  void readOnFirstShow() override { readAll(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildRegisterRows();
  QWidget* buildSteps();
  QPushButton* addButton(const models::MonitorControl& control, QWidget* parent);

  void readAll();
  void btnJogParaSetClick();
  void switchAutoTuning(bool on);
  void btnAutoJog_ONClick();
  void stepResponse(int delta);
  void btn_ChartClick();
  void btnAutoJog_OffClick();
  void paintCaption(QPushButton* button, const models::MonitorColour& colour);
  [[nodiscard]] const models::AutoTuningRegister* registerOf(models::AutoTuningRole role) const;

  const models::AutoTuningPage& m_page;
  const models::GainTuningProfile& m_tuning;
  std::vector<QLabel*> m_displays;  // one per register, null where it has none
  std::vector<QLineEdit*> m_edits;  // one per register, null where it has none
  std::vector<QRadioButton*> m_modes;
  std::vector<QLabel*> m_closingNotes;
  QPushButton* m_tuningOn = nullptr;
  QPushButton* m_autoJogStart = nullptr;
  QPushButton* m_close = nullptr;
  QPointer<TForm_Chart1> m_advanced;
  bool m_autoJogRunning = false;
};

}  // namespace tarvo::monitor
