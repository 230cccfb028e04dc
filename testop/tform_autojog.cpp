#include "testop/tform_autojog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "params/parameter_reads.h"
#include "runtime/link/run_and_wait.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {
using ui::qtText;
using ui::shownText;
namespace {

// The edit of a row has no name of its own in the page: it takes its display's, with
// "Edit" for "SText" ("STextAutojog_02" -> "EditAutojog_02").
QString editName(std::string_view displayName) {
  QString name = shownText(displayName);
  if (name.startsWith(QLatin1String("SText"))) {
    name.replace(0, 5, QStringLiteral("Edit"));
  }
  return name;
}

}  // namespace

TForm_AUTOJOG::TForm_AUTOJOG(const models::ModelProfile& profile, link::DriveLink& drive,
                             ui::Dialogs& dialogs, QWidget* parent)
    : TestPage(profile, drive, dialogs, parent), m_autoJog(profile.testOperation.autoJog) {
  setObjectName(qtText(models::autojogpage::kFormName));
  setWindowTitle(shownText(models::autojogpage::kCaption));

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < m_autoJog.rows.size(); ++i) {
    const models::TestRowText& text = m_autoJog.rows[i].text;
    const int line = static_cast<int>(i);
    grid->addWidget(new QLabel(shownText(text.code), this), line, 0);
    auto* name = new QLabel(shownText(text.name), this);
    if (!text.hint.empty()) {
      name->setToolTip(shownText(text.hint));
    }
    grid->addWidget(name, line, 1);
    QLabel* display = valueDisplay(text.display, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(editName(text.display));
    auto* write = new QPushButton(shownText(models::kWriteCaption), this);
    write->setObjectName(qtText(text.button));
    grid->addWidget(display, line, 2);
    grid->addWidget(edit, line, 3);
    grid->addWidget(write, line, 4);
    m_displays.push_back(display);
    m_edits.push_back(edit);
    connect(write, &QPushButton::clicked, this, [this, i] { writeRow(i); });
  }
  layout->addLayout(grid);

  auto* switches = new QHBoxLayout;
  for (std::size_t i = 0; i < m_autoJog.switches.size(); ++i) {
    const models::ControlText& control = m_autoJog.switches[i].control;
    auto* button = new QPushButton(shownText(control.caption), this);
    button->setObjectName(qtText(control.name));
    switches->addWidget(button);
    m_switchButtons.push_back(button);
    connect(button, &QPushButton::clicked, this, [this, i] { switchClicked(i); });
  }
  layout->addLayout(switches);

  auto* bottom = new QHBoxLayout;
  auto* refresh = new QPushButton(shownText(models::kRefreshButton.caption), this);
  refresh->setObjectName(qtText(models::kRefreshButton.name));
  m_closeButton = new QPushButton(shownText(m_autoJog.closeCaption), this);
  m_closeButton->setObjectName(QStringLiteral("btnClose"));
  bottom->addStretch();
  bottom->addWidget(refresh);
  bottom->addWidget(m_closeButton);
  layout->addLayout(bottom);

  connect(refresh, &QPushButton::clicked, this, [this] {
    for (QLabel* display : m_displays) {
      display->clear();
    }
    readRows();
  });
  connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

// One read of the whole table: the mode register first where the model has one (read,
// never shown), then the rows. Each row shows its value as it arrives; a row without a
// valid reply stays empty rather than showing a value of another moment.
void TForm_AUTOJOG::readRows() {
  std::vector<models::ParameterTarget> targets;
  const std::size_t firstRow = m_autoJog.modeDescriptor ? 1 : 0;
  if (m_autoJog.modeDescriptor) {
    targets.push_back(models::ParameterTarget{.descriptor = *m_autoJog.modeDescriptor});
  }
  for (const models::TestParameterRow& row : m_autoJog.rows) {
    targets.push_back(models::targetOf(row));
  }
  QPointer<TForm_AUTOJOG> self(this);
  setBusy(true);
  link::runAndWait(params::readTargetTexts(
      std::move(targets), m_drive, [self, firstRow](std::size_t index, const std::string& text) {
        if (self && self->pageOpen() && index >= firstRow &&
            index - firstRow < self->m_displays.size()) {
          self->m_displays[index - firstRow]->setText(ui::shownText(text));
        }
      }));
  if (self) {
    setBusy(false);
  }
}

// The row's parameter written without the servo-on interlock, then read back.
void TForm_AUTOJOG::writeRow(std::size_t row) {
  const models::TestParameterRow& parameter = m_autoJog.rows[row];
  writeAndShow(models::targetOf(parameter), parameter.text.code, m_edits[row]->text(),
               m_displays[row]);
}

void TForm_AUTOJOG::switchClicked(std::size_t index) {
  const models::AutoJogSwitch& pressed = m_autoJog.switches[index];
  QPointer<TForm_AUTOJOG> self(this);
  if (!sendOrSay(pressed.command) || !self) {
    return;  // unanswered: every button stays as it was
  }
  m_running = pressed.switchesOn;
  lockFor(index, pressed.switchesOn);
}

void TForm_AUTOJOG::lockFor(std::size_t pressed, bool running) {
  switch (m_autoJog.lockWhileRunning) {
    case models::AutoJogLock::None:
      break;
    case models::AutoJogLock::OtherModeButtons:
      // A mode locks the other mode; the switch-off frees both and the close button.
      for (std::size_t i = 0; i < m_switchButtons.size(); ++i) {
        if (m_autoJog.switches[i].switchesOn && i != pressed) {
          m_switchButtons[i]->setEnabled(!running);
        }
      }
      if (!running) {
        m_closeButton->setEnabled(true);
      }
      break;
    case models::AutoJogLock::CloseButton:
      m_closeButton->setEnabled(!running);
      break;
  }
}

void TForm_AUTOJOG::closeEvent(QCloseEvent* event) {
  // Closing sends no switch-off: the programme runs on, so ask first.
  const QString question = m_running ? shownText(m_autoJog.closeWhileRunningQuestion) : QString();
  if (acceptClose(event, question)) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::testop
