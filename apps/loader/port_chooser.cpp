/*
 * Runs a dialog that yields one device string: a typed port, a listed entry or a simulated drive
 * started from its button. The list is filled from availablePorts() at construction and can be
 * replaced by setEntries, which keeps m_entries parallel to the rows. OK and a double click both
 * run choose(), which prefers typed text, then the selected row, and asks before taking a
 * simulated drive of another model.
 */
#include "apps/loader/port_chooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs.h"

namespace tarvo::loader {

QString otherModelMark(const PortEntry& entry, const QString& ownModel) {
  // Only an entry with a non-empty simulated model that differs from the loader's gets the mark.
  return !entry.simulatedModel.isEmpty() && entry.simulatedModel != ownModel
             ? QStringLiteral("  [other model]")
             : QString();
}

QString otherModelQuestion(const PortEntry& entry, const QString& ownModel) {
  // The question exists exactly when the mark does, so the list and the confirmation agree.
  if (otherModelMark(entry, ownModel).isEmpty()) {
    return {};
  }
  return QStringLiteral(
             "%1 is a simulated %2 drive: its replies will not fit this %3 loader. Use it anyway?")
      .arg(entry.device, entry.simulatedModel, ownModel);
}

PortChooser::PortChooser(const QString& modelName, std::function<QString()> startSimulator,
                         QWidget* parent, ui::Dialogs* dialogs)
    : QDialog(parent),
      m_startSimulator(std::move(startSimulator)),
      m_modelName(modelName),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("PortChooser"));
  setWindowTitle(QStringLiteral("Select a port"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Serial ports, simulated drives and network ports:"), this));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("PortList"));
  layout->addWidget(m_list);
  // A port the list does not show: a device path, or a drive behind the network.
  layout->addWidget(new QLabel(QStringLiteral("Or type a port:"), this));
  m_typed = new QLineEdit(this);
  m_typed->setObjectName(QStringLiteral("TypedPort"));
  m_typed->setPlaceholderText(
      QStringLiteral("/dev/ttyUSB0, tcp://HOST:PORT, rfc2217://HOST:PORT, modbus-tcp://HOST:PORT"));
  layout->addWidget(m_typed);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  if (m_startSimulator) {
    auto* simulate = buttons->addButton(QStringLiteral("Start a simulated %1").arg(modelName),
                                        QDialogButtonBox::ActionRole);
    simulate->setObjectName(QStringLiteral("StartSimulator"));
    // The simulator button accepts the dialog directly and skips choose(). A failed start returns
    // an empty path and leaves the dialog open.
    connect(simulate, &QPushButton::clicked, this, [this] {
      const QString device = m_startSimulator();
      if (!device.isEmpty()) {
        m_device = device;
        QDialog::accept();
      }
    });
  }
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PortChooser::choose);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &PortChooser::choose);
  setEntries(availablePorts());
}

void PortChooser::setEntries(const QList<PortEntry>& entries) {
  m_entries = entries;
  // Rows are rebuilt in the order of m_entries, so row i describes m_entries[i].
  m_list->clear();
  for (const PortEntry& entry : entries) {
    m_list->addItem(entry.description + otherModelMark(entry, m_modelName));
  }
  if (!entries.isEmpty()) {
    // Preselecting the first row lets OK work without a click. An empty list leaves no current
    // row, and choose() then does nothing.
    m_list->setCurrentRow(0);
  }
}

void PortChooser::choose() {
  // Typed text wins over a selected row and is accepted with no check here.
  const QString typed = m_typed->text().trimmed();
  if (!typed.isEmpty()) {
    m_device = typed;  // checked when the port opens
    QDialog::accept();
    return;
  }
  const int row = m_list->currentRow();
  if (row < 0 || row >= m_entries.size()) {
    return;
  }
  const QString question = otherModelQuestion(m_entries[row], m_modelName);
  // With no Dialogs object a drive of another model cannot be confirmed, so it is refused.
  if (!question.isEmpty() && (m_dialogs == nullptr || !m_dialogs->confirm(this, question))) {
    return;  // the chooser stays open for another choice
  }
  m_device = m_entries[row].device;
  QDialog::accept();
}

}  // namespace tarvo::loader
