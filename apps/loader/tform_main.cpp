/*
 * Runs the loader's main window: it builds buttons and menus from the model profile, owns the
 * LoaderSession that reads the drive, and routes the session's signals to the StatusDisplay, the
 * AlarmBox and the messages. Going on-line runs from BtnON_LineClick or connectAtStart through
 * openPort (perhaps via the port chooser), takeUpDrive and goOnLine. A failure along the way
 * closes the port and forgets a port picked in the chooser. Each page opened here first stops the
 * link watch and waits for the status reader to stop, then keeps this window disabled until
 * pageClosed hands the link back. Only one page is open at a time.
 */
#include "apps/loader/tform_main.h"

#include <QCloseEvent>
#include <QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <chrono>
#include <optional>

#include "apps/loader/alarm_box.h"
#include "apps/loader/connection_texts.h"
#include "apps/loader/help_windows.h"
#include "apps/loader/port_chooser.h"
#include "apps/loader/remembered_port.h"
#include "apps/loader/status_display.h"
#include "apps/loader/tform_comm.h"
#include "apps/loader/tform_id.h"
#include "apps/loader/windows_built.h"
#include "files/tform_process.h"
#include "link/port_address.h"
#include "link/station_address.h"
#include "monitor/tform_autotuning.h"
#include "monitor/tform_chart.h"
#include "params/parameter_page.h"
#include "runtime/drivelinks/drive_connection.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/addressed_port.h"
#include "runtime/link/open_failure_message.h"
#include "runtime/link/pause.h"
#include "runtime/link/run_and_wait.h"
#include "sim/discovery_link.h"
#include "testop/tform_autojog.h"
#include "testop/tform_input_io.h"
#include "testop/tform_jog.h"
#include "testop/tform_jogc.h"
#include "testop/tform_simulation.h"
#include "ui/dialogs.h"
#include "ui/gradient_button.h"
#include "ui/language.h"
#include "ui/language_menu.h"
#include "ui/network_ports.h"
#include "ui/sibling_program.h"
#include "ui/text.h"
#include "ui/window_placement.h"

namespace tarvo::loader {
using ui::qtText;
using ui::shownText;
namespace {

// Pause after clearing the link before the first request of a connection.
constexpr int kSettlePauseMs = 10;

// The environment's port factory is used when set; otherwise an AddressedPort is made.
std::unique_ptr<link::SerialPort> makePort(const LoaderEnvironment& environment) {
  if (environment.makePort) {
    return environment.makePort();
  }
  return std::make_unique<link::AddressedPort>();
}

// The four named parities get fixed texts. None, and any value the switch does not list, shows the
// status bar profile's none text.
QString parityText(models::Parity parity, std::string_view noneText) {
  switch (parity) {
    case models::Parity::Even:
      return QStringLiteral("Parity:Even");
    case models::Parity::Mark:
      return QStringLiteral("Parity:Mark");
    case models::Parity::Odd:
      return QStringLiteral("Parity:Odd");
    case models::Parity::Space:
      return QStringLiteral("Parity:Space");
    case models::Parity::None:
      break;
  }
  return shownText(noneText);
}

}  // namespace

// m_session is built from makePort(m_environment) after the move, so it reads the moved-in copy.
// That holds only while m_environment is declared before m_session.
TForm_Main::TForm_Main(const models::ModelProfile& profile, LoaderEnvironment environment,
                       QWidget* parent)
    : QMainWindow(parent),
      m_profile(profile),
      m_environment(std::move(environment)),
      m_session(profile, makePort(m_environment), m_environment.responseWait) {
  const models::MainWindowProfile& window = profile.link.mainWindow;
  setObjectName(qtText(models::kMainFormName));
  setWindowTitle(shownText(window.caption));
  // Takes up the choice and station that takeUpDrive saved after the last good connection of this
  // model.
  if (const auto remembered = rememberedLink(profile.model)) {
    m_choice = remembered->choice;
    m_rememberedStation = remembered->station;
  }
  buildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(buildButtons());
  m_status = new StatusDisplay(profile.status, central);
  layout->addWidget(m_status, 1);
  m_alarmBox = new AlarmBox(m_session, m_environment.dialogs, central);
  auto* right = new QVBoxLayout;
  right->addWidget(m_alarmBox);
  right->addStretch();
  layout->addLayout(right);
  setCentralWidget(central);
  m_process = new files::TForm_Process(this);

  // Every loader says at all times whether it is on-line, and where.
  m_connectionState = new QLabel(this);
  m_connectionState->setObjectName(QStringLiteral("StatusConnection"));
  statusBar()->addPermanentWidget(m_connectionState);
  showConnectionState(ConnectionState::OffLine);

  // Five panels, filled by showLinkStatusBar as port, baud, data bits, stop bits and parity. They
  // exist only when the status bar is available, which showLinkStatusBar checks before indexing
  // them.
  if (window.statusBar.available) {
    for (int panel = 0; panel < 5; ++panel) {
      auto* label = new QLabel(this);
      label->setObjectName(QStringLiteral("StatusBarPanel%1").arg(panel));
      label->setMinimumWidth(90);
      statusBar()->addWidget(label);
      m_statusBarPanels.append(label);
    }
  }

  // From here the session drives the screen. Completed cycles, single St values and the power lamp
  // go to the status display; failures, a down link and warnings go to the handlers below.
  connect(&m_session, &LoaderSession::cycleCompleted, this, &TForm_Main::showStatus);
  connect(&m_session, &LoaderSession::powerLamp, m_status, &StatusDisplay::setPowerLamp);
  connect(&m_session, &LoaderSession::statusItemRead, m_status, &StatusDisplay::showText);
  connect(&m_session, &LoaderSession::failureToReport, this, &TForm_Main::reportFailure);
  connect(&m_session, &LoaderSession::linkDown, this, &TForm_Main::onLinkDown);
  connect(&m_session, &LoaderSession::warningToShow, this, &TForm_Main::showLinkWarning);
  // Only the controls and the readings are reset here; the connection state text is left as it is.
  connect(&m_session, &LoaderSession::wentOffLine, this, [this] {
    setOnLineControls(false);
    clearLiveData();
  });
  // Starts off-line: the controls are set for off-line use and nothing is shown as read.
  setOnLineControls(false);
  clearLiveData();
}

TForm_Main::~TForm_Main() {
  // A page left open goes first, with its teaching window: they use the bus this window
  // owns.
  if (m_teaching) {
    m_teaching->closeWithPage();
    delete m_teaching.data();
  }
  // A link page ends its bus work before it is deleted. The guarded pointers are null once a
  // window is gone, and deleting null does nothing.
  if (auto* page = qobject_cast<pages::LinkPage*>(m_openPage.data())) {
    page->endBusWork();
  }
  delete m_openPage.data();
  delete m_memoWindow.data();
}

// Ignored while another page is open. The link watch is stopped and the status reader's stop is
// awaited before the page is built, so the page alone uses the drive. This window stays disabled
// until pageClosed.
void TForm_Main::openPage(const models::ParameterGroup& group) {
  if (m_openPage) {
    return;
  }
  m_session.stopLinkWatch();
  link::runAndWait(m_session.stopStatus());
  auto* page =
      new params::ParameterPage(m_profile, group, m_session.drive(), m_environment.dialogs);
  m_openPage = page;
  // Teaching is offered only when the profile has position teaching.
  if (m_profile.testOperation.positionTeaching.available) {
    page->setTeachingOpener(
        [this, page](const models::ParameterRow& row) { openTeaching(*page, row); });
  }
  connect(page, &pages::LinkPage::closed, this,
          [this, groupNumber = group.number] { pageClosed(groupNumber); });
  setEnabled(false);
  ui::centreOnScreen(*page, this);
  page->show();
}

// The same steps as openPage, for a page built by makePage. The page is made only after the status
// reader has stopped, and its close passes group 0 to pageClosed.
void TForm_Main::openLinkPage(const std::function<pages::LinkPage*()>& makePage) {
  if (m_openPage) {
    return;
  }
  m_session.stopLinkWatch();
  link::runAndWait(m_session.stopStatus());
  pages::LinkPage* page = makePage();
  m_openPage = page;
  connect(page, &pages::LinkPage::closed, this, [this] { pageClosed(0); });
  setEnabled(false);
  ui::centreOnScreen(*page, this);
  page->show();
}

// The guarded target makes the position callback and the close handler do nothing once the
// parameter page is gone. row is held by reference and must outlive the teaching window. The page
// stays disabled until the teaching window closes.
void TForm_Main::openTeaching(params::ParameterPage& page, const models::ParameterRow& row) {
  QPointer<params::ParameterPage> target(&page);
  auto* teaching = new testop::TForm_JOGC(m_profile, m_session.drive(), m_environment.dialogs,
                                          [target, &row](const QString& position) {
                                            if (target) {
                                              target->writeRowText(row, position);
                                            }
                                          });
  m_teaching = teaching;
  connect(teaching, &pages::LinkPage::closed, &page, [target] {
    if (target) {
      target->setEnabled(true);
    }
  });
  page.setEnabled(false);
  ui::centreOnScreen(*teaching, &page);
  teaching->show();
}

void TForm_Main::BtnJOGClick() {
  // A button is connected whenever its role is in the profile, so availability is checked here.
  if (!m_profile.testOperation.jog.available) {
    return;
  }
  openLinkPage([this] {
    return new testop::TForm_JOG(m_profile, m_session.drive(), m_environment.dialogs);
  });
}

void TForm_Main::BtnAuto_JogClick() {
  if (!m_profile.testOperation.autoJog.available) {
    return;
  }
  openLinkPage([this] {
    return new testop::TForm_AUTOJOG(m_profile, m_session.drive(), m_environment.dialogs);
  });
}

void TForm_Main::BtnSIMClick() {
  if (!m_profile.testOperation.simulation.available) {
    return;
  }
  openLinkPage([this] {
    return new testop::TForm_Simulation(m_profile, m_session.drive(), m_environment.dialogs);
  });
}

void TForm_Main::IOControl1Click() {
  if (!m_profile.testOperation.inputForcing.available) {
    return;
  }
  // Built after the status reader has stopped: the lamps start from its last read.
  openLinkPage([this] {
    // The input page starts from the last terminal bits and the input codes of all kInputTerminals
    // terminals, as the status reader left them.
    testop::InputStates inputs;
    inputs.inputBits = m_session.lastTerminals().inputs;
    const status::TerminalAssignmentState& assignments = m_session.terminalAssignments();
    for (std::size_t i = 0; i < link::kInputTerminals; ++i) {
      inputs.inputCodes.push_back(assignments.inputCode(i));
    }
    return new testop::TForm_Input_IO(m_profile, m_session.drive(), m_environment.dialogs, inputs);
  });
}

void TForm_Main::BtnAutoTuneClick() {
  if (!m_profile.monitor.tuning.available) {
    return;
  }
  openLinkPage([this] {
    return new monitor::TForm_AutoTuning(m_profile, m_session.drive(), m_environment.dialogs);
  });
}

void TForm_Main::Monitor1Click() {
  openLinkPage([this] {
    return new monitor::TForm_Chart(m_profile, m_session.drive(), m_environment.dialogs);
  });
}

// The order matters. The teaching window closes, this window is enabled and a settle pause passes.
// Then the session learns which group closed (0 for a link page), and only then does the status
// reader start again.
void TForm_Main::pageClosed(int groupNumber) {
  // A teaching window left open goes with its page, and its reader ends before the
  // status reader takes the link again.
  if (m_teaching) {
    m_teaching->closeWithPage();
  }
  setEnabled(true);
  pause(kSettlePauseMs);
  m_session.pageClosed(groupNumber);
  m_session.startStatus();
}

void TForm_Main::buildMenus() {
  // Menus come from the profile, and each command runs through runMenuCommand. A command whose
  // window is not built stays visible but disabled, with a tip. Menus marked on-line only are kept
  // for setOnLineControls.
  for (const models::MainMenu& menuEntry : m_profile.link.mainWindow.menus) {
    QMenu* menu = menuBar()->addMenu(shownText(menuEntry.caption));
    menu->setObjectName(qtText(menuEntry.objectName));
    // The menu action carries the same object name as the menu, so either can be found by it.
    menu->menuAction()->setObjectName(qtText(menuEntry.objectName));
    for (const models::MainMenuItem& item : menuEntry.items) {
      QAction* action = menu->addAction(shownText(item.caption));
      action->setObjectName(qtText(item.objectName));
      const models::MenuCommand command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
      if (!windowBuilt(command)) {
        action->setEnabled(false);
        action->setToolTip(shownText(kNotBuiltTip));
      }
    }
    menu->setToolTipsVisible(true);
    if (menuEntry.onLineOnly) {
      m_onLineMenus.append(menu);
    }
  }
  // The language menu always comes after the profile's menus.
  ui::addLanguageMenu(menuBar(), this, m_environment.dialogs);
}

ui::GradientButton* TForm_Main::addButton(std::string_view name, std::string_view caption,
                                          QWidget* parent) {
  auto* button = new ui::GradientButton(shownText(caption), parent);
  button->setObjectName(qtText(name));
  button->setMinimumWidth(140);
  return button;
}

// Lays out the column in three groups, 10 pixels apart. First the on-line, off-line and exit
// buttons; then one button per parameter group that has a button name; then the remaining profile
// buttons.
QWidget* TForm_Main::buildButtons() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  const auto place = [this, panel, column](const models::MainButton& buttonEntry) {
    ui::GradientButton* button = addButton(buttonEntry.objectName, buttonEntry.caption, panel);
    // Every placed button is stored by its role; setOnLineControls relies on this when it looks up
    // each profile button.
    m_buttons[buttonEntry.role] = button;
    column->addWidget(button);
  };
  const auto& buttons = m_profile.link.mainWindow.buttons;
  using Role = models::MainButtonRole;
  for (const models::MainButton& buttonEntry : buttons) {
    if (buttonEntry.role == Role::OnLine || buttonEntry.role == Role::OffLine ||
        buttonEntry.role == Role::Exit) {
      place(buttonEntry);
    }
  }
  column->addSpacing(10);
  // The test pages arrive with their own windows; their buttons follow the connection
  // already.
  for (const models::ParameterGroup& group : m_profile.groups) {
    if (group.buttonName.empty()) {
      continue;
    }
    ui::GradientButton* button = addButton(group.buttonName, group.buttonCaption, panel);
    m_groupButtons.append(button);
    column->addWidget(button);
    // The group is captured by reference into m_profile.groups, which must outlive this window.
    connect(button, &QAbstractButton::clicked, this, [this, &group] { openPage(group); });
  }
  column->addSpacing(10);
  for (const models::MainButton& buttonEntry : buttons) {
    if (buttonEntry.role != Role::OnLine && buttonEntry.role != Role::OffLine &&
        buttonEntry.role != Role::Exit) {
      place(buttonEntry);
    }
  }
  column->addStretch();
  // The profile must contain OnLine, OffLine and Exit buttons, since they are looked up with at.
  connect(m_buttons.at(Role::OnLine), &QAbstractButton::clicked, this,
          &TForm_Main::BtnON_LineClick);
  connect(m_buttons.at(Role::OffLine), &QAbstractButton::clicked, this,
          &TForm_Main::BtnOFF_LINEClick);
  connect(m_buttons.at(Role::Exit), &QAbstractButton::clicked, this, &QWidget::close);
  const std::pair<Role, void (TForm_Main::*)()> testPages[]{
      {Role::Jog, &TForm_Main::BtnJOGClick},
      {Role::AutoJog, &TForm_Main::BtnAuto_JogClick},
      {Role::Simulation, &TForm_Main::BtnSIMClick},
      {Role::AutoTuning, &TForm_Main::BtnAutoTuneClick},
  };
  // Test page roles are optional; only those present in the profile get a click handler.
  for (const auto& [role, open] : testPages) {
    if (m_buttons.contains(role)) {
      connect(m_buttons.at(role), &QAbstractButton::clicked, this, open);
    }
  }
  return panel;
}

void TForm_Main::runMenuCommand(models::MenuCommand command) {
  const models::MainWindowProfile& window = m_profile.link.mainWindow;
  switch (command) {
    case models::MenuCommand::Exit:
      close();
      break;
    case models::MenuCommand::LinkSettings:
      SET1Click();
      break;
    case models::MenuCommand::MakerWebsite:
      if (m_environment.openUrl) {
        m_environment.openUrl(QUrl(shownText(models::kMakerWebAddress)));
      }
      break;
    case models::MenuCommand::WiringView:
      if (window.wiringView.available) {
        auto* view = new TForm_Connection(window.wiringView, this);
        ui::centreOnScreen(*view, this);
        view->show();
      }
      break;
    case models::MenuCommand::About: {
      // The About box runs modally on the stack, while the wiring view is a non-modal window
      // parented to this one.
      TForm_About about(window.aboutBox, window.caption, this);
      ui::centreOnScreen(about, this);
      about.exec();
      break;
    }
    case models::MenuCommand::InputForcing:
      IOControl1Click();
      break;
    case models::MenuCommand::Monitor:
      Monitor1Click();
      break;
    case models::MenuCommand::OpenParameterFile:
      OPEN1Click();
      break;
    case models::MenuCommand::Report:
      Report1Click();
      break;
    case models::MenuCommand::Upload:
      UpLoad1Click();
      break;
    case models::MenuCommand::Download:
      Download1Click();
      break;
  }
}

void TForm_Main::SET1Click() {
  // The settings can't change while the port is open; going off-line closes it first.
  if (m_session.portOpen()) {
    m_environment.dialogs.showMessage(this,
                                      shownText(m_profile.link.messages.settingsWhilePortOpen));
    return;
  }
  PortOffer offer;
  // Ports are offered only when the environment can list them. Otherwise offer.dialogs stays null
  // and the dialog offers none.
  if (m_environment.listPorts) {
    offer.ports = m_environment.listPorts();
    offer.ownModel = shownText(models::modelName(m_profile.model));
    offer.dialogs = &m_environment.dialogs;
  }
  TForm_COMM dialog(m_profile.link, m_choice, this, offer);
  ui::centreOnScreen(dialog, this);
  dialog.exec();
  // result() equals the current choice unless OK was pressed, so a closed dialog without OK leaves
  // m_choice as it was.
  m_choice = dialog.result();
}

void TForm_Main::BtnON_LineClick() {
  const models::StationProfile& station = m_profile.link.station;
  if (station.selection == models::StationSelection::LinkCheckOnly) {
    connectByLinkCheck();
    return;
  }
  // The one-byte station query of the serial line has no Modbus TCP form: through a
  // gateway the station is asked for at once.
  const bool throughGateway =
      link::parsePortAddress(portSettingsFor(m_choice).device.toStdString()).kind ==
      link::PortKind::ModbusTcp;
  // With AskSingleDrive on a non-gateway port, the user is first asked about a single drive.
  // Declining falls through to the station dialog, as every other selection mode does.
  if (station.selection == models::StationSelection::AskSingleDrive && !throughGateway) {
    if (m_environment.dialogs.confirm(this, shownText(station.singleDriveQuestion))) {
      connectToSingleDrive();
      return;
    }
  }
  TForm_ID dialog(station, this, m_rememberedStation);
  ui::centreOnScreen(dialog, this);
  // The station dialog's text is always passed on; connectToStation reports a text it cannot
  // parse.
  dialog.exec();
  connectToStation(dialog.stationText(), m_profile.link.linkWatch.available);
}

void TForm_Main::connectAtStart(const StartTarget& target) {
  // The previous choice is restored when no port is open afterwards. For example, with target.baud
  // absent and 19200 chosen, the line is tried at 19200 with the default framing.
  const PortChoice before = m_choice;
  // The framing the line was found with (8 data bits, no parity, one stop bit), at the
  // rate given or the one chosen before.
  const std::uint32_t baud = target.baud.value_or(m_choice.settings.baudRate);
  m_choice.settings = models::kDefaultLinkSettings;
  m_choice.settings.baudRate = baud;
  m_choice.devicePath = target.port;
  // A given station connects at once, with link watch as the profile says; otherwise the normal
  // on-line path runs, station dialog included.
  if (target.station) {
    connectToStation(QString::number(*target.station), m_profile.link.linkWatch.available);
  } else {
    BtnON_LineClick();
  }
  if (!m_session.drive().portOpen()) {
    m_choice = before;
  }
}

// A device in the current choice is opened as it is. Otherwise the port chooser asks, and can
// start a simulator at the chosen baud when the environment supports it. Cancelling or an empty
// pick returns empty. A pick is stored in m_choice and flagged, so forgetChosenPort can undo it.
QString TForm_Main::deviceToOpen() {
  const link::PortSettings settings = portSettingsFor(m_choice);
  if (!settings.device.isEmpty()) {
    return settings.device;
  }
  std::function<QString()> startSimulator;
  if (m_environment.startSimulator) {
    startSimulator = [this] {
      return m_environment.startSimulator(static_cast<int>(m_choice.settings.baudRate));
    };
  }
  PortChooser chooser(shownText(models::modelName(m_profile.model)), startSimulator, this,
                      &m_environment.dialogs);
  ui::centreOnScreen(chooser, this);
  if (chooser.exec() != QDialog::Accepted || chooser.device().isEmpty()) {
    return {};
  }
  m_choice.devicePath = chooser.device().toStdString();
  m_portFromChooser = true;
  return chooser.device();
}

bool TForm_Main::openPort() {
  const QString device = deviceToOpen();
  if (device.isEmpty()) {
    return false;  // the user cancelled the port chooser
  }
  // A model may refuse a network port; the refusal is shown and a port picked in the chooser is
  // forgotten.
  if (const auto refusal = link::networkPortRefusal(m_profile.model, device.toStdString())) {
    m_environment.dialogs.showMessage(this, QString::fromStdString(*refusal));
    forgetChosenPort();
    return false;
  }
  // The device found above replaces the one in the settings, since it may have come from the
  // chooser.
  link::PortSettings settings = portSettingsFor(m_choice);
  settings.device = device;
  if (!m_session.openPort(settings)) {
    // A failure the user can fix is named with its fix; any other keeps the model's text.
    const std::optional<QString> fixable = link::openFailureMessage(m_session.openFailure());
    m_environment.dialogs.showMessage(
        this, fixable.value_or(shownText(m_profile.link.messages.portOpenFailed)));
    forgetChosenPort();
    return false;
  }
  return true;
}

void TForm_Main::forgetChosenPort() {
  // A port picked in the chooser that did not lead to a drive is not kept as if it were
  // good: the next connection asks again.
  if (m_portFromChooser) {
    m_choice.devicePath.clear();
    m_portFromChooser = false;
  }
}

// The port is opened before the station text is checked. A text that stationFromText rejects gives
// the port setting message and clears the link. The status bar is filled only when takeUpDrive
// succeeds.
void TForm_Main::connectToStation(const QString& stationText, bool watchLink) {
  if (!openPort()) {
    return;
  }
  const std::optional<std::uint8_t> station = link::stationFromText(stationText.toStdString());
  if (!station) {
    m_environment.dialogs.showMessage(this, shownText(m_profile.link.messages.portSettingError));
    m_session.clearLink();
    return;  // the port stays open; connecting again reopens it
  }
  if (takeUpDrive(station, watchLink)) {
    showLinkStatusBar();
  }
}

// Single-drive and link-check connections both address no station and run without link watch.
void TForm_Main::connectToSingleDrive() {
  if (openPort()) {
    takeUpDrive(std::nullopt, false);
  }
}

void TForm_Main::connectByLinkCheck() {
  if (openPort()) {
    takeUpDrive(std::nullopt, false);
  }
}

// Returns true when the window goes on-line. Another model's drive closes the port at once. No
// agreeing answer without addressing closes it too: the port setting message if nothing was sent,
// the no-answer message otherwise. A full connection remembers the port and station; an addressed
// drive that gave no answer still goes on-line, without being remembered.
bool TForm_Main::takeUpDrive(std::optional<std::uint8_t> station, bool watchLink) {
  // connectDrive runs to its end here, with the 10 ms settle pause before its first request.
  const link::Connection connection = link::runAndWait(link::connectDrive(
      m_session.drive(), m_profile.link, station, std::chrono::milliseconds(kSettlePauseMs)));
  const models::ConnectionMessages& messages = m_profile.link.messages;
  if (connection.result == link::ConnectResult::OtherModel) {
    // Refused before anything of that drive is shown.
    m_session.closePort();
    forgetChosenPort();
    m_environment.dialogs.showMessage(
        this, tr("The drive at station %1 is not a %2: it refuses a register every %2 has. "
                 "Connect to it with the loader of its own model.")
                  .arg(m_session.drive().station())
                  .arg(shownText(models::modelName(m_profile.model))));
    return false;
  }
  if (connection.result != link::ConnectResult::Connected && !connection.addressed) {
    // The station query got no agreeing answer, or the link check could not be sent or
    // was not acknowledged: the port closes, nothing is connected, and the settings may
    // be changed now.
    m_session.closePort();
    forgetChosenPort();
    m_environment.dialogs.showMessage(
        this,
        shownText(connection.result == link::ConnectResult::NotSent ? messages.portSettingError
                                                                    : messages.noAnswer));
    return false;
  }
  if (connection.result == link::ConnectResult::Connected) {
    m_portFromChooser = false;  // a port that led to the drive is kept
    // Offered again when the loader next starts.
    m_rememberedStation = models::addressedStation(m_profile.link, m_session.drive().station());
    rememberLink(m_profile.model, {m_choice, m_rememberedStation});
    ui::rememberNetworkPort(QString::fromStdString(m_choice.devicePath));
  }
  // Addressed but unanswered: going on-line reports it as a connection without a drive.
  goOnLine(watchLink);
  showConnectionState(ConnectionState::OnLine);
  return true;
}

void TForm_Main::goOnLine(bool watchLink) {
  // Nothing from an earlier connection stays on screen until this drive has answered.
  clearLiveData();
  setOnLineControls(true);
  m_session.beginOnLine(watchLink);
}

void TForm_Main::BtnOFF_LINEClick() {
  goOffLine();
}

void TForm_Main::goOffLine() {
  // The session's off-line work is awaited before the controls and the screen change.
  link::runAndWait(m_session.goOffLine());
  setOnLineControls(false);
  clearLiveData();
  showConnectionState(ConnectionState::OffLine);
}

void TForm_Main::clearLiveData() {
  m_status->clear();
  m_alarmBox->clearDriveData();
}

// A button whose window is not built is always disabled with a tip, whatever its enabling. Group
// buttons, on-line-only menus with their title actions, and the alarm box buttons follow onLine.
void TForm_Main::setOnLineControls(bool onLine) {
  using Enabling = models::ButtonEnabling;
  for (const models::MainButton& buttonEntry : m_profile.link.mainWindow.buttons) {
    ui::GradientButton* button = m_buttons.at(buttonEntry.role);
    if (!windowBuilt(buttonEntry.role)) {
      button->setEnabled(false);
      button->setToolTip(shownText(kNotBuiltTip));
      continue;
    }
    switch (buttonEntry.enabled) {
      case Enabling::Always:
        button->setEnabled(true);
        break;
      case Enabling::OffLine:
        button->setEnabled(!onLine);
        break;
      case Enabling::OnLine:
        button->setEnabled(onLine);
        break;
      case Enabling::Never:
        button->setEnabled(false);
        break;
    }
  }
  for (ui::GradientButton* button : m_groupButtons) {
    button->setEnabled(onLine);
  }
  for (QMenu* menu : m_onLineMenus) {
    menu->setEnabled(onLine);
    menu->menuAction()->setEnabled(onLine);
  }
  m_alarmBox->setButtonsEnabled(onLine);
}

void TForm_Main::showLinkStatusBar() {
  const models::LinkStatusBar& bar = m_profile.link.mainWindow.statusBar;
  if (!bar.available) {
    return;
  }
  // The port panel shows the device path, or the port number when there is no path (e.g. 3).
  const models::LinkSettings& settings = m_choice.settings;
  const QString port = m_choice.devicePath.empty() ? QString::number(settings.portNumber)
                                                   : QString::fromStdString(m_choice.devicePath);
  m_statusBarPanels[0]->setText(shownText(bar.portPrefix) + port);
  m_statusBarPanels[1]->setText(shownText(bar.baudPrefix) + QString::number(settings.baudRate));
  m_statusBarPanels[2]->setText(shownText(bar.dataBitsPrefix) + QString::number(settings.dataBits));
  m_statusBarPanels[3]->setText(shownText(bar.stopBitsPrefix) + QString::number(settings.stopBits));
  m_statusBarPanels[4]->setText(parityText(settings.parity, bar.parityText));
}

void TForm_Main::showStatus(const status::StatusCycle& cycle) {
  m_status->showCycle(cycle);
  // The alarm box changes only when a cycle carries an alarm text; otherwise it keeps what it
  // shows.
  if (cycle.alarmText) {
    m_alarmBox->showPresentAlarm(*cycle.alarmText, cycle.remedyIndex);
  }
}

// The session tells once per connection, whoever noticed the failure first.
void TForm_Main::reportFailure(LinkFailure failure) {
  // What is on screen is no reading any more, also while the message is up.
  clearLiveData();
  // BadReplyLimit gets the CRC error limit text; every other failure gets the lost link text.
  const models::ConnectionMessages& messages = m_profile.link.messages;
  m_environment.dialogs.showMessage(
      this, shownText(failure == LinkFailure::BadReplyLimit ? messages.crcErrorLimit
                                                            : messages.linkLost));
}

// The status reading ended on the lost link: what is on screen is no reading any more.
// The user connects again, or goes off-line (which closes the port, so the port
// settings can be changed).
void TForm_Main::onLinkDown() {
  // The profile chooses. The loader either goes fully off-line, or closes nothing here and enables
  // both the on-line and off-line buttons so the user decides.
  if (m_profile.link.messages.lostLinkGoesOffLine) {
    goOffLine();
    return;
  }
  clearLiveData();
  m_buttons.at(models::MainButtonRole::OnLine)->setEnabled(true);
  m_buttons.at(models::MainButtonRole::OffLine)->setEnabled(true);
  showConnectionState(ConnectionState::LinkLost);
}

QString TForm_Main::portDescription() const {
  // Simulators are looked up anew on every call. A device matching a running simulator's link path
  // is named by its model with the simulated prefix; any other device is named by itself.
  const QString device = portSettingsFor(m_choice).device;
  for (const sim::DiscoveredSimulator& simulator : sim::discoverSimulators()) {
    if (QString::fromStdString(simulator.linkPath) == device) {
      return shownText(kSimulatedPrefix) + QString::fromStdString(simulator.modelName);
    }
  }
  return device;
}

void TForm_Main::showConnectionState(ConnectionState state) {
  const models::MainWindowProfile& window = m_profile.link.mainWindow;
  // Off-line restores the plain caption and clears the port panels. The on-line and link-lost
  // states put the same where text in both the state label and the title.
  if (state == ConnectionState::OffLine) {
    m_connectionState->setText(shownText(kOffLineState));
    setWindowTitle(shownText(window.caption));
    // The port panels say where the loader is connected; off-line it is nowhere.
    for (QLabel* panel : m_statusBarPanels) {
      panel->clear();
    }
    return;
  }
  const QString where = connectionWhere();
  const std::string_view prefix = state == ConnectionState::OnLine ? kOnLineState : kLinkLostState;
  m_connectionState->setText(shownText(prefix) + where);
  setWindowTitle(shownText(window.caption) + QStringLiteral(" — ") + shownText(prefix) + where);
}

QString TForm_Main::connectionWhere() {
  // kWhereState takes the port description and the baud rate, in that order; a station is added
  // only when addressedStation gives one for this link.
  QString where = shownText(kWhereState).arg(portDescription()).arg(m_choice.settings.baudRate);
  if (const auto station = models::addressedStation(m_profile.link, m_session.drive().station())) {
    where += shownText(kStationState).arg(*station);
  }
  return where;
}

void TForm_Main::showLinkWarning(link::LinkWarning warning) {
  const models::ConnectionMessages& messages = m_profile.link.messages;
  const std::string_view text =
      warning == link::LinkWarning::RefusalLimit ? messages.refusalLimit : messages.writeFailLimit;
  // An empty message text means the model shows nothing for that warning.
  if (!text.empty()) {
    m_environment.dialogs.showMessage(this, shownText(text));
  }
}

void TForm_Main::pause(int milliseconds) {
  // Blocks through runAndWait until at least the given time has passed.
  link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(milliseconds)));
}

void TForm_Main::closeEvent(QCloseEvent* event) {
  // A page still open goes with the window (it would otherwise outlive the program's
  // end on a closed port).
  delete m_openPage.data();
  m_session.shutDown();
  ui::startSiblingProgram(m_environment.programFolder, shownText(models::kLauncherProgram));
  event->accept();
}

}  // namespace tarvo::loader
