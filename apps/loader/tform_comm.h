#pragma once

#include <QDialog>

#include "apps/loader/link_settings_choice.h"
#include "models/link_profile.h"

class QComboBox;

namespace tarvo::loader {

// The link settings dialog ("Comport Set"): port, baud rate, data bits, parity, stop
// bits and flow control, kept for the run only. It disables the main window while it
// is open and enables it again when it closes, however it is closed.
class TForm_COMM : public QDialog {
  Q_OBJECT

 public:
  TForm_COMM(const models::LinkProfile& profile, PortChoice current, QWidget* mainWindow);
  ~TForm_COMM() override;

  // The settings as "OK" left them (the current ones if OK was not pressed).
  [[nodiscard]] const PortChoice& result() const { return m_result; }

 protected:
  // Every way of closing (OK, the title-bar button, Escape) ends here.
  void done(int result) override;

 private:
  void btnOKClick();
  QComboBox* addList(const models::LinkSettingsList& list);

  const models::LinkProfile& m_profile;
  QWidget* m_mainWindow;
  PortChoice m_result;
  QComboBox* m_port = nullptr;
  QComboBox* m_baud = nullptr;
  QComboBox* m_dataBits = nullptr;
  QComboBox* m_parity = nullptr;
  QComboBox* m_stopBits = nullptr;
  QComboBox* m_flow = nullptr;
};

}  // namespace tarvo::loader
