// What a parameter page does: the group read on show and refresh, the write of one row,
// the initialisation command, the motor-ID rule and the derived rows.
#include <QCloseEvent>
#include <QComboBox>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <chrono>

#include "link/number_text.h"
#include "models/alarm_profile.h"
#include "params/parameter_page.h"
#include "params/parameter_reads.h"
#include "params/write_report.h"
#include "params/write_sequence.h"
#include "runtime/link/pause.h"
#include "runtime/link/run_and_wait.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::params {
using ui::shownText;

// acceptClose is asked with an empty question; only when it accepts the close does the base
// QWidget handler run.
void ParameterPage::closeEvent(QCloseEvent* event) {
  // The page's steps run with user input excluded and closing asks nothing: the close
  // always goes on.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

// The display text comes only from m_values for the row's index, never from the edit, and passes
// through shownText for the user's language.
void ParameterPage::paint(const RowControls& controls) {
  controls.display->setText(shownText(m_values.row(controls.index).shown));
}

// The value in m_values is emptied first, so the repaint shows a blank display by the same path as
// any other update.
void ParameterPage::clearRow(const RowControls& controls) {
  m_values.clear(controls.index);
  paint(controls);
}

// Starts a new read in m_values, paints each value as it arrives, then takes the complete reply,
// applies the motor-ID rule with constants emptied and refreshes every derived row. A failed read
// stops after its message, so the motor-ID rule and the derived rows keep their earlier state.
void ParameterPage::readGroup() {
  // Each value is shown once, as it arrives (the character link reads them one by one).
  QPointer<ParameterPage> self(this);
  m_values.readStarted();
  const auto showRow = [self](std::size_t row, const link::DriveValue& value) {
    // Only rows for which take reports true are repainted as they arrive; a value for a closed
    // page is dropped.
    if (self && self->pageOpen() && self->m_values.take(row, value)) {
      self->paint(self->m_rows[row]);
    }
  };
  const std::optional<std::vector<link::DriveValue>> values =
      link::runAndWait(readGroupValues(m_group, m_drive, showRow));
  if (!self || !pageOpen()) {
    return;
  }
  if (!values) {
    // No valid reply: the rows not reached keep what they showed (blank on opening), and
    // the user learns why.
    m_dialogs.showMessage(this, shownText(groupReadFailureText(m_group)));
    return;
  }
  // takeRest gets the complete reply and returns the indices of the rows still to paint; each of
  // those is painted here.
  for (const std::size_t row : m_values.takeRest(*values)) {
    paint(m_rows[row]);
  }
  // emptyConstants is true after a read, so a motor without catalogue ID gets its constant rows
  // cleared for input; when motorCatalogued gives none, nothing changes.
  applyMotorIdRule(m_values.motorCatalogued(), true);
  for (const RowControls& controls : m_rows) {
    updateDerived(controls);
  }
}

// Clearing every row first means a row the new read never reaches shows blank rather than an old
// value.
void ParameterPage::btnReflashClick() {
  for (const RowControls& controls : m_rows) {
    clearRow(controls);
  }
  readGroup();
}

RowInput ParameterPage::inputOf(const RowControls& controls) const {
  RowInput input;
  if (controls.edit != nullptr) {
    input.text = controls.edit->text().toStdString();
  } else if (controls.combo != nullptr) {
    const QString text = controls.combo->currentText();
    input.text = text.toStdString();
    // A picked item counts only while the text still shows it; a typed text that is one
    // of the items counts as that item, any other typed text as no pick.
    const int current = controls.combo->currentIndex();
    // Example with items "A" and "B": index 1 with text "B" gives 1; "A" typed over it gives 0
    // through findText, since itemText(1) is "B"; "C" typed gives -1.
    input.index = current >= 0 && controls.combo->itemText(current) == text
                      ? current
                      : controls.combo->findText(text, Qt::MatchExactly);
  }
  return input;
}

// Initialisation rows take their own path; every other row goes through writeRow, which checks the
// servo where the row needs it, picks the candidate text, writes it and reads it back.
void ParameterPage::writeClick(RowControls& controls) {
  const models::ParameterRow& row = *controls.row;
  if (row.options.step == models::RowStep::Initialisation) {
    runInitialisation(controls);
    return;
  }
  QPointer<ParameterPage> self(this);
  const WriteResult result = link::runAndWait(writeRow(m_group, row, inputOf(controls), m_drive));
  // Only destruction of the page ends here; the messages for the outcomes that sent nothing are
  // still shown when the page has merely closed.
  if (!self) {
    return;
  }
  // Every outcome but Sent means nothing was written, so the display keeps its value.
  switch (result.outcome) {
    case WriteOutcome::ServoOn:
      m_dialogs.showMessage(this, shownText(models::kServoOnMessage));
      return;
    case WriteOutcome::ServoStateUnknown:
      m_dialogs.showMessage(this, shownText(models::kCommandFailedMessage));
      return;
    case WriteOutcome::WrongParameter:
      m_dialogs.showMessage(
          this, QString::fromStdString(refusalText(row, result.check, m_profile.pages.refusals)));
      return;
    case WriteOutcome::Sent:
      break;
  }
  if (!pageOpen()) {
    return;
  }
  // The display shows what the drive holds now, or nothing when that is not known.
  m_values.takeReadBack(controls.index, result.readBack);
  paint(controls);
  // writeReport gives none when the read-back matches the sent value, so a good write shows no
  // dialog; the self check after the message covers the page being destroyed while it is shown.
  if (const std::optional<std::string> report =
          writeReport(row, result, m_profile.pages.refusals)) {
    m_dialogs.showMessage(this, shownText(*report));
    if (!self) {
      return;
    }
  }
  // Only an acknowledged write to the motor-ID row re-applies the rule, judged from the sent text;
  // constants are not emptied here, so anything already typed in them stays.
  if (row.options.step == models::RowStep::MotorIdRule && result.acknowledged) {
    applyMotorIdRule(motorIsCatalogued(result.sentText), false);
  }
  updateDerived(controls);
}

// Checks that the servo is off, asks with No as the default, then writes each of the command's
// values in order through writeRowValue, which does a range check and a write with no read-back.
// It stops at the first refusal or unanswered write, and after the optional pause it re-reads the
// group. The button shows busyCaption meanwhile and gets commandCaption back on each exit where
// the page still exists.
void ParameterPage::runInitialisation(RowControls& controls) {
  const models::InitialisationCommand& command = m_profile.pages.initialisation;
  const models::ParameterRow& row = *controls.row;
  QPointer<ParameterPage> self(this);
  const link::BusResult<bool> servoOn = link::runAndWait(m_drive.checkServoOn());
  if (!self) {
    return;
  }
  // No answer to the servo check and a servo that is on both stop here, each with its own message;
  // nothing has been written yet.
  if (!servoOn || *servoOn) {
    m_dialogs.showMessage(
        this, shownText(servoOn ? models::kServoOnMessage : models::kCommandFailedMessage));
    return;
  }
  // Initialisation overwrites the drive's settings: Enter alone must not start it.
  if (!m_dialogs.confirm(this, shownText(command.question), ui::Dialogs::DefaultAnswer::No)) {
    return;
  }
  controls.button->setText(shownText(command.busyCaption));
  for (const std::string_view value : command.values) {
    const WriteResult written =
        link::runAndWait(writeRowValue(m_group, row, std::string(value), m_drive));
    if (!self) {
      return;
    }
    if (written.outcome == WriteOutcome::WrongParameter) {
      m_dialogs.showMessage(
          this, QString::fromStdString(refusalText(row, written.check, m_profile.pages.refusals)));
      controls.button->setText(shownText(row.options.commandCaption));
      return;
    }
    // The dereference holds: writeRowValue gives a Sent result without read-back, readBackMatches
    // is false for it, so writeReport always returns a text.
    if (!written.acknowledged) {
      m_dialogs.showMessage(
          this, QString::fromStdString(*writeReport(row, written, m_profile.pages.refusals)));
      if (self) {
        controls.button->setText(shownText(row.options.commandCaption));
      }
      return;
    }
  }
  // A pauseMs of zero or less skips the wait, and the group is re-read at once.
  if (command.pauseMs > 0) {
    link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(command.pauseMs)));
    if (!self) {
      return;
    }
  }
  readGroup();
  // The caption goes back only after readGroup has returned and the new values are painted.
  controls.button->setText(shownText(row.options.commandCaption));
}

// Only rows that m_values marks as motor constants change: catalogued true hides their display,
// input and button, false shows them again.
void ParameterPage::applyMotorIdRule(std::optional<bool> catalogued, bool emptyConstants) {
  if (!catalogued) {
    return;
  }
  for (const RowControls& controls : m_rows) {
    if (!m_values.isMotorConstant(controls.index)) {
      continue;
    }
    controls.display->setVisible(!*catalogued);
    if (controls.edit != nullptr) {
      controls.edit->setVisible(!*catalogued);
    }
    if (controls.combo != nullptr) {
      controls.combo->setVisible(!*catalogued);
    }
    if (controls.button != nullptr) {
      controls.button->setVisible(!*catalogued);
    }
    if (!*catalogued && emptyConstants) {
      clearRow(controls);
    }
  }
}

void ParameterPage::motorListChanged(int index) {
  // Index 0 of the motor list empties the motor-constant rows and disables refresh; any other
  // index enables refresh again.
  if (index == 0) {
    for (const RowControls& controls : m_rows) {
      if (m_values.isMotorConstant(controls.index)) {
        clearRow(controls);
      }
    }
    m_refresh->setEnabled(false);
  } else {
    m_refresh->setEnabled(true);
  }
}

void ParameterPage::updateDerived(const RowControls& controls) {
  if (controls.derivedDisplay == nullptr || !pageOpen()) {
    return;
  }
  // The derived label changes only when derivedText gives a text; otherwise it keeps what it
  // showed.
  if (const auto text = m_values.derivedText(controls.index)) {
    controls.derivedDisplay->setText(shownText(*text));
  }
}

void ParameterPage::writeRowText(const models::ParameterRow& row, const QString& text) {
  for (RowControls& controls : m_rows) {
    // Rows match by address, so `row` must be the very object in m_group; a matching row without a
    // line edit is passed over, so nothing is written unless some row matches and has an edit.
    if (controls.row == &row && controls.edit != nullptr) {
      controls.edit->setText(text);
      writeClick(controls);
      return;
    }
  }
}

void ParameterPage::openTeaching() {
  const models::PositionTeachingProfile& teaching = m_profile.testOperation.positionTeaching;
  // The selector's index picks the entry of teaching.targets; a target that findRow does not find
  // in this group does nothing.
  const int target = m_teachingSelector->currentIndex();
  if (target < 0) {
    m_dialogs.showMessage(this, shownText(teaching.noTargetMessage));
    return;
  }
  const models::ParameterRow* row =
      m_group.findRow(teaching.targets[static_cast<std::size_t>(target)]);
  if (row == nullptr) {
    return;
  }
  if (m_openTeaching) {
    m_openTeaching(*row);
  } else {
    m_dialogs.showMessage(this, QStringLiteral("The \"%1\" window is not available in this "
                                               "version yet.")
                                    .arg(shownText(teaching.caption)));
  }
}

}  // namespace tarvo::params
