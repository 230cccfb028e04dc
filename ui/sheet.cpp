/*
 * Wraps a QTableWidget so callers address cells from 1 while Qt indexes from 0. It grows the grid
 * on demand, with letter headers on new columns, and exports the cells that hold text, with size
 * and column widths, as SheetContent; editing is switched off.
 */
#include "ui/sheet.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>

namespace tarvo::ui {

QString columnLetters(int column) {
  QString letters;
  // Each digit subtracts one first, so there is no zero digit; 28 gives 'B' with rest 27/26 = 1,
  // then 'A', making "AB". Zero or below gives an empty string.
  for (int rest = column; rest > 0; rest = (rest - 1) / 26) {
    letters.prepend(QChar(u'A' + (rest - 1) % 26));
  }
  return letters;
}

Sheet::Sheet(int rows, int columns, QWidget* parent) : QTableWidget(parent) {
  // The user reads the sheet; its texts come from its owner.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  ensureSize(rows, columns);
  // Rows are the font's line height plus 6 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

// Only ever grows. New columns are headed from the old count plus one, so existing headers stay as
// they are.
void Sheet::ensureSize(int rows, int columns) {
  if (rows > rowCount()) {
    setRowCount(rows);
  }
  if (columns > columnCount()) {
    const int first = columnCount() + 1;
    setColumnCount(columns);
    for (int column = first; column <= columns; ++column) {
      setHorizontalHeaderItem(column - 1, new QTableWidgetItem(columnLetters(column)));
    }
  }
}

void Sheet::setText(int row, int column, const QString& text) {
  // A row or column below 1 is ignored rather than grown to.
  if (row < 1 || column < 1) {
    return;
  }
  ensureSize(row, column);
  QTableWidgetItem* cell = item(row - 1, column - 1);
  if (cell == nullptr) {
    setItem(row - 1, column - 1, new QTableWidgetItem(text));
  } else {
    cell->setText(text);
  }
}

QString Sheet::text(int row, int column) const {
  // item() gives null both beyond the grid and for a cell never set, so both read as empty.
  const QTableWidgetItem* cell = item(row - 1, column - 1);
  return cell != nullptr ? cell->text() : QString();
}

void Sheet::clearCell(int row, int column) {
  if (item(row - 1, column - 1) != nullptr) {
    // takeItem hands the item back to the caller, so it must be deleted here.
    delete takeItem(row - 1, column - 1);
  }
}

void Sheet::widenColumnsToTexts(int padding) {
  const QFontMetrics metrics(font());
  for (int column = 0; column < columnCount(); ++column) {
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
      if (const QTableWidgetItem* cell = item(row, column)) {
        widest = std::max(widest, metrics.horizontalAdvance(cell->text()));
      }
    }
    // Compared against the current width, so a column is only ever widened.
    if (widest + padding > columnWidth(column)) {
      setColumnWidth(column, widest + padding);
    }
  }
}

SheetContent Sheet::content() const {
  SheetContent content;
  content.rows = rowCount();
  content.columns = columnCount();
  for (int column = 0; column < columnCount(); ++column) {
    content.columnWidths.push_back(columnWidth(column));
  }
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      const QTableWidgetItem* cell = item(row, column);
      // An item holding empty text is left out; coordinates go back to counting from 1.
      if (cell != nullptr && !cell->text().isEmpty()) {
        content.cells.push_back({row + 1, column + 1, cell->text()});
      }
    }
  }
  return content;
}

}  // namespace tarvo::ui
