/*
 * Builds the status panel from a status profile and updates it from the status reader's output.
 * Construction lays out the value grid, the servo lamps and the terminal lamps, and registers each
 * widget that can change in a map keyed by its object name. showText and showCycle look widgets up
 * by the control names they receive, and skip any name with no widget. clear blanks every value
 * and lamp except the power lamp, which only setPowerLamp changes.
 */
#include "apps/loader/status_display.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/lamp.h"
#include "ui/language.h"
#include "ui/text.h"
#include "ui/value_display.h"

namespace tarvo::loader {
using ui::qtText;
using ui::shownText;
namespace {

constexpr int kValueTextWidth = 110;

void setLamp(ui::Lamp* lamp, status::LampUpdate update) {
  // Unchanged leaves the lamp as it is, and a null lamp is skipped.
  if (lamp != nullptr && update != status::LampUpdate::Unchanged) {
    lamp->setOn(update == status::LampUpdate::On);
  }
}

}  // namespace

StatusDisplay::StatusDisplay(const models::StatusProfile& profile, QWidget* parent)
    : QWidget(parent), m_profile(profile) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildValues());
  auto* right = new QVBoxLayout;
  right->addWidget(buildServoBox());
  right->addWidget(buildTerminalBox());
  right->addStretch();
  layout->addLayout(right);
}

QGroupBox* StatusDisplay::buildValues() {
  auto* box = new QGroupBox(QStringLiteral("Status"), this);
  box->setObjectName(QStringLiteral("StatusValues"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (const models::StatusItem& item : m_profile.items) {
    // Hidden items get no row, so the rows stay contiguous and m_valueTexts holds only shown
    // items.
    if (!item.shown()) {
      continue;
    }
    grid->addWidget(new QLabel(shownText(item.caption), box), row, 0);
    grid->addWidget(new QLabel(shownText(item.name), box), row, 1);
    QLabel* text = ui::valueDisplay(qtText(item.valueControl), kValueTextWidth, box);
    grid->addWidget(text, row, 2);
    // The label is keyed by its own object name. showText finds it only if that name matches the
    // control name the text carries.
    m_valueTexts.insert(text->objectName(), text);
    ++row;
  }
  grid->setRowStretch(row, 1);
  return box;
}

QGroupBox* StatusDisplay::buildServoBox() {
  auto* box = new QGroupBox(shownText(models::kServoStatusBoxCaption), this);
  auto* layout = new QHBoxLayout(box);
  const auto addLamp = [box, layout](const models::StatusBoxLamp& entry, ui::Lamp* lamp) {
    lamp->setObjectName(qtText(entry.control));
    layout->addWidget(lamp);
    layout->addWidget(new QLabel(shownText(entry.label), box));
    layout->addSpacing(12);
    return lamp;
  };
  m_powerLamp = addLamp(models::kPowerLamp, new ui::Lamp(box));
  m_servoOnLamp = addLamp(models::kServoOnLamp, new ui::Lamp(box));
  // Only the alarm lamp is built with explicit on and off colours.
  m_alarmLamp = addLamp(models::kAlarmLamp,
                        new ui::Lamp(ui::Lamp::kAlarmColor, ui::Lamp::kDefaultOffColor, box));
  layout->addStretch();
  return box;
}

QGroupBox* StatusDisplay::buildTerminalBox() {
  auto* box = new QGroupBox(shownText(m_profile.ioBoxCaption), this);
  box->setObjectName(QStringLiteral("TerminalBox"));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(1);
  grid->addWidget(new QLabel(QStringLiteral("Input"), box), 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Output"), box), 0, 3, 1, 2);
  // Column 2 stays empty as a 16-pixel gap between the input columns (0, 1) and the output columns
  // (3, 4).
  grid->setColumnMinimumWidth(2, 16);
  addLamps(grid, 0, m_profile.inputLamps);
  addLamps(grid, 3, m_profile.outputLamps);
  return box;
}

void StatusDisplay::addLamps(QGridLayout* grid, int column,
                             std::span<const models::TerminalLamp> lamps) {
  QWidget* box = grid->parentWidget();
  // Row 0 holds the Input and Output headings, so the lamps start at row 1.
  int row = 1;
  for (const models::TerminalLamp& entry : lamps) {
    auto* lamp = new ui::Lamp(box);
    lamp->setObjectName(qtText(entry.control));
    m_lamps.insert(lamp->objectName(), lamp);
    auto* label = new QLabel(shownText(entry.label), box);
    // Only a label with a label control can be renamed later. The others stay fixed text and are
    // not registered.
    if (!entry.labelControl.empty()) {
      label->setObjectName(qtText(entry.labelControl));
      m_labels.insert(label->objectName(), label);
    }
    grid->addWidget(lamp, row, column);
    grid->addWidget(label, row, column + 1);
    ++row;
  }
}

void StatusDisplay::showText(const status::StatusText& text) {
  // value() gives null for an unknown name, so texts for items that are not shown are ignored.
  if (QLabel* label = m_valueTexts.value(shownText(text.control))) {
    label->setText(shownText(text.text));
  }
}

void StatusDisplay::showCycle(const status::StatusCycle& cycle) {
  for (const status::StatusText& text : cycle.texts) {
    showText(text);
  }
  for (const auto* states : {&cycle.inputLamps, &cycle.outputLamps}) {
    for (const status::LampState& state : *states) {
      if (ui::Lamp* lamp = m_lamps.value(shownText(state.control))) {
        lamp->setOn(state.on);
      }
    }
  }
  // A cycle without labels leaves the current label texts in place.
  if (cycle.labels) {
    for (const auto* labels : {&cycle.labels->inputs, &cycle.labels->outputs}) {
      for (const status::TerminalLabel& renamed : *labels) {
        if (QLabel* label = m_labels.value(shownText(renamed.control))) {
          label->setText(shownText(renamed.text));
        }
      }
    }
  }
  // Alarm and servo-on take a three-way update, while terminal lamps are always set outright.
  setLamp(m_alarmLamp, cycle.alarmLamp);
  setLamp(m_servoOnLamp, cycle.servoOnLamp);
}

void StatusDisplay::clear() {
  for (QLabel* label : std::as_const(m_valueTexts)) {
    label->clear();
  }
  for (ui::Lamp* lamp : std::as_const(m_lamps)) {
    lamp->setOn(false);
  }
  // The servo lamps are not in m_lamps, so they are cleared here one by one. The power lamp is
  // left to setPowerLamp.
  m_servoOnLamp->setOn(false);
  m_alarmLamp->setOn(false);
}

void StatusDisplay::setPowerLamp(bool on) {
  m_powerLamp->setOn(on);
}

}  // namespace tarvo::loader
