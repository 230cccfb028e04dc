#pragma once

#include <QString>

#include <optional>

#include "ui/sheet.h"

// Saving a sheet: as an Office Open XML workbook, or printed to a PDF page. Both write
// to a temporary file beside the target and rename it into place, so a failed save
// leaves the file that was there untouched. Each gives back the error text, or none when
// the file was saved.
namespace tarvo::ui {

struct SheetPageSetup {
  QString sheetName;  // the workbook's only sheet
  // The page footer in spreadsheet footer codes: "&P" is the page number, "&&" an "&".
  QString footer;
  // A line of plain text above the sheet (what the sheet is of, and when); none if empty.
  QString header;
};

// One sheet named setup.sheetName, every text written as a string cell exactly as shown,
// the footer as the sheet's page footer, the header line as its page header (left), the
// column widths as on screen.
[[nodiscard]] std::optional<QString> saveWorkbook(const SheetContent& content,
                                                  const SheetPageSetup& setup, const QString& path);

// The used part of the sheet on one A4 page (scaled down to fit, never up), with grid
// lines, the header line above it and the footer of page 1 below it.
[[nodiscard]] std::optional<QString> savePdf(const SheetContent& content,
                                             const SheetPageSetup& setup, const QString& path);

// The footer as printed on page `page`: "&P" gives the page number, "&&" an "&".
QString footerText(const QString& footer, int page);

}  // namespace tarvo::ui
