/*
 * Builds the modal station ID dialog: an editable list of the described station items, showing the
 * offered station if one is given, and a confirm button that accepts the dialog. stationText then
 * reads the list's text.
 */
#include "apps/loader/tform_id.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::loader {
using ui::qtText;
using ui::shownText;
namespace {

constexpr int kMinimumWidth = 240;

}  // namespace

TForm_ID::TForm_ID(const models::StationProfile& station, QWidget* parent,
                   std::optional<int> offered)
    : QDialog(parent) {
  setObjectName(qtText(models::kStationIdFormName));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  if (!station.idDialogBanner.empty()) {
    auto* banner = new QLabel(shownText(station.idDialogBanner), this);
    layout->addWidget(banner);
  }
  m_list = new QComboBox(this);
  m_list->setObjectName(qtText(models::kStationIdListName));
  m_list->setEditable(true);
  for (const std::string_view item : models::kStationIdItems) {
    m_list->addItem(shownText(item));
  }
  m_list->setCurrentIndex(static_cast<int>(models::kStationIdPreselected));
  // The offered station picks its item when its exact number is listed, e.g. 3 finds "3";
  // otherwise it is shown as typed text, which stationText returns all the same.
  if (offered) {
    const int index = m_list->findText(QString::number(*offered));
    if (index >= 0) {
      m_list->setCurrentIndex(index);
    } else {
      m_list->setEditText(QString::number(*offered));
    }
  }
  layout->addWidget(m_list);
  auto* confirm = new QPushButton(shownText(models::kStationIdConfirmCaption), this);
  confirm->setObjectName(qtText(models::kStationIdConfirmName));
  confirm->setDefault(true);
  layout->addWidget(confirm);
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  // Wide enough for the window manager to show the program's name in the title bar
  // beside its buttons, not "TV..." only.
  setMinimumWidth(kMinimumWidth);
}

// Trimmed, so " 7 " reads as "7"; the text is parsed by the caller.
QString TForm_ID::stationText() const {
  return m_list->currentText().trimmed();
}

}  // namespace tarvo::loader
