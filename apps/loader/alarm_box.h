#pragma once

#include <QGroupBox>

#include <optional>
#include <string>

#include "models/alarm_profile.h"

class QLabel;
class QListWidget;

namespace tarvo::ui {
class Dialogs;
class GradientButton;
}  // namespace tarvo::ui

// The alarm box of the main window ("Alarm ( ALS )"): the present alarm, its reset, the
// alarm history and its reset, and on KV-300 the cause and remedy of the present alarm.
// Each button takes the bus from the status reader for its one command and gives it
// back afterwards; the user cannot click anything while the command runs.
namespace tarvo::loader {

class LoaderSession;

class AlarmBox : public QGroupBox {
  Q_OBJECT

 public:
  AlarmBox(LoaderSession& session, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // The present alarm as the status cycle found it.
  void showPresentAlarm(const std::string& text, std::optional<int> remedyIndex);
  // Between connections: no present alarm and no history is known.
  void clearDriveData();
  // The buttons work only while connected.
  void setButtonsEnabled(bool enabled);

 private:
  void btnALS_02Click();
  void btnALS_03Click();
  void btnALS_04Click();
  void btnALS_DetailClick();
  // Reads the history and lists it, if the list is still waiting for it.
  void readHistoryIntoList();

  LoaderSession& m_session;
  const models::AlarmProfile& m_alarms;
  ui::Dialogs& m_dialogs;
  QLabel* m_presentText = nullptr;
  QListWidget* m_history = nullptr;
  ui::GradientButton* m_reset = nullptr;
  ui::GradientButton* m_showHistory = nullptr;
  ui::GradientButton* m_resetHistory = nullptr;
  ui::GradientButton* m_remedy = nullptr;  // KV-300 only
  int m_remedyIndex = 0;
  bool m_historyRequested = false;
};

}  // namespace tarvo::loader
