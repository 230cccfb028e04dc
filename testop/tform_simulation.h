#pragma once

#include "testop/live_value_page.h"

class QLabel;

// The simulation page: switches the drive's simulation mode on and off while it shows
// the motor speed live. The value is read back to back, without a pause, by one reader
// loop that the mode buttons stop before they send and start again afterwards (the loop
// and the commands share the link). One window for every model that has it.
namespace tarvo::testop {

class TForm_Simulation : public LiveValuePage {
  Q_OBJECT

 public:
  TForm_Simulation(const models::ModelProfile& profile, link::DriveLink& drive,
                   ui::Dialogs& dialogs, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void switchMode(const models::TestCommand& command);

  const models::SimulationPageProfile& m_simulation;
  QLabel* m_valueDisplay = nullptr;
};

}  // namespace tarvo::testop
