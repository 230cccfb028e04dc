#pragma once

#include <optional>

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <map>

#include <chrono>
#include <functional>
#include <memory>

#include "apps/loader/link_settings_choice.h"
#include "apps/loader/loader_session.h"
#include "apps/loader/port_chooser.h"
#include "apps/loader/start_options.h"
#include "models/model_profile.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/serial_port.h"

class QAction;
class QLabel;
class QMenu;

namespace tarvo::ui {
class Dialogs;
class GradientButton;
}  // namespace tarvo::ui

namespace tarvo::pages {
class LinkPage;
}
namespace tarvo::testop {
class TForm_JOGC;
}
namespace tarvo::params {
class ParameterPage;
}
namespace tarvo::files {
class TForm_Process;
}

namespace tarvo::loader {

class AlarmBox;
class StatusDisplay;

// What the main window needs from the world around it, passed in so that tests can
// put stand-ins in place of the browser, the launcher's folder and the simulator.
struct LoaderEnvironment {
  ui::Dialogs& dialogs;
  // Folder of the running program: the launcher is started from here on exit.
  QString programFolder;
  // Opens a web page in the user's browser.
  std::function<bool(const QUrl&)> openUrl;
  // Starts a simulated drive of the loader's model paced at `baud`; returns its device
  // path, empty on failure. Without it the port chooser offers no simulator.
  std::function<QString(int baud)> startSimulator;
  // The serial ports found and the running simulated drives, offered in the port
  // settings; without it, none.
  std::function<QList<PortEntry>()> listPorts;
  // Makes the port the loader talks through; without it, a serial port (ComPort).
  std::function<std::unique_ptr<link::SerialPort>()> makePort;
  // How long a request waits for its reply (tests shorten it with the drive's delays).
  std::chrono::milliseconds responseWait = link::kResponseWait;
};

// The loader's main window (register-protocol models): connecting to one drive, the live
// status, the alarm box, and the way into every page. It starts off-line; nothing goes
// on the wire until the user connects.
class TForm_Main : public QMainWindow {
  Q_OBJECT

 public:
  TForm_Main(const models::ModelProfile& profile, LoaderEnvironment environment,
             QWidget* parent = nullptr);
  ~TForm_Main() override;

  [[nodiscard]] LoaderSession& session() { return m_session; }
  [[nodiscard]] const PortChoice& portChoice() const { return m_choice; }
  void setPortChoice(const PortChoice& choice) { m_choice = choice; }

  // Started for one drive (--port, --baud, --station): connects to it at once, the
  // station taken as given (without one, as the connect button does). A port that does
  // not lead to a drive leaves the port settings as they were.
  void connectAtStart(const StartTarget& target);

 protected:
  // Closing (BtnExit, the File menu's exit, the title bar) stops the status reader and
  // starts the launcher.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  QWidget* buildButtons();
  ui::GradientButton* addButton(std::string_view name, std::string_view caption, QWidget* parent);
  void runMenuCommand(models::MenuCommand command);

  void BtnON_LineClick();
  void BtnOFF_LINEClick();
  void SET1Click();
  // Connecting with the station the user gave in the station ID dialog.
  void connectToStation(const QString& stationText, bool watchLink);
  // Connecting to the one drive on the line, whose address the query finds.
  void connectToSingleDrive();
  // Character link: no station, one link check frame that a drive must acknowledge.
  void connectByLinkCheck();
  // The device to open: a typed path, the port number's device, or the one picked in
  // the port chooser (remembered for the run). Empty when the user cancelled.
  QString deviceToOpen();
  bool openPort();
  // The drive on the port just opened, at `station` (none: the one drive's own answer, or
  // the character link's check): on-line when it answered as this model, or was addressed
  // but is silent (the lost-link path then reports it); otherwise the port closes and the
  // user is told. True when on-line.
  bool takeUpDrive(std::optional<std::uint8_t> station, bool watchLink);
  void goOnLine(bool watchLink);
  void goOffLine();
  // Blanks the live status and the present alarm (between connections).
  void clearLiveData();
  void reportFailure(LinkFailure failure);
  void onLinkDown();
  void showLinkWarning(link::LinkWarning warning);
  void showStatus(const status::StatusCycle& cycle);
  // On-line: connecting is done and the drive buttons and menus work.
  void setOnLineControls(bool onLine);
  void showLinkStatusBar();
  // A group button: the status reader stops and the page takes the bus; when the page
  // closes the main window comes back and the status reader starts again.
  void openPage(const models::ParameterGroup& group);
  void pageClosed(int groupNumber);
  // A test page, monitor or file window: the status reader stops before the page is made
  // and takes the link; when the page closes the main window comes back and one status
  // reader starts again.
  void openLinkPage(const std::function<pages::LinkPage*()>& makePage);
  // KV-200S P5: the position teaching window for the row chosen on the page.
  void openTeaching(params::ParameterPage& page, const models::ParameterRow& row);
  void BtnJOGClick();
  void BtnAuto_JogClick();
  void BtnSIMClick();
  void IOControl1Click();
  void Monitor1Click();
  void BtnAutoTuneClick();
  // The file tools (tform_main_files.cpp): upload to a parameter file, the viewer, the
  // download window and the report sheet.
  void UpLoad1Click();
  void OPEN1Click();
  void Download1Click();
  void Report1Click();
  // A memo window of the file tools: the main window stays disabled until it closes.
  void showMemoWindow(QWidget* window);
  // The status reader starts again after a file tool that stopped it.
  void resumeStatus();
  void pause(int milliseconds);

  const models::ModelProfile& m_profile;
  LoaderEnvironment m_environment;
  LoaderSession m_session;
  // Where the loader is, in the status bar and the title.
  enum class ConnectionState { OffLine, OnLine, LinkLost };
  void showConnectionState(ConnectionState state);
  [[nodiscard]] QString portDescription() const;
  // The port, its speed and the station, as the status bar names them: "/dev/ttyUSB0,
  // 57600 bps" and the station where the link has stations.
  [[nodiscard]] QString connectionWhere();
  QLabel* m_connectionState = nullptr;
  void forgetChosenPort();
  bool m_portFromChooser = false;  // m_choice's device was picked in the port chooser
  PortChoice m_choice;
  std::optional<int> m_rememberedStation;  // offered by the station ID dialog

  std::map<models::MainButtonRole, ui::GradientButton*> m_buttons;
  QList<ui::GradientButton*> m_groupButtons;
  QPointer<QWidget> m_openPage;
  QPointer<testop::TForm_JOGC> m_teaching;    // the open page's teaching window
  QPointer<QWidget> m_memoWindow;             // Save Report or Open Report
  files::TForm_Process* m_process = nullptr;  // the one progress window
  QList<QMenu*> m_onLineMenus;
  StatusDisplay* m_status = nullptr;
  AlarmBox* m_alarmBox = nullptr;
  QList<QLabel*> m_statusBarPanels;
};

}  // namespace tarvo::loader
