#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "models/link_profile.h"

class QComboBox;

namespace tarvo::loader {

// The station ID dialog: the user picks (or types) the drive's station address. It has
// no title-bar buttons; "확인" closes it and the connection goes on with the text.
class TForm_ID : public QDialog {
  Q_OBJECT

 public:
  // `offered`: the station the loader last connected to, shown instead of the first.
  TForm_ID(const models::StationProfile& station, QWidget* parent = nullptr,
           std::optional<int> offered = std::nullopt);

  // The text of the station list as the dialog was closed, e.g. "1" or a typed "7".
  [[nodiscard]] QString stationText() const;

 private:
  QComboBox* m_list = nullptr;
};

}  // namespace tarvo::loader
