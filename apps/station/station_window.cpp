/*
 * Builds the launcher: a banner, three drive-family buttons and a grid of command buttons. Each
 * handler either starts a sibling program through m_starter or shows one of the child windows made
 * once in the constructor. A program started from here, from the KV-200 type choice or from the
 * line window closes the launcher, but only when the start succeeded. Closing the launcher hides
 * every child window and closes the line window so that its port is let go.
 */
#include "apps/station/station_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

#include "apps/station/drive_button.h"
#include "apps/station/help_windows.h"
#include "apps/station/line_scan_window.h"
#include "apps/station/station_texts.h"
#include "apps/station/tform_drive.h"
#include "runtime/link/addressed_port.h"
#include "ui/gradient_button.h"
#include "ui/gradient_panel.h"
#include "ui/language.h"
#include "ui/language_menu.h"
#include "ui/text.h"
#include "ui/window_placement.h"

namespace tarvo::station {
using ui::shownText;

StationWindow::StationWindow(QString programFolder, ui::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_starter(std::move(programFolder), dialogs) {
  setObjectName(QStringLiteral("TForm_MAIN"));
  setWindowTitle(shownText(kMainCaption));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* menus = new QMenuBar(this);
  ui::addLanguageMenu(menus, this, dialogs);
  outer->setMenuBar(menus);
  auto* backdrop = new ui::GradientPanel(this);
  outer->addWidget(backdrop);
  auto* layout = new QVBoxLayout(backdrop);
  layout->setContentsMargins(20, 12, 20, 20);
  layout->setSpacing(14);

  auto* banner = new ui::GradientPanel(backdrop);
  banner->setObjectName(QStringLiteral("Banner"));
  banner->setGradient(QColor(30, 60, 120), QColor(70, 120, 190), Qt::Horizontal);
  banner->setCaption(shownText(kMainHeading));
  QPalette bannerPalette = banner->palette();
  bannerPalette.setColor(QPalette::WindowText, Qt::white);
  banner->setPalette(bannerPalette);
  QFont bannerFont = banner->font();
  bannerFont.setBold(true);
  // The banner caption is 1.8 times the inherited point size, in bold.
  bannerFont.setPointSizeF(bannerFont.pointSizeF() * 1.8);
  banner->setFont(bannerFont);
  banner->setMinimumHeight(52);
  layout->addWidget(banner);

  layout->addWidget(buildDriveChoice(backdrop));
  layout->addWidget(buildCommands(backdrop));

  // Made now, shown on demand; as children they go when the launcher goes.
  m_drive = new TForm_DRIVE(m_starter, this);
  connect(m_drive, &TForm_DRIVE::programStarted, this, &QWidget::close);
  m_connect = makeConnectWindow(this);
  m_posi = makePositionWiringWindow(this);
  m_comm = makeCommTroubleWindow(this);
  m_tip = makeTipWindow(this);
  m_faq = makeFaqWindow(this);
  m_lines = new LineScanWindow(
      m_starter, dialogs, [] { return std::make_unique<link::AddressedPort>(); }, this);
  connect(m_lines, &LineScanWindow::programStarted, this, &QWidget::close);
  // Done last, once every child is in the layout.
  ui::centreOnScreen(*this);
}

QWidget* StationWindow::buildDriveChoice(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(20);
  // One entry per drive family: object name, frame drawing, caption and the member function its
  // click calls.
  struct Family {
    const char* name;
    DriveFrame frame;
    std::string_view label;
    void (StationWindow::*handler)();
  };
  const std::array<Family, 3> families{{
      {"SpeedButton1", DriveFrame::Small, kKv100Label, &StationWindow::SpeedButton1Click},
      {"SpeedButton2", DriveFrame::Medium, kKv200FamilyLabel, &StationWindow::SpeedButton2Click},
      {"SpeedButton3", DriveFrame::Large, kKv300Label, &StationWindow::SpeedButton3Click},
  }};
  for (const Family& family : families) {
    auto* button = new DriveButton(family.frame, shownText(family.label), row);
    button->setObjectName(QString::fromLatin1(family.name));
    // All three as tall as the tallest (the KV-200 family's caption has two lines).
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(button, &QAbstractButton::clicked, this, family.handler);
    layout->addWidget(button);
  }
  return row;
}

QWidget* StationWindow::buildCommands(QWidget* parent) {
  auto* commands = new QWidget(parent);
  auto* grid = new QGridLayout(commands);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(10);
  struct Command {
    const char* name;
    std::string_view caption;
    void (StationWindow::*handler)();
    int row;
    int column;
  };
  // Each entry places its button at (row, column); row 2 column 1 stays empty, so EXIT sits at the
  // right below FAQ.
  const std::array<Command, 8> all{{
      {"Button2", kCableButton, &StationWindow::Button2Click, 0, 0},
      {"Button5", kWiringButton, &StationWindow::Button5Click, 0, 1},
      {"Button4", kCommTroubleButton, &StationWindow::Button4Click, 0, 2},
      {"Button7", kBusToolButton, &StationWindow::Button7Click, 1, 0},
      {"Button8", kTipButton, &StationWindow::Button8Click, 1, 1},
      {"Button9", kFaqButton, &StationWindow::Button9Click, 1, 2},
      {"ButtonLineScan", kLineScanButtonOnLauncher, &StationWindow::ButtonLineScanClick, 2, 0},
      {"Button1", kExitButton, &StationWindow::Button1Click, 2, 2},
  }};
  for (const Command& command : all) {
    ui::GradientButton* button = addCommand(command.name, command.caption, commands);
    connect(button, &QAbstractButton::clicked, this, command.handler);
    grid->addWidget(button, command.row, command.column);
  }
  return commands;
}

// Expanding width with fixed height: buttons in a grid row share the width evenly and stay at
// least 38 pixels high.
ui::GradientButton* StationWindow::addCommand(const char* name, std::string_view caption,
                                              QWidget* parent) {
  auto* button = new ui::GradientButton(shownText(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumHeight(38);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

void StationWindow::SpeedButton1Click() {
  startProgram(kProgramKv100);
}

// The KV-200 family has no single program, so this opens the type selection window, which starts
// the loader itself.
void StationWindow::SpeedButton2Click() {
  openWindow(m_drive);
}

void StationWindow::SpeedButton3Click() {
  startProgram(kProgramKv300);
}

void StationWindow::Button2Click() {
  openWindow(m_connect);
}

void StationWindow::Button5Click() {
  openWindow(m_posi);
}

void StationWindow::Button4Click() {
  openWindow(m_comm);
}

void StationWindow::Button7Click() {
  startProgram(kProgramBusTool);
}

void StationWindow::Button8Click() {
  openWindow(m_tip);
}

void StationWindow::Button9Click() {
  openWindow(m_faq);
}

void StationWindow::ButtonLineScanClick() {
  // The port list is read again on each opening, so ports plugged in since the last time are
  // listed.
  m_lines->refreshPorts();
  openWindow(m_lines);
}

void StationWindow::Button1Click() {
  close();
}

// The six help and selection windows are only hidden; the line window is closed instead, so that
// its closeEvent stops the watch.
void StationWindow::closeEvent(QCloseEvent* event) {
  const std::array<QWidget*, 6> windows{m_drive, m_connect, m_posi, m_comm, m_tip, m_faq};
  for (QWidget* window : windows) {
    window->hide();
  }
  // The line window lets its port go as it closes.
  m_lines->close();
  event->accept();
}

// The launcher closes only when the program started; otherwise the starter has shown its message
// and the launcher stays.
void StationWindow::startProgram(const Program& program) {
  if (m_starter.start(this, program)) {
    close();
  }
}

void StationWindow::openWindow(QWidget* window) {
  // Centred over the launcher only when hidden, so a window already open keeps wherever the user
  // moved it; show, raise and activate then bring it to the front.
  if (!window->isVisible()) {
    ui::centreOnScreen(*window, window->parentWidget());
  }
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tarvo::station
