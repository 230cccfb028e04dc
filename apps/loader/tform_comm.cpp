/*
 * Builds the link settings dialog from the link profile and turns its picks into a PortChoice when
 * OK is pressed. The port list holds the described port numbers first and any offered ports after
 * them. Each list is read through pickedIndex, so only a pick that matches an item changes a
 * setting. applyChoice turns those picks into the new choice, and an offered port's device path is
 * set afterwards. The dialog is not deleted on close, so the caller reads result() after exec
 * returns.
 */
#include "apps/loader/tform_comm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::loader {
namespace {

using ui::qtText;
using ui::shownText;

// The longest wait for a reply the dialog offers.
constexpr int kMostResponseWaitMs = 60000;

// Returns the picked item's index, or nothing. In an editable list the index can stay on an item
// while its text is edited: with "9600" at index 2 and "96000" typed, the texts differ and nothing
// is returned. An index of -1 also gives nothing.
std::optional<std::size_t> pickedIndex(const QComboBox* list) {
  const int index = list->currentIndex();
  // A typed text that is not an item leaves the setting unchanged.
  if (index < 0 || list->currentText() != list->itemText(index)) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(index);
}

}  // namespace

TForm_COMM::TForm_COMM(const models::LinkProfile& profile, PortChoice current, QWidget* mainWindow,
                       PortOffer offer)
    : QDialog(nullptr),
      m_profile(profile),
      m_mainWindow(mainWindow),
      m_result(std::move(current)),
      m_offer(std::move(offer)) {
  setObjectName(qtText(models::kLinkSettingsFormName));
  setWindowTitle(shownText(profile.settingsDialog.caption));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* form = new QFormLayout;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);

  m_port = addList(models::kCommPortList);
  // Wide enough to show a typed network port whole ("modbus-tcp://192.168.10.20:502").
  m_port->setMinimumContentsLength(32);
  m_port->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  form->addRow(shownText(models::kCommPortList.label), m_port);
  // Must come after addList: the offered ports are appended after the described port items, and
  // only then is the port in use selected.
  offerPorts();
  m_baud = new QComboBox(this);
  m_baud->setObjectName(qtText(models::kBaudRateListName));
  m_baud->setEditable(true);
  for (const std::uint32_t rate : profile.settingsDialog.baudRates) {
    m_baud->addItem(QString::number(rate));
  }
  // The preselected baud is an index into baudRates. Without one the list shows
  // kBaudRateInitialText at index -1, which pickedIndex reads as no pick, so the current baud
  // stays unless the user picks one.
  if (profile.settingsDialog.preselectedBaud) {
    m_baud->setCurrentIndex(static_cast<int>(*profile.settingsDialog.preselectedBaud));
  } else {
    m_baud->setCurrentIndex(-1);
    m_baud->setEditText(shownText(models::kBaudRateInitialText));
  }
  form->addRow(shownText(models::kBaudRateLabel), m_baud);
  m_dataBits = addList(models::kDataBitsList);
  form->addRow(shownText(models::kDataBitsList.label), m_dataBits);
  m_parity = addList(models::kParityList);
  form->addRow(shownText(models::kParityList.label), m_parity);
  m_stopBits = addList(models::kStopBitsList);
  form->addRow(shownText(models::kStopBitsList.label), m_stopBits);
  m_flow = addList(models::kFlowList);
  form->addRow(shownText(models::kFlowList.label), m_flow);
  // How long each reply is waited for; a drive behind a slow network may need more.
  m_responseWait = new QSpinBox(this);
  m_responseWait->setObjectName(QStringLiteral("ResponseWait"));
  // At 0 the box shows "표준", the standard wait.
  m_responseWait->setRange(0, kMostResponseWaitMs);
  m_responseWait->setSingleStep(100);
  m_responseWait->setSpecialValueText(shownText("표준"));
  m_responseWait->setSuffix(QStringLiteral(" ms"));
  m_responseWait->setValue(m_result.responseWaitMs);
  m_responseWait->setToolTip(
      shownText("응답을 기다리는 시간. 표준: 1000 ms, 네트워크 포트는 "
                "500 ms (Modbus TCP 게이트웨이는 1000 ms)를 더합니다."));
  form->addRow(shownText("응답 대기"), m_responseWait);

  auto* ok = new QPushButton(shownText(models::kSettingsOkCaption), this);
  ok->setObjectName(qtText(models::kSettingsOkButtonName));
  ok->setDefault(true);
  layout->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &TForm_COMM::btnOKClick);

  // Enabled again by done, or by the destructor if the dialog is destroyed without closing.
  if (m_mainWindow != nullptr) {
    m_mainWindow->setEnabled(false);
  }
}

TForm_COMM::~TForm_COMM() {
  if (m_mainWindow != nullptr) {
    m_mainWindow->setEnabled(true);
  }
}

void TForm_COMM::done(int result) {
  if (m_mainWindow != nullptr) {
    m_mainWindow->setEnabled(true);
  }
  QDialog::done(result);
}

// Builds one settings list: editable unless pickOnly, items in profile order, and the preselected
// index or -1 (nothing shown, read as no pick).
QComboBox* TForm_COMM::addList(const models::LinkSettingsList& list) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(qtText(list.objectName));
  combo->setEditable(!list.pickOnly);
  for (const std::string_view item : list.items) {
    combo->addItem(shownText(item));
  }
  combo->setCurrentIndex(list.preselected ? static_cast<int>(*list.preselected) : -1);
  return combo;
}

void TForm_COMM::offerPorts() {
  // Without dialogs, no confirmation could be asked for another model's drive, so no port is
  // offered; this also means pickedOffer never returns an entry while dialogs is null.
  if (m_offer.dialogs == nullptr) {
    m_offer.ports.clear();
  }
  for (const PortEntry& entry : m_offer.ports) {
    m_port->addItem(entry.description + otherModelMark(entry, m_offer.ownModel));
  }
  // The port in use: a device path (an offered port, or as typed), or its number.
  const QString device = QString::fromStdString(m_result.devicePath);
  // A device path selects its offered port when one matches, or else is put in as typed text.
  // Offered port i sits at kCommPortItems.size() + i: with four described ports, the second offer
  // is index 5.
  if (!device.isEmpty()) {
    for (qsizetype i = 0; i < m_offer.ports.size(); ++i) {
      if (m_offer.ports[i].device == device) {
        m_port->setCurrentIndex(static_cast<int>(models::kCommPortItems.size() + i));
        return;
      }
    }
    m_port->setEditText(device);
  } else if (m_result.settings.portNumber > 0) {
    m_port->setCurrentIndex(m_result.settings.portNumber);
  }
}

const PortEntry* TForm_COMM::pickedOffer() const {
  const std::optional<std::size_t> index = pickedIndex(m_port);
  // Indexes below kCommPortItems.size() are described port numbers, not offers; the check against
  // ports covers an index past the last offer.
  if (!index || *index < models::kCommPortItems.size()) {
    return nullptr;
  }
  const std::size_t offered = *index - models::kCommPortItems.size();
  return offered < static_cast<std::size_t>(m_offer.ports.size())
             ? &m_offer.ports[static_cast<qsizetype>(offered)]
             : nullptr;
}

void TForm_COMM::btnOKClick() {
  LinkSettingsChoice choice;
  choice.port = pickedIndex(m_port);
  choice.typedPort = m_port->currentText().trimmed().toStdString();
  std::string offeredDevice;
  // Picking an offered port replaces the port number and typed text with its device path, after a
  // confirmation when it is another model's drive.
  if (const PortEntry* offered = pickedOffer()) {
    const QString question = otherModelQuestion(*offered, m_offer.ownModel);
    if (!question.isEmpty() && !m_offer.dialogs->confirm(this, question)) {
      return;  // the dialog stays open for another choice
    }
    // Cleared so applyChoice takes neither the list index nor the shown description as the port.
    choice.port = std::nullopt;
    choice.typedPort.clear();
    offeredDevice = offered->device.toStdString();
  }
  choice.baud = pickedIndex(m_baud);
  choice.dataBits = pickedIndex(m_dataBits);
  choice.parity = pickedIndex(m_parity);
  choice.stopBits = pickedIndex(m_stopBits);
  choice.flow = pickedIndex(m_flow);
  m_result = applyChoice(m_result, choice, m_profile.settingsDialog.baudRates);
  m_result.responseWaitMs = m_responseWait->value();
  // Set after applyChoice so its result cannot overwrite the offered device.
  if (!offeredDevice.empty()) {
    m_result.devicePath = offeredDevice;
  }
  accept();
}

}  // namespace tarvo::loader
