#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

#include "apps/station/program_starter.h"

class QCloseEvent;

namespace tarvo::ui {
class Dialogs;
class GradientButton;
}  // namespace tarvo::ui

namespace tarvo::station {

class HelpWindow;
class LineScanWindow;
class TForm_DRIVE;
struct Program;

// The launcher (object name "TForm_MAIN"): pick a drive family to start its loader, start the bus
// tool, or open a help page. Starting a program ends the launcher; a program missing from the
// launcher's folder is reported and the launcher stays. It opens centred on the screen, and
// so do its other windows. The model selection and the
// help windows are made here once and live as long as the launcher.
class StationWindow : public QWidget {
  Q_OBJECT

 public:
  // Programs are started from `programFolder` (the launcher's own folder).
  StationWindow(QString programFolder, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  void SpeedButton1Click();    // KV-100
  void SpeedButton2Click();    // KV-200 family: the drive-type choice
  void SpeedButton3Click();    // KV-300
  void Button2Click();         // communication cables
  void Button5Click();         // position / analog wiring
  void Button4Click();         // when communication fails
  void Button7Click();         // Modbus Tool
  void Button8Click();         // tips
  void Button9Click();         // FAQ
  void ButtonLineScanClick();  // Drives on this line
  void Button1Click();         // EXIT

 protected:
  // Closing the launcher takes its other windows off the screen with it.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildDriveChoice(QWidget* parent);
  QWidget* buildCommands(QWidget* parent);
  ui::GradientButton* addCommand(const char* name, std::string_view caption, QWidget* parent);
  // Starts the program and, once it is running, closes the launcher.
  void startProgram(const Program& program);
  // Shows a window of the launcher that is not yet on screen centred on the screen;
  // one already open comes to the front where it is.
  static void openWindow(QWidget* window);

  ProgramStarter m_starter;
  TForm_DRIVE* m_drive = nullptr;
  HelpWindow* m_connect = nullptr;
  HelpWindow* m_posi = nullptr;
  HelpWindow* m_comm = nullptr;
  HelpWindow* m_tip = nullptr;
  HelpWindow* m_faq = nullptr;
  LineScanWindow* m_lines = nullptr;
};

}  // namespace tarvo::station
