#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "runtime/scan/line_scan.h"

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tarvo::link {
class SerialPort;
}

namespace tarvo::scan {
class LineWatch;
}

namespace tarvo::ui {
class Dialogs;
}

namespace tarvo::station {

class ProgramStarter;

// "Drives on this line": the engineer picks a port (a serial port, a simulated drive or a
// network port, listed or typed) and a range of stations; the window asks each station
// in turn and lists every drive that answers with its model, present alarm and program
// version, then keeps reading those drives while it is open, so the list shows them as
// they are now. A double click on a drive starts its model's loader on that port and
// station (the port is let go first: one program talks on a line at a time).
class LineScanWindow : public QWidget {
  Q_OBJECT

 public:
  using MakePort = std::function<std::unique_ptr<link::SerialPort>()>;
  LineScanWindow(const ProgramStarter& starter, ui::Dialogs& dialogs, MakePort makePort,
                 QWidget* parent = nullptr);
  ~LineScanWindow() override;

  void ScanButtonClick();
  void StopButtonClick();
  // Starts the loader of the drive in `row` of the table.
  void openDriveAt(int row);
  // The port list filled again (ports come and go).
  void refreshPorts();

 Q_SIGNALS:
  // A loader was started for a drive: the launcher closes.
  void programStarted();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showDrive(const scan::ScannedDrive& drive);
  void showState(const QString& text);
  void setScanning(bool scanning);
  // Ends the watch (after the transaction in flight) and lets the port go.
  void stopWatch();
  [[nodiscard]] QString chosenPort() const;

  const ProgramStarter& m_starter;
  ui::Dialogs& m_dialogs;
  std::unique_ptr<scan::LineWatch> m_watch;
  QComboBox* m_port = nullptr;
  QComboBox* m_baud = nullptr;
  QSpinBox* m_first = nullptr;
  QSpinBox* m_last = nullptr;
  QPushButton* m_scan = nullptr;
  QPushButton* m_stop = nullptr;
  QTableWidget* m_table = nullptr;
  QLabel* m_state = nullptr;
  // The port and rate of the running or last scan: what a double click hands the loader.
  QString m_scannedPort;
  int m_scannedBaud = 0;
};

}  // namespace tarvo::station
