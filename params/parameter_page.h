#pragma once

#include <QHash>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/model_profile.h"
#include "params/page_logic.h"
#include "runtime/link/drive_link.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo::ui {
class Dialogs;
}

// One parameter page (TForm_P1 ... TForm_P9), built from the model's group table: a row
// per parameter with its code, name, the value the drive holds, an input and a write
// button. It reads the whole group when it is first shown and on "새로읽기", and writes
// one parameter per button with the interlocks of its row. The page owns the link while
// it is open (the status reader is stopped by whoever opened it).
namespace tarvo::params {

class ParameterPage : public QWidget {
  Q_OBJECT

 public:
  ParameterPage(const models::ModelProfile& profile, const models::ParameterGroup& group,
                link::DriveLink& drive, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~ParameterPage() override;

  [[nodiscard]] const models::ParameterGroup& group() const { return m_group; }
  // True once the first group read has finished (whatever its outcome).
  [[nodiscard]] bool firstReadDone() const { return m_firstReadDone; }

  // The KV-200S position teaching window, opened by "JOG" for the chosen target row.
  // Without it the button says the window is not available.
  void setTeachingOpener(std::function<void(const models::ParameterRow&)> open) {
    m_openTeaching = std::move(open);
  }
  // Puts `text` into the row's edit and presses its write button: the position a
  // teaching window stores goes through the row's own checks, interlock and read-back.
  void writeRowText(const models::ParameterRow& row, const QString& text);

 Q_SIGNALS:
  // The page has closed (and will be deleted): the opener gives the link back.
  void closed(int groupNumber);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct RowControls {
    const models::ParameterRow* row = nullptr;
    QLabel* display = nullptr;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* button = nullptr;
    QLabel* derivedDisplay = nullptr;
  };

  // Layout (parameter_page.cpp).
  void buildRows(QGridLayout* grid, int column, std::size_t first, std::size_t last);
  void addHeadings(QGridLayout* grid, int column);
  int addRow(QGridLayout* grid, int gridRow, int column, RowControls& controls);
  QWidget* buildTeachingSelector();
  void shade(QLabel* label, std::string_view code) const;

  // Actions (parameter_page_actions.cpp).
  void firstRead();
  void readGroup();
  void btnReflashClick();
  void writeClick(RowControls& controls);
  void runInitialisation(RowControls& controls);
  void applyMotorIdRule(std::string_view motorIdText, bool emptyConstants);
  void motorListChanged(int index);
  void updateDerived(const RowControls& controls);
  void openTeaching();
  [[nodiscard]] RowInput inputOf(const RowControls& controls) const;
  [[nodiscard]] bool isMotorConstantRow(const models::ParameterRow& row) const;

  const models::ModelProfile& m_profile;
  const models::ParameterGroup& m_group;
  link::DriveLink& m_drive;
  ui::Dialogs& m_dialogs;
  std::vector<RowControls> m_rows;  // table order
  QPushButton* m_refresh = nullptr;
  QComboBox* m_teachingSelector = nullptr;
  std::function<void(const models::ParameterRow&)> m_openTeaching;
  QTimer m_firstRead;
  bool m_open = true;  // cleared when the page closes: late results are not shown
  bool m_firstShow = true;
  bool m_firstReadDone = false;
};

}  // namespace tarvo::params
