// The layout of a parameter page: headings, one row per parameter (in one or two
// columns), the derived [rad/sec] rows, the teaching selector and the bottom buttons.
#include "params/parameter_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "params/row_description.h"
#include "ui/language.h"
#include "ui/text.h"
#include "ui/value_display.h"

namespace tarvo::params {
using ui::qtText;
using ui::shownText;
namespace {

// Grid columns of one row: code, name, value, input, button.
constexpr int kColumnsPerRow = 5;
// Minimum widths in pixels of the value displays and the inputs.
constexpr int kValueWidth = 90;
constexpr int kInputWidth = 110;
const QColor kStarredShade{212, 208, 200};  // the inactive-border grey
const QColor kSecondShade{0, 128, 128};     // teal

}  // namespace

// The page stays on top only when the group asks for it. m_rows points into group.rows, so the
// group must outlive the page.
ParameterPage::ParameterPage(const models::ModelProfile& profile,
                             const models::ParameterGroup& group, link::DriveLink& drive,
                             ui::Dialogs& dialogs, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent,
               group.staysOnTop ? Placement::StaysOnTop : Placement::Ordinary),
      m_group(group),
      m_values(group) {
  setObjectName(qtText(group.formName));
  setWindowTitle(shownText(group.pageCaption));
  // The button lambdas capture references to these entries, so m_rows must not be resized once the
  // rows are built.
  m_rows.resize(group.rows.size());
  for (std::size_t i = 0; i < group.rows.size(); ++i) {
    m_rows[i].row = &group.rows[i];
    m_rows[i].index = i;
  }

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->setHorizontalSpacing(6);
  const std::size_t count = group.rows.size();
  if (group.twoColumns) {
    // With two columns the first takes the extra row of an odd count: 9 rows give 5 and 4.
    const std::size_t half = (count + 1) / 2;
    buildRows(grid, 0, 0, half);
    // Grid column 5 stays empty as an 18-pixel gap, and the second half starts at column 6.
    grid->setColumnMinimumWidth(kColumnsPerRow, 18);
    buildRows(grid, kColumnsPerRow + 1, half, count);
  } else {
    buildRows(grid, 0, 0, count);
  }
  layout->addLayout(grid);
  // The teaching selector goes only on page 5, and only where the model offers position teaching.
  if (group.number == 5 && profile.testOperation.positionTeaching.available) {
    layout->addWidget(buildTeachingSelector());
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_refresh = new QPushButton(shownText(models::kRefreshCaption), this);
  m_refresh->setObjectName(qtText(models::kRefreshButtonName));
  auto* close = new QPushButton(shownText(group.closeCaption), this);
  close->setObjectName(qtText(models::kCloseButtonName));
  buttons->addWidget(m_refresh);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // Refresh runs btnReflashClick; Close goes through close(), so the close event decides whether
  // the page really closes.
  connect(m_refresh, &QPushButton::clicked, this, &ParameterPage::btnReflashClick);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

ParameterPage::~ParameterPage() = default;

void ParameterPage::addHeadings(QGridLayout* grid, int column) {
  grid->addWidget(new QLabel(shownText(models::kHeadingCode), this), 0, column);
  grid->addWidget(new QLabel(shownText(models::kHeadingName), this), 0, column + 1);
  grid->addWidget(new QLabel(shownText(models::kHeadingValue), this), 0, column + 2);
  // Group 1 gets no input heading in the fourth column.
  if (m_group.number != 1) {
    grid->addWidget(new QLabel(shownText(models::kHeadingInput), this), 0, column + 3);
  }
}

void ParameterPage::buildRows(QGridLayout* grid, int column, std::size_t first, std::size_t last) {
  addHeadings(grid, column);
  // Grid row 0 holds the headings. Each addRow returns the next free grid row, which is two ahead
  // for a derived row.
  int gridRow = 1;
  for (std::size_t i = first; i < last; ++i) {
    gridRow = addRow(grid, gridRow, column, m_rows[i]);
  }
}

void ParameterPage::shade(QLabel* label, std::string_view code) const {
  const models::PageProfile& pages = m_profile.pages;
  // Only codes starting with '*' are shaded, and only when the profile turns shading on. A code
  // listed in secondShadeRows gets teal with white text; any other starred code gets grey.
  if (!pages.shadeStarredRows || !code.starts_with('*')) {
    return;
  }
  const bool second = std::find(pages.secondShadeRows.begin(), pages.secondShadeRows.end(), code) !=
                      pages.secondShadeRows.end();
  // The label must fill its background for the Window colour to show.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, second ? kSecondShade : kStarredShade);
  if (second) {
    palette.setColor(QPalette::WindowText, Qt::white);
  }
  label->setPalette(palette);
}

int ParameterPage::addRow(QGridLayout* grid, int gridRow, int column, RowControls& controls) {
  const models::ParameterRow& row = *controls.row;
  auto* code = new QLabel(shownText(row.code), this);
  auto* name = new QLabel(shownText(row.name), this);
  shade(code, row.code);
  shade(name, row.code);
  controls.display = ui::valueDisplay(qtText(row.display()), kValueWidth, this);
  grid->addWidget(code, gridRow, column);
  grid->addWidget(name, gridRow, column + 1);
  grid->addWidget(controls.display, gridRow, column + 2);

  QWidget* input = nullptr;
  // The combo is editable so a value can be typed, and NoInsert keeps typed text out of the list.
  // It starts with no item picked, which RowInput reads as index -1.
  if (row.inputKind() == models::InputKind::Combo) {
    controls.combo = new QComboBox(this);
    controls.combo->setEditable(true);
    controls.combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view item : row.options.items) {
      controls.combo->addItem(shownText(item));
    }
    controls.combo->setCurrentIndex(-1);  // every input starts empty
    controls.combo->setEditText({});
    input = controls.combo;
  } else if (row.inputKind() == models::InputKind::Edit) {
    controls.edit = new QLineEdit(this);
    input = controls.edit;
  }
  if (input != nullptr) {
    input->setObjectName(qtText(row.input));
    input->setMinimumWidth(kInputWidth);
    // A hidden row keeps its display but hides its input and its button.
    input->setVisible(!row.options.hidden);
    grid->addWidget(input, gridRow, column + 3);
  }
  if (!row.button.empty()) {
    // An initialisation row shows its own command caption; every other button shows the common
    // write caption.
    const std::string_view caption = row.options.step == models::RowStep::Initialisation
                                         ? row.options.commandCaption
                                         : models::kWriteCaption;
    controls.button = new QPushButton(shownText(caption), this);
    controls.button->setObjectName(qtText(row.button));
    controls.button->setVisible(!row.options.hidden);
    grid->addWidget(controls.button, gridRow, column + 4);
    // The lambda holds a reference to the row's entry in m_rows and passes it to writeClick.
    connect(controls.button, &QPushButton::clicked, this,
            [this, &controls] { writeClick(controls); });
    // Enter in the row's input writes it, as its button does (a disabled button does
    // nothing); never the initialisation, which only its own button runs.
    QLineEdit* typed = controls.edit != nullptr    ? controls.edit
                       : controls.combo != nullptr ? controls.combo->lineEdit()
                                                   : nullptr;
    if (typed != nullptr && row.options.step != models::RowStep::Initialisation) {
      connect(typed, &QLineEdit::returnPressed, controls.button, &QPushButton::click);
    }
  }
  // Every control of the row tells what the parameter is and what it takes.
  const QString description = QString::fromStdString(
      params::rowDescription(row, models::usesCharacterLink(m_profile.model), &ui::shownString));
  // input is null for a row without one, hence the check below.
  for (QWidget* part : {static_cast<QWidget*>(code), static_cast<QWidget*>(name),
                        static_cast<QWidget*>(controls.display), input}) {
    if (part != nullptr) {
      part->setToolTip(description);
    }
  }
  // Picking a motor empties the motor constants only where the model's profile says so, and only
  // through the motor-ID row's combo.
  if (row.options.step == models::RowStep::MotorIdRule && controls.combo != nullptr &&
      m_profile.pages.motorListEmptiesConstants) {
    connect(controls.combo, &QComboBox::currentIndexChanged, this,
            &ParameterPage::motorListChanged);
  }
  ++gridRow;
  // A derived row adds a second grid row under it, with the same code, its derived name and a
  // display for the rad/sec value.
  if (row.options.step == models::RowStep::DerivedRadPerSec) {
    grid->addWidget(new QLabel(shownText(row.code), this), gridRow, column);
    grid->addWidget(new QLabel(shownText(row.options.derivedName), this), gridRow, column + 1);
    controls.derivedDisplay =
        ui::valueDisplay(qtText(row.options.derivedDisplay), kValueWidth, this);
    grid->addWidget(controls.derivedDisplay, gridRow, column + 2);
    ++gridRow;
  }
  return gridRow;
}

// Builds the group box that goes under the grid: a combo of teaching targets that starts with none
// picked, so its placeholder shows, and a button that runs openTeaching.
QWidget* ParameterPage::buildTeachingSelector() {
  const models::PositionTeachingProfile& teaching = m_profile.testOperation.positionTeaching;
  auto* box = new QGroupBox(shownText(teaching.groupBoxCaption), this);
  auto* layout = new QHBoxLayout(box);
  m_teachingSelector = new QComboBox(box);
  m_teachingSelector->setObjectName(qtText(teaching.selectorName));
  m_teachingSelector->setPlaceholderText(shownText(teaching.selectorPlaceholder));
  for (const std::string_view target : teaching.targets) {
    m_teachingSelector->addItem(shownText(target));
  }
  m_teachingSelector->setCurrentIndex(-1);
  auto* open = new QPushButton(shownText(teaching.openButton.caption), box);
  open->setObjectName(qtText(teaching.openButton.name));
  layout->addWidget(m_teachingSelector);
  layout->addWidget(open);
  layout->addStretch();
  connect(open, &QPushButton::clicked, this, &ParameterPage::openTeaching);
  return box;
}

}  // namespace tarvo::params
