#pragma once

#include <QGroupBox>
#include <QHash>
#include <QString>

#include <span>

#include "models/status_profile.h"
#include "status/status_reader.h"

class QGridLayout;
class QLabel;

namespace tarvo::ui {
class Lamp;
}

// The main window's live status: the St value texts, the "서보 상태" lamps and the I/O
// box with its terminal lamps. It shows what each status cycle reports; a part the
// cycle left empty (a read that failed) keeps what it showed within a connection.
// Between connections it shows nothing: blank values, lamps off.
namespace tarvo::loader {

class StatusDisplay : public QWidget {
  Q_OBJECT

 public:
  StatusDisplay(const models::StatusProfile& profile, QWidget* parent = nullptr);

  void showCycle(const status::StatusCycle& cycle);
  // One St value, as soon as it is read.
  void showText(const status::StatusText& text);
  // Blanks the values and puts out every lamp but the power lamp: nothing on screen
  // may pass for a live reading of the drive.
  void clear();
  void setPowerLamp(bool on);

 private:
  QGroupBox* buildValues();
  QGroupBox* buildServoBox();
  QGroupBox* buildTerminalBox();
  void addLamps(QGridLayout* grid, int column, std::span<const models::TerminalLamp> lamps);

  const models::StatusProfile& m_profile;
  QHash<QString, QLabel*> m_valueTexts;  // by control name ("STextSt_01")
  QHash<QString, ui::Lamp*> m_lamps;     // terminal lamps by control name
  QHash<QString, QLabel*> m_labels;      // renamable terminal labels by control name
  ui::Lamp* m_powerLamp = nullptr;
  ui::Lamp* m_servoOnLamp = nullptr;
  ui::Lamp* m_alarmLamp = nullptr;
};

}  // namespace tarvo::loader
