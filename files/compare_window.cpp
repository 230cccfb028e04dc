/*
 * Builds a separate, always-on-top window listing ParameterComparison rows in a five-column
 * read-only table, one table row per comparison. Rows whose differs flag is set are drawn bold on
 * a light orange background and counted into m_differing, which differingRows reports and the
 * summary label above the table quotes. The constructor does all the work, and a Close button
 * closes the window, which then deletes itself because of WA_DeleteOnClose.
 */
#include "files/compare_window.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "params/write_report.h"
#include "ui/language.h"

namespace tarvo::files {
namespace {

// The order here is the order of the header labels set in the constructor, and ColumnCount is both
// the column count and the bound of the styling loop.
enum Column { Mark, Code, Name, File, Drive, ColumnCount };

QTableWidgetItem* item(const QString& text) {
  auto* cell = new QTableWidgetItem(text);
  // Qt::ItemIsEditable is left out, so cells can be selected and copied but never edited in place.
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return cell;
}

QTableWidgetItem* item(const std::string& text) {
  return item(QString::fromStdString(text));
}

// A value with what it stands for where the row is chosen from a list: "2 (Position)".
QTableWidgetItem* valueItem(const models::ParameterRow* row, const std::string& text) {
  // A null row shows the text alone; with a row, the meaning is appended only when the text
  // matches one of that row's choices.
  QString shown = QString::fromStdString(text);
  if (row != nullptr) {
    if (const auto meaning = params::choiceMeaningOfText(*row, text)) {
      shown += QStringLiteral(" (%1)").arg(ui::shownText(*meaning));
    }
  }
  return item(shown);
}

}  // namespace

TForm_Compare::TForm_Compare(const QString& fileName, const std::vector<ParameterComparison>& rows,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_grid(new QTableWidget(this)) {
  // Qt frees the window when it closes, so a caller must not use its pointer after the window has
  // been closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromLatin1(kCompareWindowName));
  setWindowTitle(QStringLiteral("%1 %2").arg(QString::fromLatin1(kCompareCaption), fileName));

  m_grid->setObjectName(QString::fromLatin1(kCompareGridName));
  m_grid->setColumnCount(ColumnCount);
  m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Parameter"), QStringLiteral("Name"),
                                     QStringLiteral("File"), QStringLiteral("Drive")});
  m_grid->verticalHeader()->setVisible(false);
  // The row count is set before filling, so every setItem below lands in an existing row.
  m_grid->setRowCount(static_cast<int>(rows.size()));
  QFont bold = m_grid->font();
  bold.setBold(true);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ParameterComparison& row = rows[static_cast<std::size_t>(r)];
    // Rows that agree still get an empty Mark cell, so every column of every row holds an item.
    m_grid->setItem(r, Mark, item(QString::fromUtf8(row.differs ? kDifferenceMark : "")));
    m_grid->setItem(r, Code, item(row.values.code));
    m_grid->setItem(r, Name, item(ui::shownText(row.values.name)));
    m_grid->setItem(r, File, valueItem(row.values.row, row.values.left));
    m_grid->setItem(r, Drive, valueItem(row.values.row, row.values.right));
    if (row.differs) {
      ++m_differing;
      // Every column was filled above, so item(r, c) is never null here.
      for (int c = 0; c < ColumnCount; ++c) {
        m_grid->item(r, c)->setFont(bold);
        m_grid->item(r, c)->setBackground(QBrush(QColor(255, 226, 196)));
      }
    }
  }
  // Called after all cells are filled, so widths fit the final texts, including any appended
  // choice meanings.
  m_grid->resizeColumnsToContents();

  // For example, 3 differing rows out of 40 give "3 of 40 parameters differ (marked ≠).", and no
  // differing rows give the first text.
  auto* summary =
      new QLabel(m_differing == 0 ? QStringLiteral("The drive holds every value of the file.")
                                  : QStringLiteral("%1 of %2 parameters differ (marked %3).")
                                        .arg(m_differing)
                                        .arg(rows.size())
                                        .arg(QString::fromUtf8(kDifferenceMark)),
                 this);
  summary->setObjectName(QString::fromLatin1(kCompareSummaryName));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(m_grid);
  layout->addWidget(close, 0, Qt::AlignRight);
  // Only a starting size; the user can still resize the window.
  resize(560, 520);
}

}  // namespace tarvo::files
