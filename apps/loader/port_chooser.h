#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "ui/port_list.h"

class QLineEdit;
class QListWidget;

namespace tarvo::ui {
class Dialogs;
}

// Port number 0 (none chosen) opens this chooser: the serial ports the system knows and
// the simulated drives that are running, plus a button that starts a simulated drive of
// the loader's model for a user without hardware.
namespace tarvo::loader {

using ui::availablePorts;
using ui::PortEntry;

// What the list adds to a simulated drive of another model than `ownModel`; empty for
// every other entry.
QString otherModelMark(const PortEntry& entry, const QString& ownModel);
// The question asked before such a drive is taken; empty when none is needed.
QString otherModelQuestion(const PortEntry& entry, const QString& ownModel);

class PortChooser : public QDialog {
  Q_OBJECT

 public:
  // `startSimulator` starts a simulated drive and returns its device path (empty on
  // failure); the button is left out when it is empty.
  // A simulated drive of another model is marked and asked about through `dialogs`.
  PortChooser(const QString& modelName, std::function<QString()> startSimulator,
              QWidget* parent = nullptr, ui::Dialogs* dialogs = nullptr);

  // The device picked, empty when the chooser was cancelled.
  [[nodiscard]] QString device() const { return m_device; }

  // For the window's own list and for tests: fill the list from `entries`.
  void setEntries(const QList<PortEntry>& entries);

 private:
  void choose();

  QListWidget* m_list = nullptr;
  QLineEdit* m_typed = nullptr;
  QList<PortEntry> m_entries;
  std::function<QString()> m_startSimulator;
  QString m_modelName;
  ui::Dialogs* m_dialogs = nullptr;
  QString m_device;
};

}  // namespace tarvo::loader
