/*
 * Shows one live value of the drive and switches the drive's simulation mode on and off. The value
 * is read by the reader of the LiveValuePage base, given the profile's simulation value as its one
 * target, and each textsRead signal puts that text into the display. The mode buttons and Refresh
 * stop the reader before anything else uses the link and start it again afterwards. Closing is
 * refused while busy() holds, and otherwise the reader is stopped before the base class decides on
 * the close.
 */
#include "testop/tform_simulation.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "testop/live_value_reader.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {
using ui::qtText;
using ui::shownText;

TForm_Simulation::TForm_Simulation(const models::ModelProfile& profile, link::DriveLink& drive,
                                   ui::Dialogs& dialogs, QWidget* parent)
    : LiveValuePage(profile, drive, dialogs, profile.testOperation.simulation.value, parent),
      m_simulation(profile.testOperation.simulation) {
  // The object names and captions come from the shared simulation page constants, not from the
  // model's profile; only the commands and the value target come from the profile.
  setObjectName(qtText(models::simulationpage::kFormName));
  setWindowTitle(shownText(models::simulationpage::kCaption));

  auto* layout = new QVBoxLayout(this);
  auto* valueRow = new QGridLayout;
  valueRow->addWidget(new QLabel(shownText(models::simulationpage::kValueCode), this), 0, 0);
  valueRow->addWidget(new QLabel(shownText(models::simulationpage::kValueName), this), 0, 1);
  m_valueDisplay = valueDisplay(models::simulationpage::kValueDisplay, this);
  valueRow->addWidget(m_valueDisplay, 0, 2);
  layout->addLayout(valueRow);

  auto* modes = new QHBoxLayout;
  auto* modeOn = new QPushButton(shownText(models::simulationpage::kModeOn.caption), this);
  modeOn->setObjectName(qtText(models::simulationpage::kModeOn.name));
  auto* modeOff = new QPushButton(shownText(models::simulationpage::kModeOff.caption), this);
  modeOff->setObjectName(qtText(models::simulationpage::kModeOff.name));
  modes->addWidget(modeOn);
  modes->addWidget(modeOff);
  layout->addLayout(modes);

  auto* bottom = new QHBoxLayout;
  auto* refresh = new QPushButton(shownText(models::kRefreshButton.caption), this);
  refresh->setObjectName(qtText(models::kRefreshButton.name));
  auto* close = new QPushButton(shownText(models::simulationpage::kCloseCaption), this);
  close->setObjectName(QStringLiteral("btnClose"));
  bottom->addStretch();
  bottom->addWidget(refresh);
  bottom->addWidget(close);
  layout->addLayout(bottom);

  connect(modeOn, &QPushButton::clicked, this, [this] { switchMode(m_simulation.modeOn); });
  connect(modeOff, &QPushButton::clicked, this, [this] { switchMode(m_simulation.modeOff); });
  // The display is the connection's context, so the connection goes with it; the first text is
  // taken because the reader was given a single target.
  connect(&reader(), &LiveValueReader::textsRead, m_valueDisplay,
          [this](const QStringList& texts) { m_valueDisplay->setText(texts.front()); });
  // Stopping and then starting the reader begins a fresh read of the value.
  connect(refresh, &QPushButton::clicked, this, [this] {
    stopReader();
    startReader();
  });
  // This goes through closeEvent below, so the busy check and the reader stop apply to this button
  // as well.
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// stopReader can let the window be deleted before it returns, so each step after it checks the
// QPointer first.
void TForm_Simulation::switchMode(const models::TestCommand& command) {
  QPointer<TForm_Simulation> self(this);
  stopReader();
  if (!self) {
    return;
  }
  sendOrSay(command);
  // The reader starts again only if the window survived the send, whether or not the command was
  // acknowledged.
  if (self) {
    startReader();
  }
}

void TForm_Simulation::closeEvent(QCloseEvent* event) {
  // Closing leaves the simulation mode as it is; the reader ends before the status
  // reader of the main window takes the link again.
  if (busy()) {
    event->ignore();
    return;
  }
  QPointer<TForm_Simulation> self(this);
  stopReader();
  if (!self) {
    return;
  }
  // The base class closeEvent runs only when acceptClose takes the close; otherwise acceptClose
  // decides what becomes of the event.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::testop
