#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/model_profile.h"
#include "pages/link_page.h"
#include "params/page_logic.h"
#include "params/page_rows.h"
#include "runtime/link/drive_link.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One parameter page (TForm_P1 ... TForm_P9), built from the model's group table: a row
// per parameter with its code, name, the value the drive holds, an input and a write
// button. It reads the whole group when it is first shown and on "새로읽기", and writes
// one parameter per button with the interlocks of its row. The page owns the link while
// it is open (the status reader is stopped by whoever opened it); it stays on top where
// its group says so. What each row shows comes from the page's row values (PageRows).
namespace tarvo::params {

class ParameterPage : public pages::LinkPage {
  Q_OBJECT

 public:
  ParameterPage(const models::ModelProfile& profile, const models::ParameterGroup& group,
                link::DriveLink& drive, ui::Dialogs& dialogs, QWidget* parent = nullptr);
  ~ParameterPage() override;

  [[nodiscard]] const models::ParameterGroup& group() const { return m_group; }

  // The KV-200S position teaching window, opened by "JOG" for the chosen target row.
  // Without it the button says the window is not available.
  void setTeachingOpener(std::function<void(const models::ParameterRow&)> open) {
    m_openTeaching = std::move(open);
  }
  // Puts `text` into the row's edit and presses its write button: the position a
  // teaching window stores goes through the row's own checks, interlock and read-back.
  void writeRowText(const models::ParameterRow& row, const QString& text);

 protected:
  // The first group read, once the page is on screen.
  void readOnFirstShow() override { readGroup(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  struct RowControls {
    const models::ParameterRow* row = nullptr;
    std::size_t index = 0;  // the row's place in the group and in m_values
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
  void readGroup();
  // Shows what the row values hold for the row.
  void paint(const RowControls& controls);
  void clearRow(const RowControls& controls);
  void btnReflashClick();
  void writeClick(RowControls& controls);
  void runInitialisation(RowControls& controls);
  // A catalogued motor hides the motor constants; a motor without catalogue ID shows
  // them, emptied after a read (`emptyConstants`) so they are ready for input.
  void applyMotorIdRule(std::optional<bool> catalogued, bool emptyConstants);
  void motorListChanged(int index);
  void updateDerived(const RowControls& controls);
  void openTeaching();
  [[nodiscard]] RowInput inputOf(const RowControls& controls) const;

  const models::ParameterGroup& m_group;
  PageRows m_values;                // the rows' values: what each display shows
  std::vector<RowControls> m_rows;  // table order
  QPushButton* m_refresh = nullptr;
  QComboBox* m_teachingSelector = nullptr;
  std::function<void(const models::ParameterRow&)> m_openTeaching;
};

}  // namespace tarvo::params
