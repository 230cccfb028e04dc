#pragma once

#include <QWidget>

#include <vector>

#include "files/parameter_compare.h"

class QTableWidget;

// A file and a drive side by side, one row per parameter, the rows that differ marked:
// what a download would change, before anything is written.
namespace tarvo::files {

class TForm_Compare : public QWidget {
  Q_OBJECT

 public:
  TForm_Compare(const QString& fileName, const std::vector<ParameterComparison>& rows,
                QWidget* parent);

  [[nodiscard]] int differingRows() const { return m_differing; }

 private:
  QTableWidget* m_grid;
  int m_differing = 0;
};

// The window's texts.
inline constexpr const char* kCompareCaption = "Compare";
inline constexpr const char* kCompareWindowName = "TForm_Compare";
inline constexpr const char* kCompareGridName = "Grid_Compare";
inline constexpr const char* kCompareSummaryName = "Label_Compare";
inline constexpr const char* kDifferenceMark = "≠";

}  // namespace tarvo::files
