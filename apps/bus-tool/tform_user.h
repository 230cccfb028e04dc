#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/link/addressed_port.h"
#include "runtime/link/com_port.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tarvo::ui {
class Dialogs;
}

// BUS-TOOL's window: type a frame in hexadecimal, append its Modbus CRC, send it on a
// serial port and watch every byte that comes back. It knows nothing of drives; the
// port opens on the first send and closes with the window. The window opens 455 x 437,
// centred on the screen.
namespace tarvo::bustool {

// Port list entries past the numbers "0".."30": running simulated drives, by link path,
// and the network ports used before.
struct ExtraPort {
  QString device;
  QString description;
};

class TForm_User : public QWidget {
  Q_OBJECT

 public:
  // `programFolder`: where the launcher is started from on exit. `extraPorts`: offered
  // after the port numbers (the running simulators). `port`: the port frames go out on;
  // without one, a serial port (ComPort).
  TForm_User(ui::Dialogs& dialogs, QString programFolder, QList<ExtraPort> extraPorts,
             std::unique_ptr<link::SerialPort> port = nullptr, QWidget* parent = nullptr);
  ~TForm_User() override;

  [[nodiscard]] link::SerialPort& port() { return *m_port; }
  // The device the next send opens.
  [[nodiscard]] const link::PortSettings& portSettings() const { return m_settings; }

 protected:
  // EXIT and the title bar both end here: the port closes, the launcher starts.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Btn_CRCClick();
  void Btn_SendClick();
  void ApdComPort1TriggerAvail();
  void btnOKClick();
  void btnClearClick();
  // The frame in Edit_TX, or none after telling the user what is wrong with it.
  std::optional<std::vector<std::uint8_t>> frameFromInput();

  ui::Dialogs& m_dialogs;
  QString m_programFolder;
  QList<ExtraPort> m_extraPorts;
  std::unique_ptr<link::SerialPort> m_port;
  link::PortSettings m_settings;
  QLineEdit* m_transmit = nullptr;
  QLineEdit* m_received = nullptr;
  QComboBox* m_portList = nullptr;
  QComboBox* m_baudList = nullptr;
  QPlainTextEdit* m_log = nullptr;
};

}  // namespace tarvo::bustool
