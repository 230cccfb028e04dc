#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QListWidget;

// Port number 0 (none chosen) opens this chooser: the serial ports the system knows and
// the simulated drives that are running, plus a button that starts a simulated drive of
// the loader's model for a user without hardware.
namespace tarvo::loader {

struct PortEntry {
  QString device;          // what the port is opened with
  QString description;     // what the list shows
  QString simulatedModel;  // a simulated drive's model ("KV-300"); empty for a serial port
};

// The serial ports Qt finds and the running simulators (their links).
QList<PortEntry> availablePorts();

class PortChooser : public QDialog {
  Q_OBJECT

 public:
  // `startSimulator` starts a simulated drive and returns its device path (empty on
  // failure); the button is left out when it is empty.
  PortChooser(const QString& modelName, std::function<QString()> startSimulator,
              QWidget* parent = nullptr);

  // The device picked, empty when the chooser was cancelled.
  [[nodiscard]] QString device() const { return m_device; }

  // For the window's own list and for tests: fill the list from `entries`.
  void setEntries(const QList<PortEntry>& entries);

 private:
  void choose();

  QListWidget* m_list = nullptr;
  QList<PortEntry> m_entries;
  std::function<QString()> m_startSimulator;
  QString m_device;
};

}  // namespace tarvo::loader
