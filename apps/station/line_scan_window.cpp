/*
 * Builds the line-scan window and ties its controls to one scan::LineWatch, which owns the port
 * made in the constructor. The Scan button opens the chosen port at the chosen rate, stores that
 * choice in the user settings and starts the watch over the station range. The watch's signals
 * then fill the table and the state line. Every way a scan ends (Stop, a new scan, a double click
 * on a drive, closing the window, destruction) goes through stopWatch, which waits for a running
 * watch to stop, closes the port and unlocks the choice controls. m_scannedPort and m_scannedBaud
 * carry the last successfully opened port and rate to the loader a double click starts.
 */
#include "apps/station/line_scan_window.h"

#include <QBrush>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "apps/station/program_starter.h"
#include "apps/station/station_texts.h"
#include "models/model_profile.h"
#include "runtime/link/open_failure_message.h"
#include "runtime/link/run_and_wait.h"
#include "runtime/scan/line_watch.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/network_ports.h"
#include "ui/port_list.h"
#include "ui/user_settings.h"

namespace tarvo::station {
using ui::shownText;

namespace {

// Table column indexes; ColumnCount sizes the table and the loop that gives each new row one item
// per cell.
enum Column { StationColumn, ModelColumn, AlarmColumn, VersionColumn, NoteColumn, ColumnCount };

// The rate a scan starts with (the register drives offer it).
constexpr std::uint32_t kFirstOfferedBaud = 57600;

// Where the last scan's port, rate and stations are kept for the next time the window
// opens (after a loader it started has returned to the launcher, say).
const QString kLastPortKey = QStringLiteral("lineScan/port");
const QString kLastBaudKey = QStringLiteral("lineScan/baud");
const QString kFirstStationKey = QStringLiteral("lineScan/first");
const QString kLastStationKey = QStringLiteral("lineScan/last");

// Model of a row, kept in its model cell; none for a drive not recognised.
constexpr int kModelRole = Qt::UserRole;
// Stored for an unrecognised drive; openDriveAt refuses to start a loader for a row holding it.
constexpr int kNoModel = -1;

}  // namespace

// makePort is called once, here: the watch keeps that one port for the window's whole life and
// reopens it for each scan.
LineScanWindow::LineScanWindow(const ProgramStarter& starter, ui::Dialogs& dialogs,
                               MakePort makePort, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_starter(starter),
      m_dialogs(dialogs),
      m_watch(std::make_unique<scan::LineWatch>(makePort())) {
  setObjectName(QStringLiteral("LineScanWindow"));
  setWindowTitle(shownText(kLineScanCaption));
  auto* layout = new QVBoxLayout(this);

  auto* choice = new QGridLayout;
  choice->addWidget(new QLabel(shownText(kLineScanPortLabel), this), 0, 0);
  m_port = new QComboBox(this);
  m_port->setObjectName(QStringLiteral("PortBox"));
  m_port->setEditable(true);
  // Typed addresses are not added to the list, so chosenPort can tell a listed entry (found by
  // findText) from typed text.
  m_port->setInsertPolicy(QComboBox::NoInsert);
  m_port->setMinimumContentsLength(28);
  m_port->lineEdit()->setPlaceholderText(
      QStringLiteral("/dev/ttyUSB0, tcp://HOST:PORT, rfc2217://HOST:PORT, modbus-tcp://HOST:PORT"));
  choice->addWidget(m_port, 0, 1, 1, 3);
  choice->addWidget(new QLabel(shownText(kLineScanBaudLabel), this), 1, 0);
  m_baud = new QComboBox(this);
  m_baud->setObjectName(QStringLiteral("BaudBox"));
  for (const std::uint32_t rate : scan::probeProfile().link.settingsDialog.baudRates) {
    m_baud->addItem(QString::number(rate), static_cast<int>(rate));
  }
  // findData gives -1 when 57600 is not among the probe profile's rates; max(0, -1) then falls
  // back to the first rate listed.
  m_baud->setCurrentIndex(std::max(0, m_baud->findData(static_cast<int>(kFirstOfferedBaud))));
  choice->addWidget(m_baud, 1, 1);
  choice->addWidget(new QLabel(shownText(kLineScanStationsLabel), this), 2, 0);
  auto* range = new QHBoxLayout;
  m_first = new QSpinBox(this);
  m_first->setObjectName(QStringLiteral("FirstStation"));
  m_last = new QSpinBox(this);
  m_last->setObjectName(QStringLiteral("LastStation"));
  // One RS-485 line carries up to 31 drives; a gateway may lead to higher addresses.
  m_first->setRange(1, 247);
  m_last->setRange(1, 247);
  // Keeps last >= first: with first raised to 10 while last shows 5, QSpinBox clamps last to its
  // new minimum of 10.
  connect(m_first, &QSpinBox::valueChanged, m_last, &QSpinBox::setMinimum);
  {
    const QSettings settings = ui::userSettings();
    // The first station is restored before the last, so the saved last station is clamped against
    // the restored first one rather than against 1.
    m_first->setValue(settings.value(kFirstStationKey, 1).toInt());
    m_last->setValue(settings.value(kLastStationKey, 31).toInt());
    // With no stored rate the default 0 matches no item and findData gives -1, as does a stored
    // rate no longer offered; either way the 57600 choice made above stays.
    const int baud = m_baud->findData(settings.value(kLastBaudKey, 0).toInt());
    if (baud >= 0) {
      m_baud->setCurrentIndex(baud);
    }
  }
  range->addWidget(m_first);
  range->addWidget(new QLabel(QStringLiteral("~"), this));
  range->addWidget(m_last);
  range->addStretch();
  choice->addLayout(range, 2, 1, 1, 3);
  layout->addLayout(choice);

  auto* buttons = new QHBoxLayout;
  m_scan = new QPushButton(shownText(kLineScanButton), this);
  m_scan->setObjectName(QStringLiteral("ScanButton"));
  m_stop = new QPushButton(shownText(kLineStopButton), this);
  m_stop->setObjectName(QStringLiteral("StopButton"));
  auto* close = new QPushButton(shownText(kLineCloseButton), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  connect(m_scan, &QPushButton::clicked, this, &LineScanWindow::ScanButtonClick);
  connect(m_stop, &QPushButton::clicked, this, &LineScanWindow::StopButtonClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(m_scan);
  buttons->addWidget(m_stop);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);

  // Starts empty; showDrive inserts the rows as drives answer.
  m_table = new QTableWidget(0, ColumnCount, this);
  m_table->setObjectName(QStringLiteral("DriveTable"));
  m_table->setHorizontalHeaderLabels({shownText(kLineStationColumn), shownText(kLineModelColumn),
                                      shownText(kLineAlarmColumn), shownText(kLineVersionColumn),
                                      shownText(kLineNoteColumn)});
  m_table->verticalHeader()->hide();
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setMinimumSize(560, 260);
  connect(m_table, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { openDriveAt(row); });
  layout->addWidget(m_table, 1);

  m_state = new QLabel(this);
  m_state->setObjectName(QStringLiteral("ScanState"));
  m_state->setWordWrap(true);
  layout->addWidget(m_state);
  auto* hint = new QLabel(shownText(kLineScanHint), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  connect(m_watch.get(), &scan::LineWatch::stationAsked, this, [this](int station) {
    showState(
        shownText(kLineAskingStation).arg(station).arg(m_first->value()).arg(m_last->value()));
  });
  connect(m_watch.get(), &scan::LineWatch::driveSeen, this, &LineScanWindow::showDrive);
  connect(m_watch.get(), &scan::LineWatch::rangeDone, this, [this](int found) {
    if (found > 0) {
      // A network port that led to drives is offered again, here and in the loaders.
      ui::rememberNetworkPort(m_scannedPort);
    }
    showState(found == 0 ? shownText(kLineNoDrive).arg(m_first->value()).arg(m_last->value())
                         : shownText(kLineDrivesFound).arg(found));
  });
  connect(m_watch.get(), &scan::LineWatch::portLost, this,
          [this] { showState(shownText(kLinePortLost).arg(m_scannedPort)); });
  // The watch ends on its own as well as through stopWatch; either way the choice controls unlock
  // here.
  connect(m_watch.get(), &scan::LineWatch::finished, this, [this] { setScanning(false); });
  refreshPorts();
  // Set after refreshPorts has filled the list, so the last scanned port shows as the edit text
  // (empty if none was ever stored).
  m_port->setEditText(ui::userSettings().value(kLastPortKey).toString());
  // Initial state: Scan and the choices enabled, Stop disabled.
  setScanning(false);
}

// A running watch is stopped and its port closed before the unique_ptr destroys the watch.
LineScanWindow::~LineScanWindow() {
  stopWatch();
}

// clear() also empties the edit text, so any typed text is saved first and put back. Each entry
// shows its description and carries its device as item data.
void LineScanWindow::refreshPorts() {
  const QString typed = m_port->currentText();
  m_port->clear();
  for (const ui::PortEntry& entry : ui::availablePorts()) {
    m_port->addItem(entry.description, entry.device);
  }
  if (!typed.isEmpty()) {
    m_port->setEditText(typed);
  }
}

QString LineScanWindow::chosenPort() const {
  // A listed port is opened by its device; anything else as typed.
  const int listed = m_port->findText(m_port->currentText());
  return listed >= 0 ? m_port->itemData(listed).toString() : m_port->currentText().trimmed();
}

// While scanning, the port, rate and range are locked, so what the window shows stays what the
// watch is using.
void LineScanWindow::setScanning(bool scanning) {
  m_scan->setEnabled(!scanning);
  m_stop->setEnabled(scanning);
  m_port->setEnabled(!scanning);
  m_baud->setEnabled(!scanning);
  m_first->setEnabled(!scanning);
  m_last->setEnabled(!scanning);
}

void LineScanWindow::showState(const QString& text) {
  m_state->setText(text);
}

void LineScanWindow::ScanButtonClick() {
  // The watch has a single port, so any earlier scan must let it go before it can be opened again.
  stopWatch();
  // What an earlier scan found is not left beside a new one (nor for a port that failed).
  m_table->setRowCount(0);
  // Cleared with the table so a failed attempt leaves no port for a double click to hand on.
  m_scannedPort.clear();
  const QString port = chosenPort();
  if (port.isEmpty()) {
    m_dialogs.showMessage(this, shownText(kLineNoPort));
    return;
  }
  link::PortSettings settings;
  settings.device = port;
  settings.baud = m_baud->currentData().toInt();
  // openFailureMessage gives its own wording for some failures; otherwise the generic text names
  // the port and the port's last error. The same text goes to the state line and to a dialog.
  if (!m_watch->open(settings)) {
    const std::optional<QString> fixable =
        link::openFailureMessage(m_watch->port().lastOpenFailure());
    const QString reason = fixable.value_or(
        shownText(kLineCannotOpen).arg(port + QStringLiteral(": ") + m_watch->port().lastError()));
    showState(reason);
    m_dialogs.showMessage(this, reason);
    return;
  }
  // Only set after a successful open.
  m_scannedPort = port;
  m_scannedBaud = settings.baud;
  // The choice is stored only once the port opened, so a port that failed is not offered as the
  // last one next time.
  QSettings remembered = ui::userSettings();
  remembered.setValue(kLastPortKey, port);
  remembered.setValue(kLastBaudKey, settings.baud);
  remembered.setValue(kFirstStationKey, m_first->value());
  remembered.setValue(kLastStationKey, m_last->value());
  // Controls lock before the watch starts; the watch's finished signal or stopWatch unlocks them.
  setScanning(true);
  m_watch->start(m_first->value(), m_last->value());
}

void LineScanWindow::StopButtonClick() {
  stopWatch();
  showState(shownText(kLineStopped));
}

// runAndWait blocks until the transaction in flight has ended, so the port is never closed under
// it. close runs whether or not the watch was running.
void LineScanWindow::stopWatch() {
  if (m_watch->running()) {
    link::runAndWait(m_watch->stop());
  }
  m_watch->close();
  setScanning(false);
}

void LineScanWindow::showDrive(const scan::ScannedDrive& drive) {
  // An answer without a station number gets no row.
  if (!drive.station) {
    return;
  }
  const int station = *drive.station;
  // Rows in station order; a drive read again keeps its row.
  int row = 0;
  while (row < m_table->rowCount() &&
         m_table->item(row, StationColumn)->data(Qt::UserRole).toInt() < station) {
    ++row;
  }
  // Example: with rows for stations 3, 7 and 12, station 9 stops the scan at row 2 (12 is not
  // below 9), and since 12 != 9 a row is inserted there, giving 3, 7, 9, 12. Station 7 read again
  // stops at row 1, matches, and its cells are rewritten in place.
  if (row == m_table->rowCount() ||
      m_table->item(row, StationColumn)->data(Qt::UserRole).toInt() != station) {
    m_table->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column) {
      m_table->setItem(row, column, new QTableWidgetItem);
    }
    m_table->item(row, StationColumn)->setData(Qt::UserRole, station);
    m_table->item(row, StationColumn)->setText(QString::number(station));
  }
  const auto model = drive.recognition.model;
  m_table->item(row, ModelColumn)
      ->setText(model ? shownText(models::modelName(*model)) : shownText(kLineUnknownModel));
  m_table->item(row, ModelColumn)->setData(kModelRole, model ? static_cast<int>(*model) : kNoModel);
  QString alarm;
  bool alarmed = false;
  // The alarm cell is filled only when both the model and an alarm were read; it reads "code
  // name", and it is red only when the code is not the model's noAlarmCode.
  if (model && drive.alarm) {
    const models::AlarmProfile& alarms = models::modelProfile(*model).alarms;
    alarm = QStringLiteral("%1 %2")
                .arg(drive.alarm->code)
                .arg(shownText(models::alarmName(alarms, drive.alarm->code)));
    alarmed = drive.alarm->code != alarms.noAlarmCode;
  }
  QTableWidgetItem* alarmCell = m_table->item(row, AlarmColumn);
  alarmCell->setText(alarm);
  // A drive in alarm stands out in the list.
  alarmCell->setForeground(alarmed ? QBrush(Qt::red) : m_table->palette().text());
  m_table->item(row, VersionColumn)
      ->setText(drive.version ? QString::fromStdString(*drive.version) : QString());
  // A recognised drive shows its reported problem; an unrecognised one shows why it was not
  // recognised.
  m_table->item(row, NoteColumn)
      ->setText(QString::fromStdString(model ? drive.problem : drive.recognition.reason));
}

void LineScanWindow::openDriveAt(int row) {
  // Public and called with any row, so it is bounds-checked here as well.
  if (row < 0 || row >= m_table->rowCount()) {
    return;
  }
  const int station = m_table->item(row, StationColumn)->data(Qt::UserRole).toInt();
  const int model = m_table->item(row, ModelColumn)->data(kModelRole).toInt();
  if (model == kNoModel) {
    m_dialogs.showMessage(this, shownText(kLineUnknownDrive).arg(station));
    return;
  }
  const Program program{models::loaderName(static_cast<models::Model>(model))};
  // The loader takes the line over: this window lets the port go first.
  stopWatch();
  showState(shownText(kLineStopped));
  // Example: "--port /dev/ttyUSB0 --baud 57600 --station 5". stopWatch leaves m_scannedPort and
  // m_scannedBaud as they were, so they are still the scan's values here.
  const QStringList arguments{QStringLiteral("--port"),    m_scannedPort,
                              QStringLiteral("--baud"),    QString::number(m_scannedBaud),
                              QStringLiteral("--station"), QString::number(station)};
  // On failure the starter has already shown its message, and the window stays open with the watch
  // stopped.
  if (m_starter.start(this, program, arguments)) {
    Q_EMIT programStarted();
  }
}

void LineScanWindow::closeEvent(QCloseEvent* event) {
  // Closing only hides the window, so the port is let go here and a later Scan reopens it.
  stopWatch();
  event->accept();
}

}  // namespace tarvo::station
