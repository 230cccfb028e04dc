/*
 * Builds the bus tool's window and runs its request cycle. A hex frame typed in the transmit line
 * is parsed by frameFromInput, can have its CRC appended, and is sent on the port held in m_port.
 * Each chunk of bytes the port reports is appended as hex to the receive line and to the log. A
 * choice in the settings box takes effect only through btnOKClick, which rewrites m_settings and
 * closes the port, so the next send reopens it with those settings. Closing the window closes the
 * port and starts the sibling launcher.
 */
#include "apps/bus-tool/tform_user.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "link/exception_reply.h"
#include "link/hex_text.h"
#include "runtime/link/open_failure_message.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/language_menu.h"
#include "ui/network_ports.h"
#include "ui/sibling_program.h"
#include "ui/window_placement.h"

namespace tarvo::bustool {
namespace {

// Ports "0" through this number are the first items of the port list, so each item's index equals
// its port number and the extra ports start at index kHighestPortNumber + 1, which is 31.
constexpr int kHighestPortNumber = 30;
constexpr std::array<int, 4> kBaudRates{9600, 19200, 38400, 57600};
// Used both as the list index selected at start and as the port number given to
// deviceForPortNumber. The two agree only because item n reads "n".
constexpr int kStartPortNumber = 1;  // COM1
const QColor kBlue{0, 0, 255};

// Only the label's text colour changes; the object name lets the label be found by name.
QLabel* blueLabel(const QString& name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kBlue);
  label->setPalette(palette);
  return label;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* pushButton = new QPushButton(caption, parent);
  pushButton->setObjectName(name);
  return pushButton;
}

// Turns a failed parse into the sentence shown to the user. For a bad character, 1 is added to
// position so the count starts at 1: position 2 is reported as the 3rd character. A frame without
// an error gives an empty string.
QString hexErrorMessage(const link::HexFrame& frame) {
  switch (frame.error) {
    case link::HexError::OddDigits:
      return ui::shownText("16진수 자리 수가 홀수입니다. 한 바이트는 두 자리로 입력하십시오.");
    case link::HexError::TooLong:
      return ui::shownText("프레임은 최대 %1바이트(%2자리)까지입니다.")
          .arg(link::kMaxHexFrameBytes)
          .arg(link::kMaxHexFrameBytes * 2);
    case link::HexError::BadCharacter:
      return ui::shownText("%1번째 글자 '%2'은(는) 16진수가 아닙니다.")
          .arg(frame.position + 1)
          .arg(QString::fromStdString(frame.badCharacterText));
    case link::HexError::None:
      break;
  }
  return {};
}

}  // namespace

// A null port argument falls back to a default-constructed AddressedPort, so m_port is never null
// after construction and every handler dereferences it without a check.
TForm_User::TForm_User(ui::Dialogs& dialogs, QString programFolder, QList<ExtraPort> extraPorts,
                       std::unique_ptr<link::SerialPort> port, QWidget* parent)
    : QWidget(parent),
      m_dialogs(dialogs),
      m_programFolder(std::move(programFolder)),
      m_extraPorts(std::move(extraPorts)),
      m_port(port ? std::move(port) : std::make_unique<link::AddressedPort>()) {
  setObjectName(QStringLiteral("TForm_User"));
  setWindowTitle(ui::shownText("BT Modbus Tool"));

  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  ui::addLanguageMenu(menus, this, m_dialogs);
  layout->setMenuBar(menus);
  auto* lines = new QGridLayout;
  lines->addWidget(blueLabel(QStringLiteral("Label_TX"), ui::shownText("송신 데이타"), this), 0, 0);
  m_transmit = new QLineEdit(this);
  m_transmit->setObjectName(QStringLiteral("Edit_TX"));
  lines->addWidget(m_transmit, 0, 1);
  lines->addWidget(blueLabel(QStringLiteral("Label_RX"), ui::shownText("수신 데이타"), this), 1, 0);
  m_received = new QLineEdit(this);
  m_received->setObjectName(QStringLiteral("Edit_RX"));
  QPalette blueText = m_received->palette();
  blueText.setColor(QPalette::Text, kBlue);
  m_received->setPalette(blueText);
  lines->addWidget(m_received, 1, 1);
  layout->addLayout(lines);

  auto* actions = new QHBoxLayout;
  QPushButton* crc = button(QStringLiteral("Btn_CRC"), ui::shownText("CRC값 작성"), this);
  QPushButton* send = button(QStringLiteral("Btn_Send"), ui::shownText("데이타 전송"), this);
  actions->addWidget(crc);
  actions->addWidget(send);
  layout->addLayout(actions);

  auto* settings = new QGroupBox(ui::shownText("통신 설정"), this);
  auto* settingsLayout = new QGridLayout(settings);
  settingsLayout->addWidget(new QLabel(QStringLiteral("Comm Port:"), settings), 0, 0);
  m_portList = new QComboBox(settings);
  m_portList->setObjectName(QStringLiteral("COMBOX_NUM"));
  // A device path (/dev/ttyUSB0) or a network port (tcp://HOST:PORT, rfc2217://,
  // modbus-tcp://) may be typed.
  m_portList->setEditable(true);
  // NoInsert keeps typed text out of the item list. The items therefore stay exactly the numbers
  // followed by the extra ports, which btnOKClick relies on to map an index back to a device.
  m_portList->setInsertPolicy(QComboBox::NoInsert);
  for (int number = 0; number <= kHighestPortNumber; ++number) {
    m_portList->addItem(QString::number(number));
  }
  for (const ExtraPort& extra : m_extraPorts) {
    m_portList->addItem(extra.description);
  }
  m_portList->setCurrentIndex(kStartPortNumber);
  settingsLayout->addWidget(m_portList, 0, 1);
  settingsLayout->addWidget(new QLabel(QStringLiteral("Baud Rate:"), settings), 1, 0);
  m_baudList = new QComboBox(settings);
  m_baudList->setObjectName(QStringLiteral("COMBOX_BAUD"));
  for (const int baud : kBaudRates) {
    m_baudList->addItem(QString::number(baud));
  }
  m_baudList->setCurrentIndex(0);
  settingsLayout->addWidget(m_baudList, 1, 1);
  QPushButton* ok = button(QStringLiteral("btnOK"), QStringLiteral("OK"), settings);
  settingsLayout->addWidget(ok, 0, 2, 2, 1);
  layout->addWidget(settings);

  m_log = new QPlainTextEdit(this);
  m_log->setObjectName(QStringLiteral("Memo1"));
  m_log->setReadOnly(true);
  layout->addWidget(m_log, 1);

  auto* bottom = new QHBoxLayout;
  QPushButton* clear = button(QStringLiteral("btnClear"), QStringLiteral("CLEAR"), this);
  QPushButton* exit = button(QStringLiteral("Button1"), QStringLiteral("EXIT"), this);
  bottom->addWidget(clear);
  bottom->addStretch();
  bottom->addWidget(exit);
  layout->addLayout(bottom);

  resize(455, 437);
  ui::centreOnScreen(*this);

  // m_settings is filled to match the initial selections, port 1 and the first baud rate, so a
  // send made before OK is pressed opens what the lists show.
  m_settings.device = link::deviceForPortNumber(kStartPortNumber);
  m_settings.baud = kBaudRates[0];

  connect(crc, &QPushButton::clicked, this, &TForm_User::Btn_CRCClick);
  connect(send, &QPushButton::clicked, this, &TForm_User::Btn_SendClick);
  connect(ok, &QPushButton::clicked, this, &TForm_User::btnOKClick);
  connect(clear, &QPushButton::clicked, this, &TForm_User::btnClearClick);
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  // Replies arrive asynchronously. The port's bytesAvailable signal drives
  // ApdComPort1TriggerAvail, possibly several times for one reply.
  connect(m_port.get(), &link::SerialPort::bytesAvailable, this,
          &TForm_User::ApdComPort1TriggerAvail);
}

TForm_User::~TForm_User() = default;

std::optional<std::vector<std::uint8_t>> TForm_User::frameFromInput() {
  // The whole transmit text is parsed each time, so a text that already ends in a CRC is parsed
  // with those CRC bytes as part of the frame.
  const link::HexFrame frame = link::parseHexFrame(m_transmit->text().toStdString());
  if (!frame.ok()) {
    m_dialogs.showMessage(this, hexErrorMessage(frame));
    return std::nullopt;
  }
  return frame.bytes;
}

void TForm_User::Btn_CRCClick() {
  const auto bytes = frameFromInput();
  if (bytes) {
    // The CRC's hex is appended to the text as typed. Pressing the button twice computes the
    // second CRC over a frame that already holds the first one.
    m_transmit->setText(m_transmit->text() + QString::fromStdString(link::crcHex(*bytes)));
  }
}

void TForm_User::Btn_SendClick() {
  // The receive line is cleared first, so the reply to this send accumulates from empty. It stays
  // cleared even when parsing or opening then fails.
  m_received->clear();
  const auto bytes = frameFromInput();
  // An empty frame sends nothing and shows no message.
  if (!bytes || bytes->empty()) {
    return;
  }
  // The port opens lazily, only when it is not already open, with m_settings as they stand at that
  // moment.
  if (!m_port->isOpen() && !m_port->open(m_settings)) {
    // A failure the user can fix is named with its fix; any other with the port's text.
    const std::optional<QString> fixable = link::openFailureMessage(m_port->lastOpenFailure());
    if (fixable) {
      m_dialogs.showMessage(this, *fixable);
      return;
    }
    // A blank device is shown as "-" so that the message has no empty gap.
    m_dialogs.showMessage(
        this, ui::shownText("통신포트를 열 수 없습니다: %1 (%2)")
                  .arg(m_settings.device.isEmpty() ? QStringLiteral("-") : m_settings.device,
                       m_port->lastError()));
    return;
  }
  // Reached whenever the port is open, whether it opened now or on an earlier send. The device is
  // recorded before the send, so it is recorded even when the send fails.
  ui::rememberNetworkPort(m_settings.device);  // a network port that opened is offered again
  if (!m_port->send(*bytes)) {
    m_dialogs.showMessage(this, ui::shownText("전송하지 못했습니다: %1").arg(m_settings.device));
  }
}

// Each chunk is appended to the receive line, and then the whole accumulated line is logged. A
// reply that arrives in two chunks therefore puts two log lines, and the second repeats the bytes
// of the first.
void TForm_User::ApdComPort1TriggerAvail() {
  const QByteArray bytes = m_port->readAll();
  if (bytes.isEmpty()) {
    return;
  }
  // A view of the QByteArray's bytes as unsigned values; it is valid only while bytes lives.
  const std::span<const std::uint8_t> received(
      reinterpret_cast<const std::uint8_t*>(bytes.constData()),
      static_cast<std::size_t>(bytes.size()));
  m_received->setText(m_received->text() + QString::fromStdString(link::toHex(received)));
  m_log->appendPlainText(m_received->text());
  // An exception reply is said in words under its bytes.
  const link::HexFrame reply = link::parseHexFrame(m_received->text().toStdString());
  if (reply.ok()) {
    if (const auto said = link::exceptionReplyText(reply.bytes)) {
      m_log->appendPlainText(QString::fromStdString(*said));
    }
  }
}

// Maps the chosen item to a device. Item 5 gives deviceForPortNumber(5), item 31 gives
// m_extraPorts[0] and item 32 gives m_extraPorts[1]. Typed text that matches no item and is
// neither a path nor a URL leaves the device unchanged, while the baud rate and the close still
// apply.
void TForm_User::btnOKClick() {
  const int index = m_portList->currentIndex();
  const QString text = m_portList->currentText().trimmed();
  // The index counts as an item only while the edit text still equals that item's text. Text typed
  // over a selection falls through to the typed-device branch.
  if (index >= 0 && m_portList->itemText(index) == m_portList->currentText()) {
    m_settings.device = index <= kHighestPortNumber
                            ? link::deviceForPortNumber(index)
                            : m_extraPorts[index - kHighestPortNumber - 1].device;
  } else if (text.startsWith(QLatin1Char('/')) || text.contains(QStringLiteral("://"))) {
    m_settings.device = text;  // a device path or network port, checked when it opens
  }
  const int baud = m_baudList->currentIndex();
  // The bounds check also covers the -1 index that QComboBox reports when nothing is selected.
  if (baud >= 0 && static_cast<std::size_t>(baud) < kBaudRates.size()) {
    m_settings.baud = kBaudRates[static_cast<std::size_t>(baud)];
  }
  // Applied at once: an open port reopens with the new settings on the next send.
  m_port->close();
}

void TForm_User::btnClearClick() {
  m_log->clear();
}

// The event is always accepted, so closing is never refused. The launcher starts even when the
// port was never opened.
void TForm_User::closeEvent(QCloseEvent* event) {
  m_port->close();
  ui::startSiblingProgram(m_programFolder, QStringLiteral("TARVO-STATION"));
  event->accept();
}

}  // namespace tarvo::bustool
