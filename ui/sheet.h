#pragma once

#include <QString>
#include <QTableWidget>

#include <vector>

// A spreadsheet on screen: a grid of text cells addressed like a spreadsheet's, rows and
// columns counted from 1, with the column letters and row numbers as headers. It holds
// texts only; what a sheet means is its owner's business.
namespace tarvo::ui {

// The texts of a sheet, ready to be written to a file.
struct SheetContent {
  struct Cell {
    int row = 0;  // from 1
    int column = 0;
    QString text;
  };
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;        // the cells that hold text, row by row
  std::vector<int> columnWidths;  // on screen, in pixels, one per column
};

// "A" for column 1, "Z" for 26, "AA" for 27.
QString columnLetters(int column);

class Sheet : public QTableWidget {
  Q_OBJECT

 public:
  Sheet(int rows, int columns, QWidget* parent = nullptr);

  // Sets the text of a cell; the sheet grows when the cell lies beyond it.
  void setText(int row, int column, const QString& text);
  // The text of a cell; empty for a cell beyond the sheet.
  [[nodiscard]] QString text(int row, int column) const;
  void clearCell(int row, int column);
  // Widens every column whose texts are wider than it, by `padding` pixels beyond the
  // widest text; never narrows one.
  void widenColumnsToTexts(int padding);
  // Every cell that holds text, with the sheet's size and column widths.
  [[nodiscard]] SheetContent content() const;

 private:
  void ensureSize(int rows, int columns);
};

}  // namespace tarvo::ui
