/*
 * Builds the jog window and shares the one drive link between a live reader and the jog commands.
 * Each command path stops the live read, sends its frame, then restarts the live read; startLive
 * refuses while the page is busy or closed. An acknowledged JOG ON shows the hold buttons. Holding
 * one sends the run command and releasing it sends the stop twice. JOG OFF and the emergency stop
 * send the same frame and hide the buttons. m_jogOn, m_running and m_stopDue record what was sent,
 * never what the drive reports.
 */
#include "testop/tform_jog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "params/parameter_reads.h"
#include "runtime/link/run_and_wait.h"
#include "testop/live_value_reader.h"
#include "ui/gradient_button.h"
#include "ui/hold_button.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {
using ui::qtText;
using ui::shownText;
namespace {

// Top colour painted on a held direction button when the profile asks for it; the bottom colour
// stays the default.
const QColor kHeldTopColor{Qt::red};
const QColor kEmergencyTopColor{255, 120, 120};
const QColor kEmergencyBottomColor{200, 0, 0};

}  // namespace

TForm_JOG::TForm_JOG(const models::ModelProfile& profile, link::DriveLink& drive,
                     ui::Dialogs& dialogs, QWidget* parent)
    : TestPage(profile, drive, dialogs, parent), m_jog(profile.testOperation.jog) {
  setObjectName(qtText(models::jogpage::kFormName));
  setWindowTitle(shownText(models::jogpage::kCaption));

  auto* layout = new QVBoxLayout(this);
  auto* warning = new QLabel(shownText(models::jogpage::kWarningLines[0]) + QLatin1Char('\n') +
                                 shownText(models::jogpage::kWarningLines[1]),
                             this);
  warning->setObjectName(QStringLiteral("LabelWarning"));
  warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  layout->addWidget(warning);

  auto* speedGrid = new QGridLayout;
  buildSpeedRow(this, speedGrid);
  buildLiveRows(this, speedGrid);
  layout->addLayout(speedGrid);

  auto* onOff = new QGroupBox(shownText(models::jogpage::kOnOffGroupCaption), this);
  auto* onOffRow = new QHBoxLayout(onOff);
  m_jogOnButton = new ui::GradientButton(shownText(models::jogpage::kJogOn.caption), onOff);
  m_jogOnButton->setObjectName(qtText(models::jogpage::kJogOn.name));
  m_jogOffButton = new ui::GradientButton(shownText(models::jogpage::kJogOff.caption), onOff);
  m_jogOffButton->setObjectName(qtText(models::jogpage::kJogOff.name));
  onOffRow->addWidget(m_jogOnButton);
  onOffRow->addWidget(m_jogOffButton);
  layout->addWidget(onOff);

  auto* direction = new QGroupBox(shownText(m_jog.directionGroupCaption), this);
  auto* directionGrid = new QGridLayout(direction);
  m_reverse = new ui::HoldButton(shownText(models::jogpage::kReverse.caption), direction);
  m_reverse->setObjectName(qtText(models::jogpage::kReverse.name));
  m_forward = new ui::HoldButton(shownText(models::jogpage::kForward.caption), direction);
  m_forward->setObjectName(qtText(models::jogpage::kForward.name));
  directionGrid->addWidget(m_reverse, 0, 0);
  directionGrid->addWidget(m_forward, 0, 1);
  if (!m_jog.reverseLabel.empty()) {
    directionGrid->addWidget(new QLabel(shownText(m_jog.reverseLabel), direction), 1, 0,
                             Qt::AlignHCenter);
  }
  if (!m_jog.forwardLabel.empty()) {
    directionGrid->addWidget(new QLabel(shownText(m_jog.forwardLabel), direction), 1, 1,
                             Qt::AlignHCenter);
  }
  // The group keeps its size while the buttons are hidden.
  direction->setMinimumHeight(direction->sizeHint().height() + m_forward->sizeHint().height());
  layout->addWidget(direction);

  m_emergencyStop =
      new ui::GradientButton(shownText(models::jogpage::kEmergencyStop.caption), this);
  m_emergencyStop->setObjectName(qtText(models::jogpage::kEmergencyStop.name));
  m_emergencyStop->setRound(true);
  m_emergencyStop->setGradient(kEmergencyTopColor, kEmergencyBottomColor);
  m_emergencyStop->setMinimumSize(96, 96);
  layout->addWidget(m_emergencyStop, 0, Qt::AlignHCenter);

  auto* bottom = new QHBoxLayout;
  auto* refresh = new QPushButton(shownText(models::kRefreshButton.caption), this);
  refresh->setObjectName(qtText(models::kRefreshButton.name));
  m_closeButton = new QPushButton(shownText(m_jog.closeCaption), this);
  m_closeButton->setObjectName(qtText(models::jogpage::kCloseButtonName));
  bottom->addStretch();
  bottom->addWidget(refresh);
  bottom->addWidget(m_closeButton);
  layout->addLayout(bottom);

  // The direction buttons start hidden and disabled; only an acknowledged JOG ON shows them.
  showDirectionButtons(false);

  connect(m_jogOnButton, &QAbstractButton::clicked, this, &TForm_JOG::BtnJogOnClick);
  connect(m_jogOffButton, &QAbstractButton::clicked, this, &TForm_JOG::BtnJogOffClick);
  connect(m_emergencyStop, &QAbstractButton::clicked, this, &TForm_JOG::BtnJogOffClick);
  // Refresh pauses the live read so the speed read has the link to itself. It clears the display
  // first, so a failed read leaves it empty, then resumes the live read.
  connect(refresh, &QPushButton::clicked, this, [this] {
    QPointer<TForm_JOG> self(this);
    stopLive();
    if (!self) {
      return;
    }
    m_speedDisplay->clear();
    readSpeed();
    if (self) {
      startLive();
    }
  });
  connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(m_forward, &ui::HoldButton::holdStarted, this,
          [this] { startRun(m_forward, m_jog.forwardRun); });
  connect(m_reverse, &ui::HoldButton::holdStarted, this,
          [this] { startRun(m_reverse, m_jog.reverseRun); });
  connect(m_forward, &ui::HoldButton::holdEnded, this, [this] { endRun(m_forward); });
  connect(m_reverse, &ui::HoldButton::holdEnded, this, [this] { endRun(m_reverse); });
}

// Ending both holds emits holdEnded for a button still held, so a running jog still gets its stop
// frames when the window is destroyed.
TForm_JOG::~TForm_JOG() {
  markClosing();
  m_forward->endHold();
  m_reverse->endHold();
}

void TForm_JOG::buildSpeedRow(QWidget* parent, QGridLayout* grid) {
  const models::TestRowText& text = m_jog.speed.text;
  auto* code = new QLabel(shownText(text.code), parent);
  auto* name = new QLabel(shownText(text.name), parent);
  if (!text.hint.empty()) {
    name->setToolTip(shownText(text.hint));
  }
  m_speedDisplay = valueDisplay(text.display, parent);
  m_speedEdit = new QLineEdit(parent);
  m_speedEdit->setObjectName(qtText(text.input));
  auto* write = new QPushButton(shownText(models::kWriteCaption), parent);
  write->setObjectName(qtText(text.button));
  grid->addWidget(code, 0, 0);
  grid->addWidget(name, 0, 1);
  grid->addWidget(m_speedDisplay, 0, 2);
  grid->addWidget(m_speedEdit, 0, 3);
  grid->addWidget(write, 0, 4);
  connect(write, &QPushButton::clicked, this, &TForm_JOG::btnJOG_01Click);
}

// Live rows go below the speed row, from the grid's current row count on. Without live values no
// reader is made and m_live stays null, which readingLive and startLive both check.
void TForm_JOG::buildLiveRows(QWidget* parent, QGridLayout* grid) {
  if (m_jog.liveValues.empty()) {
    return;
  }
  std::vector<models::ParameterTarget> targets;
  int row = grid->rowCount();
  for (const models::TestParameterRow& value : m_jog.liveValues) {
    grid->addWidget(new QLabel(shownText(value.text.code), parent), row, 0);
    grid->addWidget(new QLabel(shownText(value.text.name), parent), row, 1);
    QLabel* display = valueDisplay(value.text.display, parent);
    display->setToolTip(QStringLiteral("Read from the drive while this window is open"));
    grid->addWidget(display, row, 2);
    m_liveDisplays.push_back(display);
    targets.push_back(models::targetOf(value));
    ++row;
  }
  m_live = new LiveValueReader(m_drive, std::move(targets), this);
  // Texts come in target order; the loop stops at the shorter of the displays and the list, so a
  // short list leaves the later rows as they were.
  connect(m_live, &LiveValueReader::textsRead, this, [this](const QStringList& texts) {
    for (std::size_t i = 0; i < m_liveDisplays.size() && i < static_cast<std::size_t>(texts.size());
         ++i) {
      m_liveDisplays[i]->setText(texts[static_cast<qsizetype>(i)]);
    }
  });
}

bool TForm_JOG::readingLive() const {
  return m_live != nullptr && m_live->running();
}

// The page is marked busy while the reader winds down, so handlers that check busy() hold back
// during the wait. The former busy state is restored, not cleared, because a caller may itself be
// busy.
void TForm_JOG::stopLive() {
  if (!readingLive()) {
    return;
  }
  QPointer<TForm_JOG> self(this);
  const bool wasBusy = busy();
  setBusy(true);
  m_live->stop();
  if (self) {
    setBusy(wasBusy);
  }
}

// Starts only when the page is open and not busy, so a command still waiting for its answer keeps
// the link.
void TForm_JOG::startLive() {
  if (m_live != nullptr && pageOpen() && !busy()) {
    m_live->start();
  }
}

// The speed is read once before the live loop starts, so the two reads never share the link.
void TForm_JOG::readOnFirstShow() {
  QPointer<TForm_JOG> self(this);
  readSpeed();
  if (self) {
    startLive();
  }
}

void TForm_JOG::readSpeed() {
  QPointer<TForm_JOG> self(this);
  // The optional is empty when no valid reply came.
  const std::optional<std::string> text =
      link::runAndWait(params::readTargetText(models::targetOf(m_jog.speed), m_drive));
  if (self && pageOpen()) {
    // No valid reply: nothing is shown rather than a value of another moment.
    m_speedDisplay->setText(text ? ui::shownText(*text) : QString());
  }
}

// The typed speed is written with the live read paused, so writeAndShow has the link to itself;
// the live read resumes afterwards.
void TForm_JOG::btnJOG_01Click() {
  QPointer<TForm_JOG> self(this);
  stopLive();
  if (!self) {
    return;
  }
  writeAndShow(models::targetOf(m_jog.speed), m_jog.speed.text.code, m_speedEdit->text(),
               m_speedDisplay);
  if (self) {
    startLive();
  }
}

// Only an acknowledged JOG ON shows the direction buttons and disables Close; an unanswered one
// leaves the page as it was. The live read resumes either way.
void TForm_JOG::BtnJogOnClick() {
  QPointer<TForm_JOG> self(this);
  stopLive();
  if (!self) {
    return;
  }
  const bool acknowledged = sendOrSay(m_jog.jogOn);
  if (!self) {
    return;
  }
  if (acknowledged) {
    m_jogOn = true;
    showDirectionButtons(true);
    m_closeButton->setEnabled(false);
  }
  startLive();
}

// JOG OFF and the emergency stop: the same frame, also while JOG OFF is disabled (a run).
void TForm_JOG::BtnJogOffClick() {
  QPointer<TForm_JOG> self(this);
  stopLive();  // the read in progress ends first: JOG OFF goes out right after it
  if (!self) {
    return;
  }
  const bool acknowledged = sendOrSay(m_jog.jogOff);
  if (!self) {
    return;
  }
  // Hiding the buttons can run endRun and its waits, during which the page may be deleted, hence
  // the check that follows. JOG OFF is enabled again because an acknowledged run disabled it.
  if (acknowledged) {
    m_jogOn = false;
    showDirectionButtons(false);  // ends a hold still in progress: its stop frames go out
    if (!self) {
      return;
    }
    m_jogOffButton->setEnabled(true);
    m_closeButton->setEnabled(true);
  }
  startLive();
}

// A press while another exchange is on the wire is refused, and the hold is ended at once so the
// button does not stay down.
void TForm_JOG::startRun(ui::HoldButton* button, const models::TestCommand& run) {
  if (busy()) {
    button->endHold();
    return;
  }
  QPointer<TForm_JOG> self(this);
  stopLive();  // the read in progress ends first: the run command goes out right after it
  if (!self) {
    return;
  }
  if (!button->holding()) {
    startLive();  // released meanwhile: nothing was sent, nothing is to stop
    return;
  }
  const bool acknowledged = send(run);
  if (!self) {
    return;
  }
  // The frame went out: whatever the answer, the drive may be running, so the stop
  // frames are due when the hold ends.
  m_running = true;
  // JOG OFF is disabled during an acknowledged run, so only the emergency stop sends that frame
  // mid-run.
  if (acknowledged) {
    m_jogOffButton->setEnabled(false);
    paintHeld(button, true);
  }
  // A release during the run's send finds the page busy, and endRun only sets m_stopDue; the stop
  // is sent here instead. Example: press, then release while the run frame waits; m_stopDue is set
  // and the stop goes out right after the answer.
  if (m_stopDue || !button->holding()) {
    m_stopDue = false;
    endRun(button);
  }
  // The failure is reported only after any due stop has gone out.
  if (!acknowledged) {
    showMessage(shownText(models::kInstructionFailMessage));
    if (!self) {
      return;
    }
  }
  // While the motor runs, its speed and position are read between the commands.
  startLive();
}

// Does nothing unless a run frame went out. While a command waits it only records that a stop is
// due, and startRun sends it.
void TForm_JOG::endRun(ui::HoldButton* button) {
  if (!m_running) {
    return;
  }
  if (busy()) {
    m_stopDue = true;  // sent as soon as the run command's exchange is over
    return;
  }
  QPointer<TForm_JOG> self(this);
  stopLive();  // the read in progress ends first: the stop goes out right after it
  if (!self) {
    return;
  }
  if (!m_running) {
    return;  // stopped meanwhile (JOG OFF or the emergency stop)
  }
  // m_running is cleared before the sends, so a second holdEnded during them returns at once
  // instead of stopping again.
  m_running = false;
  m_stopDue = false;
  // Sent twice, each with its own wait: one answer is enough.
  const bool first = send(m_jog.stop);
  // The second send is skipped when the page went away during the first.
  const bool second = self && send(m_jog.stop);
  if (!self) {
    return;
  }
  // Either answer counts as stopped: the button is repainted and JOG OFF freed. With neither, the
  // button stays painted held, JOG OFF stays disabled, and the user is told.
  if (first || second) {
    m_jogOffButton->setEnabled(true);
    paintHeld(button, false);
  } else if (pageOpen()) {
    showMessage(shownText(models::kInstructionFailMessage));
    if (!self) {
      return;
    }
  }
  startLive();
}

void TForm_JOG::showDirectionButtons(bool shown) {
  for (ui::HoldButton* button : {m_forward, m_reverse}) {
    button->setVisible(shown);
    button->setEnabled(shown);
  }
}

// Only profiles with paintsPressedButton recolour the held button; release restores the default
// gradient.
void TForm_JOG::paintHeld(ui::HoldButton* button, bool held) {
  if (!m_jog.paintsPressedButton) {
    return;
  }
  button->setGradient(held ? kHeldTopColor : ui::GradientButton::kDefaultTopColor,
                      ui::GradientButton::kDefaultBottomColor);
}

void TForm_JOG::closeEvent(QCloseEvent* event) {
  // A run still held ends first: its stop frames go out before anything else.
  QPointer<TForm_JOG> self(this);
  m_forward->endHold();
  m_reverse->endHold();
  if (!self) {
    return;
  }
  // The live read ends before the main window's status reader takes the link again.
  stopLive();
  if (!self) {
    return;
  }
  // Closing after an acknowledged JOG ON that no JOG OFF followed asks first; a refused close
  // restarts the live read stopped above.
  if (acceptClose(event, m_jogOn ? shownText(m_jog.closeWhileOnQuestion) : QString())) {
    QWidget::closeEvent(event);
  } else if (self) {
    startLive();  // the window stays open
  }
}

}  // namespace tarvo::testop
