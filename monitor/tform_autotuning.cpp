/*
 * Builds the auto tuning page from the profile: a left panel with the mode radio buttons and the
 * register rows, and a right grid of numbered steps with their buttons. Each register in
 * m_page.registers gets one slot in m_displays and one in m_edits, null where absent, so a
 * register's index finds its widgets. Register writes go through writeAndShow, which shows the
 * read-back in that register's display. The jog start and stop are register commands sent with
 * sendOrSay; m_autoJogRunning is set on an acknowledged start and cleared on an acknowledged stop.
 * While the advanced window is open this page stays disabled, and it is read again when that
 * window closes.
 */
#include "monitor/tform_autotuning.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "monitor/tform_chart1.h"
#include "monitor/tuning_reads.h"
#include "runtime/link/run_and_wait.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::monitor {
using ui::qtText;
using ui::shownText;
namespace {

// Caption colour style from the profile's red, green and blue parts.
QString colourStyle(const models::MonitorColour& colour) {
  return QStringLiteral("color: rgb(%1, %2, %3);")
      .arg(colour.red)
      .arg(colour.green)
      .arg(colour.blue);
}

}  // namespace

TForm_AutoTuning::TForm_AutoTuning(const models::ModelProfile& profile, link::DriveLink& drive,
                                   ui::Dialogs& dialogs, QWidget* parent)
    : TestPage(profile, drive, dialogs, parent),
      m_page(profile.monitor.tuning.autoTuning),
      m_tuning(profile.monitor.tuning) {
  setObjectName(qtText(m_page.windowClass));
  setWindowTitle(shownText(m_page.caption));
  auto* layout = new QHBoxLayout;
  // Register rows are built first, because buildSteps looks up displays in m_displays.
  layout->addWidget(buildRegisterRows());
  layout->addWidget(buildSteps());
  setLayout(layout);
}

QPushButton* TForm_AutoTuning::addButton(const models::MonitorControl& control, QWidget* parent) {
  auto* button = new QPushButton(shownText(control.caption), parent);
  button->setObjectName(qtText(control.name));
  return button;
}

// Step 1 and 2: the operation mode and the jog pattern rows; the hidden auto tuning
// switch row is built too (its display tells the step 3 and 9 read-backs).
QWidget* TForm_AutoTuning::buildRegisterRows() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout;

  auto* modeBox = new QGroupBox(QStringLiteral("1."), panel);
  auto* modeGrid = new QGridLayout;
  modeGrid->addWidget(new QLabel(shownText(m_page.travelLimitHeading), modeBox), 0, 1);
  for (std::size_t i = 0; i < m_page.modes.size(); ++i) {
    const models::TuningOperationMode& mode = m_page.modes[i];
    auto* radio = new QRadioButton(shownText(mode.button.caption), modeBox);
    radio->setObjectName(qtText(mode.button.name));
    const int line = static_cast<int>(i) + 1;
    modeGrid->addWidget(radio, line, 0);
    modeGrid->addWidget(new QLabel(shownText(mode.travelLimit), modeBox), line, 1);
    modeGrid->addWidget(new QLabel(shownText(mode.pattern), modeBox), line, 2);
    m_modes.push_back(radio);
  }
  modeBox->setLayout(modeGrid);
  column->addWidget(modeBox);

  auto* rowsBox = new QGroupBox(QStringLiteral("2."), panel);
  auto* grid = new QGridLayout;
  int line = 0;
  for (const models::AutoTuningRegister& entry : m_page.registers) {
    QLabel* display = nullptr;
    QLineEdit* edit = nullptr;
    if (!entry.display.empty()) {
      display = valueDisplay(entry.display, rowsBox);
    }
    if (!entry.edit.empty()) {
      edit = new QLineEdit(shownText(entry.editDefault), rowsBox);
      edit->setObjectName(qtText(entry.edit));
    }
    // Pushed for every register, laid out or not, so m_displays[i] and m_edits[i] stay aligned
    // with m_page.registers[i] for readAll, displayOf and the handlers.
    m_displays.push_back(display);
    m_edits.push_back(edit);
    // Only jog pattern and auto tuning switch rows are laid out here; buildSteps places the system
    // response and inertia ratio displays.
    if (entry.role != models::AutoTuningRole::JogPattern &&
        entry.role != models::AutoTuningRole::AutoTuningSwitch) {
      continue;  // shown with its step, or not at all
    }
    auto* label = new QLabel(shownText(entry.label), rowsBox);
    grid->addWidget(label, line, 0);
    grid->addWidget(edit, line, 1);
    grid->addWidget(display, line, 2);
    if (!entry.hint.empty()) {
      grid->addWidget(new QLabel(shownText(entry.hint), rowsBox), line, 3);
    }
    // A hidden row is laid out but not shown; its display still receives reads and read-backs.
    if (entry.hidden) {
      for (QWidget* widget : std::initializer_list<QWidget*>{label, edit, display}) {
        widget->setVisible(false);
      }
    }
    ++line;
  }
  QPushButton* write = addButton(m_page.jogParameterWrite, rowsBox);
  grid->addWidget(write, line, 1);
  rowsBox->setLayout(grid);
  column->addWidget(rowsBox);
  column->addStretch();
  panel->setLayout(column);
  connect(write, &QPushButton::clicked, this, &TForm_AutoTuning::btnJogParaSetClick);
  return panel;
}

QWidget* TForm_AutoTuning::buildSteps() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout;
  int line = 0;
  // stepLabel fills column 0 of the current line; each step advances `line` itself after its last
  // widget.
  const auto stepLabel = [panel, grid, &line](const QString& text) {
    grid->addWidget(new QLabel(text, panel), line, 0);
  };
  // Display of the first register with `role`, or null; it reads m_displays, so it needs
  // buildRegisterRows to have run.
  const auto displayOf = [this](models::AutoTuningRole role) -> QLabel* {
    for (std::size_t i = 0; i < m_page.registers.size(); ++i) {
      if (m_page.registers[i].role == role) {
        return m_displays[i];
      }
    }
    return nullptr;
  };

  stepLabel(QStringLiteral("3. Auto Tuning"));
  m_tuningOn = addButton(m_page.autoTuningOn, panel);
  grid->addWidget(m_tuningOn, line++, 1);

  stepLabel(QStringLiteral("4. Auto JOG"));
  m_autoJogStart = addButton(m_page.autoJogStart, panel);
  grid->addWidget(m_autoJogStart, line++, 1);

  const models::AutoTuningRegister* response = registerOf(models::AutoTuningRole::SystemResponse);
  // Step 5 takes its label from the system response register, empty when the profile has none.
  stepLabel(response != nullptr ? shownText(response->label) : QString());
  grid->addWidget(displayOf(models::AutoTuningRole::SystemResponse), line, 1);
  QPushButton* up = addButton(m_page.responseUp, panel);
  QPushButton* down = addButton(m_page.responseDown, panel);
  grid->addWidget(up, line, 2);
  grid->addWidget(down, line++, 3);

  stepLabel(QStringLiteral("6."));
  QPushButton* advanced = addButton(m_page.openAdvanced, panel);
  grid->addWidget(advanced, line++, 1);

  stepLabel(QStringLiteral("7."));
  QPushButton* stop = addButton(m_page.autoJogStop, panel);
  grid->addWidget(stop, line, 1);
  QPushButton* emergency = addButton(m_page.emergencyStop, panel);
  emergency->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold;"));
  grid->addWidget(emergency, line++, 2);
  // The two emergency stop notes sit under the emergency button, in column 2.
  grid->addWidget(new QLabel(shownText(m_page.emergencyStopNotes[0]) + QLatin1Char('\n') +
                                 shownText(m_page.emergencyStopNotes[1]),
                             panel),
                  line++, 2);

  const models::AutoTuningRegister* inertia = registerOf(models::AutoTuningRole::InertiaRatio);
  stepLabel(inertia != nullptr ? shownText(inertia->label) : QString());
  grid->addWidget(displayOf(models::AutoTuningRole::InertiaRatio), line++, 1);

  stepLabel(QStringLiteral("9. Auto Tuning"));
  QPushButton* tuningOff = addButton(m_page.autoTuningOff, panel);
  grid->addWidget(tuningOff, line++, 1);
  // Closing notes span all four columns and start in the disabled colour; switchAutoTuning(false)
  // repaints them in the done colour.
  for (const std::string_view note : m_page.closingNotes) {
    auto* label = new QLabel(shownText(note), panel);
    label->setWordWrap(true);
    label->setStyleSheet(colourStyle(m_tuning.disabledCaption));
    grid->addWidget(label, line++, 0, 1, 4);
    m_closingNotes.push_back(label);
  }
  m_close = new QPushButton(shownText(m_page.closeCaption), panel);
  m_close->setObjectName(QStringLiteral("btnClose"));
  grid->addWidget(m_close, line, 3);
  panel->setLayout(grid);

  // Steps 3 and 9 share switchAutoTuning, and stop and emergency stop share btnAutoJog_OffClick,
  // so both stop buttons send the same command.
  connect(m_tuningOn, &QPushButton::clicked, this, [this] { switchAutoTuning(true); });
  connect(tuningOff, &QPushButton::clicked, this, [this] { switchAutoTuning(false); });
  connect(m_autoJogStart, &QPushButton::clicked, this, &TForm_AutoTuning::btnAutoJog_ONClick);
  connect(up, &QPushButton::clicked, this, [this] { stepResponse(+1); });
  connect(down, &QPushButton::clicked, this, [this] { stepResponse(-1); });
  connect(advanced, &QPushButton::clicked, this, &TForm_AutoTuning::btn_ChartClick);
  connect(stop, &QPushButton::clicked, this, &TForm_AutoTuning::btnAutoJog_OffClick);
  connect(emergency, &QPushButton::clicked, this, &TForm_AutoTuning::btnAutoJog_OffClick);
  // Closing through close() runs closeEvent, so the advanced window check and the running jog
  // question apply.
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  return panel;
}

const models::AutoTuningRegister* TForm_AutoTuning::registerOf(models::AutoTuningRole role) const {
  for (const models::AutoTuningRegister& entry : m_page.registers) {
    if (entry.role == role) {
      // Pointer into m_page.registers; callers get the index by subtracting data().
      return &entry;
    }
  }
  return nullptr;
}

void TForm_AutoTuning::paintCaption(QPushButton* button, const models::MonitorColour& colour) {
  button->setStyleSheet(colourStyle(colour));
}

// Three block reads; each block's values are shown as it is answered.
void TForm_AutoTuning::readAll() {
  std::vector<ShownRegister> shown;
  for (std::size_t i = 0; i < m_page.registers.size(); ++i) {
    // One entry per register, with its descriptor and its display, null where it has none.
    shown.push_back({m_page.registers[i].descriptor, m_displays[i]});
  }
  QPointer<TForm_AutoTuning> self(this);
  setBusy(true);
  link::runAndWait(readBlocksInto(
      m_drive, std::vector<models::MonitorBlockRead>(m_page.reads.begin(), m_page.reads.end()),
      std::move(shown)));
  // The page can be destroyed while the reads run, so busy is cleared only when self still points
  // to it.
  if (self) {
    setBusy(false);
  }
}

// Step 2: the filled pattern edits in table order; the first refused value ends it, the
// values before it stay written.
void TForm_AutoTuning::btnJogParaSetClick() {
  QPointer<TForm_AutoTuning> self(this);
  for (std::size_t i = 0; i < m_page.registers.size(); ++i) {
    const models::AutoTuningRegister& entry = m_page.registers[i];
    // Only jog pattern rows with an edit holding non-blank text are written; blank edits are
    // skipped, not written as empty.
    if (entry.role != models::AutoTuningRole::JogPattern || m_edits[i] == nullptr ||
        m_edits[i]->text().trimmed().isEmpty()) {
      continue;
    }
    const auto result = writeAndShow(models::ParameterTarget{.descriptor = entry.descriptor},
                                     entry.parameter, m_edits[i]->text(), m_displays[i]);
    // Stops when the page is gone, when there is no result, or on WrongParameter; any other
    // outcome goes on to the next row.
    if (!self || !result || result->outcome == params::WriteOutcome::WrongParameter) {
      return;
    }
  }
}

// Steps 3 and 9: the auto tuning switch written and read back; the page changes only
// when the drive reads back what was written.
void TForm_AutoTuning::switchAutoTuning(bool on) {
  const models::AutoTuningRegister* entry = registerOf(models::AutoTuningRole::AutoTuningSwitch);
  if (entry == nullptr) {
    return;
  }
  // The entry's index in the register table finds its display.
  const auto index = static_cast<std::size_t>(entry - m_page.registers.data());
  const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
  const auto result = writeAndShow(models::ParameterTarget{.descriptor = entry->descriptor},
                                   entry->parameter, value, m_displays[index]);
  // The read-back must match "1" or "0" as text; with no result or any other text the buttons stay
  // as they are.
  if (!result || result->readBack != value.toStdString()) {
    return;
  }
  if (on) {
    // While tuning is on, the on button is disabled and greyed; switching off enables it again and
    // marks the closing notes done.
    m_tuningOn->setEnabled(false);
    paintCaption(m_tuningOn, m_tuning.disabledCaption);
  } else {
    m_tuningOn->setEnabled(true);
    paintCaption(m_tuningOn, m_tuning.normalCaption);
    for (QLabel* note : m_closingNotes) {
      note->setStyleSheet(colourStyle(m_tuning.doneNote));
    }
  }
}

// Step 4: the automatic jog in the chosen mode.
void TForm_AutoTuning::btnAutoJog_ONClick() {
  std::optional<std::size_t> chosen;
  // The last checked radio wins; radio buttons sharing a parent are auto-exclusive in Qt, so at
  // most one is checked.
  for (std::size_t i = 0; i < m_modes.size(); ++i) {
    if (m_modes[i]->isChecked()) {
      chosen = i;
    }
  }
  if (!chosen) {
    showMessage(shownText(m_page.noModeMessage));
    return;
  }
  // Writes the chosen mode's auto jog value to the auto jog mode register.
  const models::TestCommand start = models::registerCommand(
      link::kWriteRegister, m_page.autoJogMode.registerAddress, m_page.modes[*chosen].autoJogMode);
  QPointer<TForm_AutoTuning> self(this);
  // Nothing changes unless the command is acknowledged and the page is still there.
  if (!sendOrSay(start) || !self) {
    return;
  }
  m_autoJogRunning = true;
  // Close and mode choice are locked while the jog runs; closeEvent also asks first while
  // m_autoJogRunning is set.
  m_close->setEnabled(false);
  paintCaption(m_close, m_tuning.disabledCaption);
  for (QRadioButton* mode : m_modes) {
    mode->setEnabled(false);
  }
  if (*chosen == 0) {
    // Mode 1 runs by time: nothing to start again until it is stopped.
    m_autoJogStart->setEnabled(false);
    paintCaption(m_autoJogStart, m_tuning.disabledCaption);
  }
}

// Step 5: the system response one up or down, written and read back; outside its range
// nothing is sent and the display keeps its value.
void TForm_AutoTuning::stepResponse(int delta) {
  const models::AutoTuningRegister* entry = registerOf(models::AutoTuningRole::SystemResponse);
  if (entry == nullptr) {
    return;
  }
  const auto index = static_cast<std::size_t>(entry - m_page.registers.data());
  QLabel* display = m_displays[index];
  // The step starts from the text the display shows, so it follows the last value read or written.
  const QString stepped = steppedText(display->text(), delta);
  writeAndShow(models::ParameterTarget{.descriptor = entry->descriptor}, entry->parameter, stepped,
               display);
}

void TForm_AutoTuning::btn_ChartClick() {
  // A second click while the window is open does nothing; the QPointer turns null once that window
  // is destroyed, and a later click makes a new one.
  if (m_advanced) {
    return;
  }
  // Made without a parent, as its own window; the destroyed connection below ties its lifetime to
  // this page.
  m_advanced = new TForm_Chart1(m_profile, m_drive, m_dialogs);
  // On close the page is enabled again and read so that its displays show the drive's current
  // values.
  connect(m_advanced, &pages::LinkPage::closed, this, [this] {
    setEnabled(true);
    readAll();
  });
  // It goes with this page, however this page goes.
  connect(this, &QObject::destroyed, m_advanced.data(), &QObject::deleteLater);
  // Disabling the page keeps its buttons from using the link while the advanced window is open.
  setEnabled(false);
  m_advanced->show();
}

// Step 7 and the emergency stop: the automatic jog off; the page is read again either
// way, so that the inertia estimate is the drive's latest.
void TForm_AutoTuning::btnAutoJog_OffClick() {
  const models::TestCommand stop = models::registerCommand(
      link::kWriteRegister, m_page.autoJogMode.registerAddress, m_page.autoJogOff);
  QPointer<TForm_AutoTuning> self(this);
  const bool acknowledged = sendOrSay(stop);
  if (!self) {
    return;
  }
  // An unacknowledged stop leaves the running state set, so closing still asks first and the
  // controls stay locked.
  if (acknowledged) {
    m_autoJogRunning = false;
    m_close->setEnabled(true);
    paintCaption(m_close, m_tuning.normalCaption);
    m_autoJogStart->setEnabled(true);
    paintCaption(m_autoJogStart, m_tuning.normalCaption);
    for (QRadioButton* mode : m_modes) {
      mode->setEnabled(true);
    }
  }
  // Read even when the stop was not acknowledged.
  readAll();
}

void TForm_AutoTuning::endBusWork() {
  if (m_advanced) {
    // Passed on to the advanced window, which has the link while it is open.
    m_advanced->endBusWork();
  }
}

void TForm_AutoTuning::closeEvent(QCloseEvent* event) {
  if (m_advanced) {
    event->ignore();  // the advanced settings window has the link; it closes first
    return;
  }
  // Closing sends nothing: a running automatic jog runs on, so ask first.
  const QString question =
      m_autoJogRunning ? shownText(m_profile.testOperation.autoJog.closeWhileRunningQuestion)
                       : QString();
  if (acceptClose(event, question)) {
    // The base close runs only when acceptClose lets the close go ahead.
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::monitor
