#pragma once

#include <QDialog>

#include "apps/loader/link_settings_choice.h"
#include "apps/loader/port_chooser.h"
#include "models/link_profile.h"

class QComboBox;
class QSpinBox;

namespace tarvo::ui {
class Dialogs;
}

namespace tarvo::loader {

// Ports offered after the described port numbers: the serial ports found and the running
// simulated drives. A simulated drive of another model than `ownModel` is marked, and
// picking it asks `dialogs` first (its replies would not fit this loader).
struct PortOffer {
  QList<PortEntry> ports;
  QString ownModel;                // "KV-300"
  ui::Dialogs* dialogs = nullptr;  // without it no port is offered
};

// The link settings dialog ("Comport Set"): port, baud rate, data bits, parity, stop
// bits and flow control, and the wait for each reply (0: the standard one, to which a
// network port adds its allowance). The port list also takes a typed device path or a
// network port (tcp://, rfc2217://, modbus-tcp://). It disables the main window while it
// is open and enables it again when it closes, however it is closed. The port field
// shows the port in use.
class TForm_COMM : public QDialog {
  Q_OBJECT

 public:
  TForm_COMM(const models::LinkProfile& profile, PortChoice current, QWidget* mainWindow,
             PortOffer offer = {});
  ~TForm_COMM() override;

  // The settings as "OK" left them (the current ones if OK was not pressed).
  [[nodiscard]] const PortChoice& result() const { return m_result; }

 protected:
  // Every way of closing (OK, the title-bar button, Escape) ends here.
  void done(int result) override;

 private:
  void btnOKClick();
  QComboBox* addList(const models::LinkSettingsList& list);
  // Adds the offered ports to the port list and shows the port in use.
  void offerPorts();
  // The offered port picked in the port list, if one is.
  [[nodiscard]] const PortEntry* pickedOffer() const;

  const models::LinkProfile& m_profile;
  QWidget* m_mainWindow;
  PortChoice m_result;
  PortOffer m_offer;
  QComboBox* m_port = nullptr;
  QSpinBox* m_responseWait = nullptr;
  QComboBox* m_baud = nullptr;
  QComboBox* m_dataBits = nullptr;
  QComboBox* m_parity = nullptr;
  QComboBox* m_stopBits = nullptr;
  QComboBox* m_flow = nullptr;
};

}  // namespace tarvo::loader
