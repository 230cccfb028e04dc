/*
 * Builds the forcing window from the model's profile and keeps each slot's state in m_lampOn, the
 * only source of the forcing word. Buttons change a lamp through setLamp or toggle and then call
 * commit, which sends a word built from every lamp. A commit asked for while one is on the wire
 * only sets m_commitAgain, and the running commit sends once more. The emergency stop releases or
 * flips one chosen slot, then commits.
 */
#include "testop/tform_input_io.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/link/run_and_wait.h"
#include "testop/forcing_word.h"
#include "ui/gradient_button.h"
#include "ui/hold_button.h"
#include "ui/lamp.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {
using ui::qtText;
using ui::shownText;
namespace {

// Profile colours are plain red, green and blue components, passed to QColor in that order.
QColor colourOf(const models::LampColour& colour) {
  return {colour.red, colour.green, colour.blue};
}

// Gradient of the round emergency stop button, light at the top and dark red at the bottom.
const QColor kEmergencyTopColor{255, 120, 120};
const QColor kEmergencyBottomColor{200, 0, 0};

}  // namespace

TForm_Input_IO::TForm_Input_IO(const models::ModelProfile& profile, link::DriveLink& drive,
                               ui::Dialogs& dialogs, const InputStates& inputs, QWidget* parent)
    : TestPage(profile, drive, dialogs, parent), m_forcing(profile.testOperation.inputForcing) {
  setObjectName(qtText(models::forcingpage::kFormName));
  setWindowTitle(shownText(m_forcing.caption));

  auto* layout = new QHBoxLayout(this);
  auto* slotsPanel = new QWidget(this);
  buildSlots(slotsPanel, inputs);
  layout->addWidget(slotsPanel);

  auto* side = new QVBoxLayout;
  // With ForcingEStop::None neither the emergency button nor its shortcut is made, so
  // emergencyStop has no caller.
  if (m_forcing.estop != models::ForcingEStop::None) {
    side->addWidget(buildEmergencyStop());
  }
  side->addStretch();
  auto* resend =
      new ui::GradientButton(shownText(models::forcingpage::kResendButton.caption), this);
  resend->setObjectName(qtText(models::forcingpage::kResendButton.name));
  // Resend commits the lamps as they are, so a word the drive did not acknowledge can be sent
  // again without touching a lamp.
  if (m_forcing.resendButtonActive) {
    connect(resend, &QAbstractButton::clicked, this, &TForm_Input_IO::commit);
  } else {
    resend->setEnabled(false);  // the model's page gives it no action
  }
  auto* close = new ui::GradientButton(shownText(models::forcingpage::kCloseButton.caption), this);
  close->setObjectName(qtText(models::forcingpage::kCloseButton.name));
  connect(close, &QAbstractButton::clicked, this, &QWidget::close);
  side->addWidget(resend);
  side->addWidget(close);
  layout->addLayout(side);
}

void TForm_Input_IO::buildSlots(QWidget* parent, const InputStates& inputs) {
  auto* grid = new QGridLayout;
  parent->setLayout(grid);
  // The profile's slot list may be longer than m_lampOn; the row loop below stops at the shorter
  // of the two, so extra slots get no row.
  const std::span<const models::ForcingSlot> slotList = m_forcing.inputSlots;
  std::vector<std::string_view> labels;
  for (const models::ForcingSlot& slot : slotList) {
    labels.push_back(slot.label);
  }
  // The drive's own names for its inputs, where it has them assigned.
  if (m_forcing.labelsFollowAssignment) {
    // An empty result means no renaming, and the profile's own labels are kept.
    if (auto renamed = labelsAfterAssignment(
            inputs.inputCodes, m_profile.status.assignments.inputFunctionNames, labels)) {
      labels = std::move(*renamed);
    }
  }
  // AssignedInput looks up the slot from the function codes the status read found, and the result
  // may be empty; SlotSwitch takes a fixed slot from the profile. emergencyStop checks both for
  // emptiness and range.
  if (m_forcing.estop == models::ForcingEStop::AssignedInput) {
    m_estopSlot = highestSlotAssigned(inputs.inputCodes, m_forcing.estopFunctionCode);
  } else if (m_forcing.estop == models::ForcingEStop::SlotSwitch) {
    m_estopSlot = m_forcing.estopSlot;
  }

  for (std::size_t i = 0; i < slotList.size() && i < m_lampOn.size(); ++i) {
    const models::ForcingSlot& slot = slotList[i];
    const int line = static_cast<int>(i);
    auto* label = new QLabel(shownText(labels[i]), parent);
    label->setObjectName(qtText(models::forcingpage::kInputLabelNames.at(i)));
    auto* lamp = new ui::Lamp(colourOf(models::forcingpage::kLampOn),
                              colourOf(models::forcingpage::kLampOff), parent);
    lamp->setObjectName(qtText(slot.lampName));
    // Captions count from one: slot 0 shows IN1.
    const QString caption = QStringLiteral("IN%1").arg(i + 1);
    if (slot.action == models::SwitchAction::Momentary) {
      // Forced only while held: the release is seen however it happens.
      auto* button = new ui::HoldButton(caption, parent);
      button->setObjectName(qtText(slot.switchName));
      connect(button, &ui::HoldButton::holdStarted, this, [this, i] {
        setLamp(i, true);
        commit();
      });
      connect(button, &ui::HoldButton::holdEnded, this, [this, i] {
        setLamp(i, false);
        commit();
      });
      grid->addWidget(button, line, 0);
    } else {
      // Any other switch kind latches: each click flips the lamp and sends a new word.
      auto* button = new ui::GradientButton(caption, parent);
      button->setObjectName(qtText(slot.switchName));
      connect(button, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
      grid->addWidget(button, line, 0);
    }
    grid->addWidget(lamp, line, 1);
    grid->addWidget(label, line, 2);
    // The lamp must be pushed before setLamp below, which reaches it through m_lamps.at(i); slots
    // are built in order, so index i matches m_lampOn[i].
    m_lamps.push_back(lamp);
    // The lamps start from the inputs of the last status read.
    setLamp(i, i < inputs.inputBits.size() && inputs.inputBits[i] == 1);
  }
}

QWidget* TForm_Input_IO::buildEmergencyStop() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  if (!m_forcing.estopHeading.empty()) {
    auto* heading = new QLabel(shownText(m_forcing.estopHeading), panel);
    heading->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
  }
  auto* button = new ui::GradientButton(shownText(m_forcing.estopCaption), panel);
  button->setObjectName(qtText(models::forcingpage::kEStopButtonName));
  button->setRound(true);
  button->setGradient(kEmergencyTopColor, kEmergencyBottomColor);
  button->setMinimumSize(96, 96);
  column->addWidget(button, 0, Qt::AlignHCenter);
  connect(button, &QAbstractButton::clicked, this, &TForm_Input_IO::emergencyStop);
  // The shortcut exists only when the profile names an action; WindowShortcut makes it fire
  // whenever this window is active, whatever child has focus.
  if (!m_forcing.estopAction.name.empty()) {
    auto* action = new QAction(shownText(m_forcing.estopAction.caption), this);
    action->setObjectName(qtText(m_forcing.estopAction.name));
    action->setShortcut(QKeySequence(shownText(m_forcing.estopShortcut)));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, &TForm_Input_IO::emergencyStop);
  }
  return panel;
}

// Flips a latching slot and sends the new word at once.
void TForm_Input_IO::toggle(std::size_t slot) {
  setLamp(slot, !m_lampOn.at(slot));
  commit();
}

// m_lampOn is what commit encodes; the lamp widget only shows it. at() throws on a slot out of
// range.
void TForm_Input_IO::setLamp(std::size_t slot, bool on) {
  m_lampOn.at(slot) = on;
  m_lamps.at(slot)->setOn(on);
}

void TForm_Input_IO::emergencyStop() {
  switch (m_forcing.estop) {
    case models::ForcingEStop::None:
      return;
    case models::ForcingEStop::AssignedInput:
      // The input assigned the emergency stop is released; with none assigned there is
      // no lamp to touch and the current word is sent again.
      if (m_estopSlot && *m_estopSlot < m_lamps.size()) {
        setLamp(*m_estopSlot, false);
      }
      commit();
      return;
    // SlotSwitch flips the slot, so a second press forces the input back.
    case models::ForcingEStop::SlotSwitch:
      if (m_estopSlot && *m_estopSlot < m_lamps.size()) {
        toggle(*m_estopSlot);
      }
      return;
  }
}

// While a word waits for its answer the page is busy; a change arriving then only sets
// m_commitAgain, and the loop below sends one more word. Example: lamp 3 is clicked during a send,
// then lamp 5; the running commit sends one extra word carrying both.
void TForm_Input_IO::commit() {
  if (busy()) {
    m_commitAgain = true;
    return;
  }
  QPointer<TForm_Input_IO> self(this);
  bool acknowledged = true;
  do {
    m_commitAgain = false;
    setBusy(true);
    // forcingWord packs the lamp array into the register value, one bit per lamp.
    const bool answered = link::runAndWait(m_drive.forceInputs(forcingWord(m_lampOn))).ok();
    // The page may be deleted during the wait; nothing of it is touched then.
    if (!self) {
      return;
    }
    setBusy(false);
    // Without an answer, the link's pending exchange is dropped so that a late reply cannot be
    // read as the answer to the next word.
    if (!answered) {
      m_drive.clearLink();
    }
    // Only the last word's answer counts: a later word carries every lamp, so it supersedes an
    // earlier failed one.
    acknowledged = answered;
  } while (m_commitAgain);
  // The lamps say what the user asked for; a word the drive did not acknowledge may not
  // have been applied, and the user is told so; the next commit sends every lamp again.
  if (!acknowledged && pageOpen()) {
    showMessage(shownText(models::kInstructionFailMessage));
  }
}

void TForm_Input_IO::closeEvent(QCloseEvent* event) {
  // The forced inputs stay as they are: closing resets nothing.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::testop
