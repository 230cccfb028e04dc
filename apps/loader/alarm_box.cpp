/*
 * Builds the alarm group box and runs its four commands: reset the present alarm, read the
 * history, reset the history, and show the remedy text. Each drive command follows the same order:
 * wait for the status reader to stop, send the command and wait for it, handle a failure with a
 * message and clearLink, then restart the status reader. The present-alarm label is filled both by
 * the status cycle through showPresentAlarm and by the reset's re-read. The history list is filled
 * by readHistoryIntoList only while m_historyRequested is set.
 */
#include "apps/loader/alarm_box.h"

#include <QCoroTimer>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>

#include "apps/loader/loader_session.h"
#include "runtime/link/pause.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_commands.h"
#include "ui/dialogs.h"
#include "ui/gradient_button.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::loader {
using ui::qtText;
using ui::shownText;
namespace {

constexpr int kHistoryRowSpacing = 2;  // between the rows of the history list, in pixels

// Every alarm button starts disabled; setButtonsEnabled turns them on once connected.
ui::GradientButton* alarmButton(std::string_view name, std::string_view caption, QWidget* parent) {
  auto* button = new ui::GradientButton(shownText(caption), parent);
  button->setObjectName(qtText(name));
  button->setEnabled(false);
  return button;
}

}  // namespace

AlarmBox::AlarmBox(LoaderSession& session, ui::Dialogs& dialogs, QWidget* parent)
    : QGroupBox(shownText(models::kAlarmBoxCaption), parent),
      m_session(session),
      m_alarms(session.profile().alarms),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("AlarmBox"));
  auto* layout = new QVBoxLayout(this);
  auto* present = new QGridLayout;
  present->addWidget(new QLabel(shownText(models::kPresentAlarmCode), this), 0, 0);
  present->addWidget(new QLabel(shownText(models::kPresentAlarmCaption), this), 0, 1);
  m_presentText = new QLabel(this);
  m_presentText->setObjectName(qtText(models::kPresentAlarmText));
  m_presentText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  m_presentText->setMinimumWidth(110);
  present->addWidget(m_presentText, 0, 2);
  present->addWidget(new QLabel(shownText(models::kResetCode), this), 1, 0);
  present->addWidget(new QLabel(shownText(models::kResetLabel), this), 1, 1);
  m_reset = alarmButton(models::kResetButton, m_alarms.resetButtonCaption, this);
  present->addWidget(m_reset, 1, 2);
  // The remedy button exists only when the profile gives it a caption; otherwise m_remedy stays
  // null, and setButtonsEnabled skips it.
  if (!m_alarms.remedyButtonCaption.empty()) {
    m_remedy = alarmButton(models::kRemedyButton, m_alarms.remedyButtonCaption, this);
    present->addWidget(m_remedy, 2, 2);
    connect(m_remedy, &QAbstractButton::clicked, this, &AlarmBox::btnALS_DetailClick);
  }
  layout->addLayout(present);

  auto* historyBox = new QGroupBox(shownText(models::kHistoryGroupCaption), this);
  auto* history = new QGridLayout(historyBox);
  m_history = new QListWidget(historyBox);
  m_history->setObjectName(qtText(models::kHistoryList));
  // All ten entries at once: no scrolling to find the oldest.
  m_history->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height is enough for every history row plus the frame on both sides. Example: ten rows, a
  // 14-pixel font and a 1-pixel frame give 10*16 + 2 + 2 = 164 pixels.
  m_history->setMinimumHeight(static_cast<int>(models::kAlarmHistoryLength) *
                                  (m_history->fontMetrics().height() + kHistoryRowSpacing) +
                              2 * m_history->frameWidth() + kHistoryRowSpacing);
  history->addWidget(m_history, 0, 0, 2, 1);
  m_showHistory = alarmButton(models::kHistoryButton, models::kHistoryButtonCaption, historyBox);
  m_resetHistory =
      alarmButton(models::kHistoryResetButton, m_alarms.historyResetButtonCaption, historyBox);
  history->addWidget(m_showHistory, 0, 1);
  history->addWidget(m_resetHistory, 1, 1);
  layout->addWidget(historyBox);

  connect(m_reset, &QAbstractButton::clicked, this, &AlarmBox::btnALS_02Click);
  connect(m_showHistory, &QAbstractButton::clicked, this, &AlarmBox::btnALS_03Click);
  connect(m_resetHistory, &QAbstractButton::clicked, this, &AlarmBox::btnALS_04Click);
}

void AlarmBox::showPresentAlarm(const std::string& text, std::optional<int> remedyIndex) {
  m_presentText->setText(shownText(text));
  // Without an index the earlier remedy index is kept, so the remedy button still shows the last
  // known cause.
  if (remedyIndex) {
    m_remedyIndex = *remedyIndex;
  }
}

void AlarmBox::clearDriveData() {
  m_presentText->clear();
  m_history->clear();
}

void AlarmBox::setButtonsEnabled(bool enabled) {
  for (ui::GradientButton* button : {m_reset, m_showHistory, m_resetHistory, m_remedy}) {
    if (button != nullptr) {
      button->setEnabled(enabled);
    }
  }
}

void AlarmBox::btnALS_02Click() {
  // The status reader is stopped first so the reset is the only command on the bus.
  link::runAndWait(m_session.stopStatus());
  const bool acknowledged = link::runAndWait(m_session.drive().resetAlarm()).ok();
  if (acknowledged) {
    m_presentText->setText(shownText(models::kResetDoneText));
    // The drive is given at least the profile's pause before its present alarm is read again; when
    // the read gives nothing, the reset-done text stays shown.
    link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(models::kResetPauseMs)));
    const auto alarm = link::runAndWait(status::readPresentAlarm(m_alarms, m_session.drive()));
    if (alarm) {
      showPresentAlarm(alarm->text, alarm->remedyIndex);
    }
  } else {
    m_dialogs.showMessage(window(), shownText(models::kCommandFailedMessage));
    m_session.clearLink();  // what is left of it must not spoil the next command
  }
  // The status reader is restarted whether the reset succeeded or failed.
  m_session.startStatus();
}

void AlarmBox::btnALS_03Click() {
  // The list is emptied and marked as waiting before the bus is taken, so readHistoryIntoList
  // fills it only for this request.
  m_history->clear();
  m_historyRequested = true;
  link::runAndWait(m_session.stopStatus());
  readHistoryIntoList();
  m_session.startStatus();
}

void AlarmBox::btnALS_04Click() {
  link::runAndWait(m_session.stopStatus());
  const bool acknowledged = link::runAndWait(m_session.drive().resetAlarmHistory()).ok();
  // Every model says when the drive did not take it (the history read after it would
  // show the old list without a word otherwise).
  if (!acknowledged) {
    m_dialogs.showMessage(window(), shownText(models::kCommandFailedMessage));
    m_session.clearLink();  // what is left of it must not spoil the next command
  }
  // The history is read again even after a refused reset, so the list shows what the drive now
  // holds.
  m_history->clear();
  m_historyRequested = true;
  if (m_alarms.historyResetPauseMs > 0) {
    link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(m_alarms.historyResetPauseMs)));
  }
  readHistoryIntoList();
  m_session.startStatus();
}

void AlarmBox::readHistoryIntoList() {
  const auto names = link::runAndWait(status::readAlarmHistory(m_alarms, m_session.drive()));
  if (names && m_historyRequested) {
    int number = 0;
    for (const std::string& name : *names) {
      // Entries are numbered from 1, in the order readAlarmHistory gives them. A failed read
      // leaves the list empty.
      m_history->addItem(QStringLiteral("%1. %2").arg(++number).arg(shownText(name)));
    }
  }
  // The flag is cleared whether or not the read worked, so a later read fills the list only after
  // another button sets it.
  m_historyRequested = false;
}

void AlarmBox::btnALS_DetailClick() {
  // An empty text for the stored index shows no dialog at all.
  const std::string_view message = status::remedyText(m_alarms, m_remedyIndex);
  if (!message.empty()) {
    // The messages keep their line breaks as carriage returns.
    m_dialogs.showMessage(window(),
                          shownText(message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  }
}

}  // namespace tarvo::loader
