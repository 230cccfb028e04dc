#include "ui/sheet_files.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>

#include "ui/file_save.h"

namespace tarvo::ui {
namespace {

using SaveError = std::optional<QString>;

QString cannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("The report could not be saved to %1: %2").arg(path, reason);
}

// Saves as every file of the suite is saved (ui/file_save.h): `write` fills a temporary
// file that replaces the target only when everything was written, never a device, pipe
// or folder. `write` gives back the bare reason when it fails.
SaveError saveInPlace(const QString& path, const SaveWriter& write) {
  if (SaveError failed = saveWhole(path, write)) {
    return cannotWrite(path, *failed);
  }
  return std::nullopt;
}

// Screen pixels to a spreadsheet column width (characters of the default font).
double workbookColumnWidth(int pixels) {
  constexpr double kPixelsPerCharacter = 7.0;
  constexpr double kPadding = 5.0;
  return std::max(1.0, (pixels - kPadding) / kPixelsPerCharacter);
}

// Spreadsheet programs print a footer without a section code in the centre; the code is
// written out so that every reader places it alike.
QString workbookFooter(const QString& footer) {
  const bool hasSection = footer.contains(QStringLiteral("&L")) ||
                          footer.contains(QStringLiteral("&C")) ||
                          footer.contains(QStringLiteral("&R"));
  return hasSection || footer.isEmpty() ? footer : QStringLiteral("&C") + footer;
}

// libxlsxwriter writes only to a named file, so the workbook is built in a scratch folder
// first and its bytes are then saved in place like any other file.
SaveError buildWorkbook(const SheetContent& content, const SheetPageSetup& setup,
                        const QString& scratchFolder, QByteArray& bytes) {
  const QString scratchPath = scratchFolder + QStringLiteral("/sheet.xlsx");
  QByteArray tmpdir = QFile::encodeName(scratchFolder);
  lxw_workbook_options options{};
  options.tmpdir = tmpdir.data();
  lxw_workbook* workbook = workbook_new_opt(QFile::encodeName(scratchPath).constData(), &options);
  if (workbook == nullptr) {
    return QStringLiteral("The workbook could not be created.");
  }
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, setup.sheetName.toUtf8().constData());
  lxw_error error = worksheet == nullptr ? LXW_ERROR_PARAMETER_VALIDATION : LXW_NO_ERROR;
  if (error == LXW_NO_ERROR) {
    error = worksheet_set_footer(worksheet, workbookFooter(setup.footer).toUtf8().constData());
  }
  if (error == LXW_NO_ERROR && !setup.header.isEmpty()) {
    // Plain text in the left section: an "&" of the text is written "&&".
    QString header = setup.header;
    header.replace(QLatin1Char('&'), QStringLiteral("&&"));
    error = worksheet_set_header(worksheet, (QStringLiteral("&L") + header).toUtf8().constData());
  }
  for (std::size_t column = 0; error == LXW_NO_ERROR && column < content.columnWidths.size();
       ++column) {
    const auto index = static_cast<lxw_col_t>(column);
    error = worksheet_set_column(worksheet, index, index,
                                 workbookColumnWidth(content.columnWidths[column]), nullptr);
  }
  for (const SheetContent::Cell& cell : content.cells) {
    if (error != LXW_NO_ERROR) {
      break;
    }
    error = worksheet_write_string(worksheet, static_cast<lxw_row_t>(cell.row - 1),
                                   static_cast<lxw_col_t>(cell.column - 1),
                                   cell.text.toUtf8().constData(), nullptr);
  }
  // Closing writes the file and frees the workbook, whatever happened before.
  const lxw_error closed = workbook_close(workbook);
  if (error == LXW_NO_ERROR) {
    error = closed;
  }
  if (error != LXW_NO_ERROR) {
    return QString::fromUtf8(lxw_strerror(error));
  }
  QFile scratch(scratchPath);
  if (!scratch.open(QIODevice::ReadOnly)) {
    return scratch.errorString();
  }
  bytes = scratch.readAll();
  return std::nullopt;
}

constexpr int kPrintResolution = 300;  // dots per inch of the PDF page
constexpr double kScreenResolution = 96.0;

// The rows and columns that hold text, from 1 to the last used one.
QSize usedRange(const SheetContent& content) {
  int rows = 0;
  int columns = 0;
  for (const SheetContent::Cell& cell : content.cells) {
    rows = std::max(rows, cell.row);
    columns = std::max(columns, cell.column);
  }
  return {columns, rows};
}

void drawSheet(QPainter& painter, const SheetContent& content, const QRectF& area) {
  const QSize used = usedRange(content);
  if (used.isEmpty()) {
    return;
  }
  // Laid out in screen pixels as on screen, then scaled into the printable area.
  constexpr double kRowHeight = 18.0;
  constexpr double kDefaultColumnWidth = 64.0;
  std::vector<double> left{0.0};
  for (int column = 0; column < used.width(); ++column) {
    const auto index = static_cast<std::size_t>(column);
    const double width = index < content.columnWidths.size()
                             ? static_cast<double>(content.columnWidths[index])
                             : kDefaultColumnWidth;
    left.push_back(left.back() + width);
  }
  const double width = left.back();
  const double height = kRowHeight * used.height();
  // Never larger than the sheet on screen would print at the page's resolution.
  const double largest = kPrintResolution / kScreenResolution;
  const double scale = std::min({area.width() / width, area.height() / height, largest});

  painter.save();
  painter.translate(area.topLeft());
  painter.scale(scale, scale);
  painter.setPen(QPen(Qt::lightGray, 0));
  for (int row = 0; row <= used.height(); ++row) {
    painter.drawLine(QPointF(0, row * kRowHeight), QPointF(width, row * kRowHeight));
  }
  for (const double x : left) {
    painter.drawLine(QPointF(x, 0), QPointF(x, height));
  }
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(kRowHeight * 0.65));
  painter.setFont(font);
  painter.setPen(Qt::black);
  constexpr double kPadding = 3.0;
  for (const SheetContent::Cell& cell : content.cells) {
    const auto column = static_cast<std::size_t>(cell.column - 1);
    const QRectF box(left[column] + kPadding, (cell.row - 1) * kRowHeight,
                     left[column + 1] - left[column] - 2 * kPadding, kRowHeight);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell.text);
  }
  painter.restore();
}

SaveError printPdf(const SheetContent& content, const SheetPageSetup& setup, QIODevice& device) {
  QPdfWriter pdf(&device);
  pdf.setTitle(setup.sheetName);
  pdf.setResolution(kPrintResolution);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&pdf)) {
    return QStringLiteral("The PDF page could not be started.");
  }
  const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
  QFont footerFont = painter.font();
  footerFont.setPointSizeF(9);
  const double footerHeight = QFontMetricsF(footerFont, &pdf).height() * 2;
  const double headerHeight = setup.header.isEmpty() ? 0.0 : footerHeight;
  drawSheet(painter, content, page.adjusted(0, headerHeight, 0, -footerHeight));
  painter.setFont(footerFont);
  painter.setPen(Qt::black);
  if (!setup.header.isEmpty()) {
    painter.drawText(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, setup.header);
  }
  painter.drawText(page, Qt::AlignHCenter | Qt::AlignBottom, footerText(setup.footer, 1));
  if (!painter.end()) {
    return QStringLiteral("The PDF page could not be finished.");
  }
  return std::nullopt;
}

}  // namespace

QString footerText(const QString& footer, int page) {
  QString text;
  for (qsizetype i = 0; i < footer.size(); ++i) {
    if (footer[i] != u'&' || i + 1 == footer.size()) {
      text += footer[i];
      continue;
    }
    const QChar code = footer[++i];
    if (code == u'P') {
      text += QString::number(page);
    } else if (code == u'&') {
      text += u'&';
    }
    // Any other code (section, font, date) only shapes the footer; it prints nothing.
  }
  return text;
}

std::optional<QString> saveWorkbook(const SheetContent& content, const SheetPageSetup& setup,
                                    const QString& path) {
  const QTemporaryDir scratch;
  if (!scratch.isValid()) {
    return cannotWrite(path, scratch.errorString());
  }
  QByteArray bytes;
  if (SaveError failed = buildWorkbook(content, setup, scratch.path(), bytes)) {
    return cannotWrite(path, *failed);
  }
  return saveInPlace(path, [&bytes](QIODevice& file) -> SaveError {
    if (file.write(bytes) != bytes.size()) {
      return file.errorString();
    }
    return std::nullopt;
  });
}

std::optional<QString> savePdf(const SheetContent& content, const SheetPageSetup& setup,
                               const QString& path) {
  return saveInPlace(path, [&content, &setup](QIODevice& file) -> SaveError {
    return printPdf(content, setup, file);
  });
}

}  // namespace tarvo::ui
