#include "testop/tform_jogc.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string_view>

#include "testop/live_value_reader.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {
namespace {

constexpr std::string_view kRunsUntilStopTip =
    "누르면 ■ 을 누를 때까지 계속 회전합니다 (창을 닫아도 먼저 정지합니다)";
constexpr std::string_view kStopTip = "축을 정지합니다";

}  // namespace
using ui::qtText;
using ui::shownText;
namespace {

QPushButton* commandButton(const models::TeachingCommand& command, const QString& symbol,
                           QWidget* parent) {
  const QString caption =
      command.control.caption.empty() ? symbol : shownText(command.control.caption);
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(qtText(command.control.name));
  return button;
}

// The position read live: one status register, shown with its decimals.
models::ParameterTarget positionTarget(const models::PositionTeachingProfile& teaching) {
  return {.descriptor = link::makeDescriptor(teaching.positionRegister, link::ValueKind::Float,
                                             -99999999.0F, 99999999.0F, teaching.positionDecimals)};
}

}  // namespace

TForm_JOGC::TForm_JOGC(const models::ModelProfile& profile, link::DriveLink& drive,
                       ui::Dialogs& dialogs, std::function<void(const QString&)> storePosition,
                       QWidget* parent)
    : LiveValuePage(profile, drive, dialogs, positionTarget(profile.testOperation.positionTeaching),
                    parent),
      m_teaching(profile.testOperation.positionTeaching),
      m_storePosition(std::move(storePosition)) {
  setObjectName(qtText(m_teaching.formName));
  setWindowTitle(shownText(m_teaching.caption));

  auto* layout = new QVBoxLayout(this);
  auto* positionRow = new QHBoxLayout;
  positionRow->addWidget(new QLabel(shownText(m_teaching.positionLabel), this));
  m_position = valueDisplay(m_teaching.positionDisplay, this);
  m_position->setText(shownText(m_teaching.positionInitialText));
  positionRow->addWidget(m_position);
  layout->addLayout(positionRow);

  auto* modeBox = new QGroupBox(this);
  auto* modeRow = new QHBoxLayout;
  modeBox->setLayout(modeRow);
  m_modeGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < m_teaching.modes.size(); ++i) {
    auto* radio = new QRadioButton(shownText(m_teaching.modes[i].control.caption), modeBox);
    radio->setObjectName(qtText(m_teaching.modes[i].control.name));
    m_modeGroup->addButton(radio);
    modeRow->addWidget(radio);
    m_modes.push_back(radio);
    // clicked, not toggled: the page sets the check itself, and reverts it on failure.
    connect(radio, &QRadioButton::clicked, this, [this, i] { modeClicked(i); });
  }
  layout->addWidget(modeBox);

  auto* moveRow = new QHBoxLayout;
  m_left = commandButton(m_teaching.counterClockwise, QStringLiteral("◀"), this);
  m_stop = commandButton(m_teaching.stop, QStringLiteral("■"), this);
  m_right = commandButton(m_teaching.clockwise, QStringLiteral("▶"), this);
  // A press starts the axis and it keeps running until ■ (or the window goes): say so.
  m_left->setToolTip(ui::shownText(kRunsUntilStopTip));
  m_right->setToolTip(ui::shownText(kRunsUntilStopTip));
  m_stop->setToolTip(ui::shownText(kStopTip));
  for (QPushButton* button : {m_left, m_stop, m_right}) {
    moveRow->addWidget(button);
    button->setVisible(false);  // shown once a mode is acknowledged
  }
  layout->addLayout(moveRow);

  m_status = new QLabel(shownText(m_teaching.statusInitialText), this);
  m_status->setObjectName(qtText(m_teaching.statusDisplay));
  layout->addWidget(m_status);

  auto* bottom = new QHBoxLayout;
  m_save = new QPushButton(shownText(m_teaching.saveButton.caption), this);
  m_save->setObjectName(qtText(m_teaching.saveButton.name));
  m_exit = commandButton(m_teaching.exit, QString(), this);
  bottom->addStretch();
  bottom->addWidget(m_save);
  bottom->addWidget(m_exit);
  layout->addLayout(bottom);

  connect(&reader(), &LiveValueReader::textsRead, this, [this](const QStringList& texts) {
    m_lastPosition = texts.front();
    m_position->setText(texts.front());
  });
  connect(m_left, &QPushButton::clicked, this,
          [this] { moveClicked(m_left, m_right, m_teaching.counterClockwise); });
  connect(m_right, &QPushButton::clicked, this,
          [this] { moveClicked(m_right, m_left, m_teaching.clockwise); });
  connect(m_stop, &QPushButton::clicked, this, &TForm_JOGC::stopClicked);
  connect(m_save, &QPushButton::clicked, this, [this] { leave(true); });
  connect(m_exit, &QPushButton::clicked, this, [this] { leave(false); });
}

bool TForm_JOGC::run(const models::TeachingCommand& command, bool restartReader) {
  QPointer<TForm_JOGC> self(this);
  stopReader();
  if (!self) {
    return false;
  }
  const bool acknowledged = send(command.command);
  if (!self) {
    return false;
  }
  m_status->setText(shownText(acknowledged ? command.successText : command.failureText));
  if (restartReader) {
    startReader();
  }
  return acknowledged;
}

void TForm_JOGC::modeClicked(std::size_t mode) {
  // The check the user just made stands only if the drive takes the mode.
  QRadioButton* before = nullptr;
  for (std::size_t i = 0; i < m_modes.size(); ++i) {
    if (i != mode && m_modes[i]->property("acknowledged").toBool()) {
      before = m_modes[i];
    }
  }
  if (!run(m_teaching.modes[mode])) {
    if (before != nullptr) {
      before->setChecked(true);
    } else {
      m_modeGroup->setExclusive(false);
      m_modes[mode]->setChecked(false);
      m_modeGroup->setExclusive(true);
    }
    return;
  }
  for (std::size_t i = 0; i < m_modes.size(); ++i) {
    m_modes[i]->setProperty("acknowledged", i == mode);
  }
  for (QPushButton* button : {m_left, m_stop, m_right}) {
    button->setVisible(true);
    button->setEnabled(true);
  }
}

void TForm_JOGC::moveClicked(QAbstractButton* pressed, QAbstractButton* opposite,
                             const models::TeachingCommand& command) {
  const bool saveWas = m_save->isEnabled();
  const bool exitWas = m_exit->isEnabled();
  pressed->setEnabled(false);
  m_save->setEnabled(false);
  m_exit->setEnabled(false);
  QPointer<TForm_JOGC> self(this);
  const bool acknowledged = run(command);
  if (!self) {
    return;
  }
  if (acknowledged) {
    m_moving = true;
    opposite->setEnabled(true);
    return;
  }
  // Not acknowledged: the window is as it was.
  pressed->setEnabled(true);
  m_save->setEnabled(saveWas);
  m_exit->setEnabled(exitWas);
}

void TForm_JOGC::stopClicked() {
  QPointer<TForm_JOGC> self(this);
  const bool acknowledged = run(m_teaching.stop);
  if (!self || !acknowledged) {
    return;  // the axis may still move: SAVE and EXIT stay as they were
  }
  m_moving = false;
  m_save->setEnabled(true);
  m_exit->setEnabled(true);
  m_left->setEnabled(true);
  m_right->setEnabled(true);
}

// SAVE (store) and EXIT: the exit frame; acknowledged, SAVE writes the position shown
// into the target parameter and the window closes. Unacknowledged, the window stays
// open without a position reading.
void TForm_JOGC::leave(bool store) {
  if (store && !m_lastPosition) {
    // The display still holds its preset text, not a position of the drive.
    m_status->setText(QStringLiteral("No position read yet"));
    return;
  }
  QPointer<TForm_JOGC> self(this);
  if (!run(m_teaching.exit, false) || !self) {
    return;
  }
  const QString position = m_lastPosition.value_or(QString());
  const std::function<void(const QString&)> storePosition = m_storePosition;
  m_leaving = true;
  close();
  // After the window has given the page back; nothing of the window is used any more.
  if (store && storePosition) {
    storePosition(position);
  }
}

void TForm_JOGC::closeWithPage() {
  QPointer<TForm_JOGC> self(this);
  stopReader();
  if (self && m_moving) {
    // The page (or the connection) goes and the window with it: the axis is stopped
    // first, whatever becomes of the answer.
    send(m_teaching.stop.command);
  }
  if (self) {
    markClosing();
    deleteLater();
  }
}

bool TForm_JOGC::stopBeforeClosing() {
  QPointer<TForm_JOGC> self(this);
  const bool acknowledged = run(m_teaching.stop, false);
  if (!self) {
    return false;
  }
  if (acknowledged) {
    m_moving = false;
    return true;
  }
  // The stop was not acknowledged: the window stays, with its ■, until the axis stops.
  startReader();
  return false;
}

void TForm_JOGC::closeEvent(QCloseEvent* event) {
  if (busy()) {
    event->ignore();
    return;
  }
  QPointer<TForm_JOGC> self(this);
  if (m_moving && !m_leaving) {
    // However the window is closed while ▶ or ◀ runs, the stop frame goes out first and
    // the window goes only once the drive has acknowledged it.
    if (!m_dialogs.confirm(this, shownText(m_teaching.closeWhileMovingQuestion),
                           ui::Dialogs::DefaultAnswer::No)) {
      event->ignore();
      return;
    }
    if (!self) {
      return;
    }
    if (!stopBeforeClosing()) {
      if (self) {
        event->ignore();
      }
      return;
    }
  }
  stopReader();
  if (!self || !acceptClose(event, QString())) {
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace tarvo::testop
