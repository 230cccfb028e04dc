/*
 * Builds the report window: a row of buttons above a sheet sized from the model's report template,
 * with the template's fixed texts written in at construction. Read fetches the parameter set and
 * then the alarm history while the shared progress window runs, and writes the value cells only
 * when both arrive. Clear empties the cells the template lists, and every showing of the window
 * calls it. Save writes the sheet as a PDF or a workbook under a header line naming the model, the
 * place, the time and the suite.
 */
#include "files/tform_report.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "files/parameter_set_read.h"
#include "files/report_layout.h"
#include "files/suggested_name.h"
#include "files/tform_process.h"
#include "params/write_report.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_texts.h"
#include "tarvo_version.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/sheet.h"
#include "ui/sheet_files.h"
#include "ui/text.h"

namespace tarvo::files {
namespace {

using ui::qtText;
using ui::shownText;

// Sheet columns A to K on screen: marks and numbers narrow, names and the alarm texts wide.
// Together they fit the window's width beside the row numbers and the scroll bar.
constexpr std::array<int, 11> kColumnWidths{18, 56, 124, 62, 18, 56, 124, 62, 12, 66, 100};
// Room a cell leaves around its text.
constexpr int kTextPadding = 10;

const QString kSaveFilter = QStringLiteral("*.vts (*.vts);;*.xlsx (*.xlsx);;*.pdf (*.pdf)");
const QString kAlarmHistoryReadFailure =
    QStringLiteral("Alarm history: no reply from the drive — values not read");

// Rows needed: the last row of either parameter block, or the last output label row. For example,
// with output labels starting at row 40 and five labels, the outputs end at row 44, and that count
// wins if both blocks end earlier.
int sheetRows(const models::ReportTemplate& report) {
  return std::max(
      {lastBlockRow(report.leftBlock), lastBlockRow(report.rightBlock),
       models::kReportOutputFirstRow + static_cast<int>(report.outputLabels.size()) - 1});
}

// The button takes the translated caption and the template's object name, and the parent window
// owns it. It is returned so the constructor can connect it.
QPushButton* addButton(std::string_view name, std::string_view caption, QWidget* parent,
                       QHBoxLayout* row) {
  auto* button = new QPushButton(shownText(caption), parent);
  button->setObjectName(qtText(name));
  row->addWidget(button);
  return button;
}

// Each cell's text is translated and set at its row and column; a later cell at the same position
// overwrites an earlier one.
void writeCells(ui::Sheet& sheet, const std::vector<SheetCell>& cells) {
  for (const SheetCell& cell : cells) {
    sheet.setText(cell.at.row, cell.at.column, shownText(cell.text));
  }
}

// The message for a parameter set that could not be read whole.
QString groupFailure(models::Model model, int group) {
  // Prefers the group's own failure text from the model. A group number the model does not know,
  // such as 7, gets the generic "P7: …" message.
  if (const models::ParameterGroup* failed = models::findGroup(model, group)) {
    return QString::fromStdString(params::groupReadFailureText(*failed));
  }
  return QStringLiteral("P%1: no reply from the drive — values not read").arg(group);
}

}  // namespace

TForm_Report::TForm_Report(const models::ModelProfile& profile, link::DriveLink& drive,
                           ui::Dialogs& dialogs, TForm_Process& process, ReportContacts contacts,
                           QString where, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent),
      m_process(process),
      m_contacts(std::move(contacts)),
      m_where(std::move(where)) {
  const models::ReportTemplate& report = profile.files.report;
  setObjectName(qtText(models::kReportWindowName));
  setWindowTitle(shownText(models::kReportWindowCaption));
  // A fixed single border with only the system menu and the close box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFixedSize(models::kReportClientWidth, models::kReportClientHeight);

  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* read = addButton(models::kReportReadButtonName, report.buttons.read, this, buttons);
  auto* clear = addButton(models::kReportClearButtonName, report.buttons.clear, this, buttons);
  auto* save = addButton(models::kReportSaveButtonName, report.buttons.save, this, buttons);
  auto* quit = addButton(models::kReportQuitButtonName, report.buttons.quit, this, buttons);
  buttons->addStretch();
  layout->addLayout(buttons);

  // The column count comes from kColumnWidths (eleven) and the row count from the template.
  m_sheet = new ui::Sheet(sheetRows(report), static_cast<int>(kColumnWidths.size()), this);
  m_sheet->setObjectName(qtText(models::kReportSheetControlName));
  for (std::size_t column = 0; column < kColumnWidths.size(); ++column) {
    m_sheet->setColumnWidth(static_cast<int>(column), kColumnWidths[column]);
  }
  // The flag tells the template cells whether English is the installed language.
  writeCells(*m_sheet, reportTemplateCells(report, profile.groups,
                                           ui::installedLanguage() == ui::Language::English));
  // The described widths, widened where a text (a translated heading) would be cut.
  m_sheet->widenColumnsToTexts(kTextPadding);
  layout->addWidget(m_sheet, 1);

  connect(read, &QPushButton::clicked, this, &TForm_Report::Button_ReadClick);
  connect(clear, &QPushButton::clicked, this, &TForm_Report::Button_ClearClick);
  connect(save, &QPushButton::clicked, this, &TForm_Report::Button_SaveClick);
  // Quit goes through close(), so closeEvent and acceptClose apply just as they do for the close
  // box.
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
}

void TForm_Report::showEvent(QShowEvent* event) {
  LinkPage::showEvent(event);
  // Clearing on every showing keeps values from an earlier read off a reopened window.
  Button_ClearClick();
}

void TForm_Report::Button_ReadClick() {
  // runAndWait keeps events running while it waits, so this window or the progress window may be
  // destroyed meanwhile. Each guard is checked before use.
  QPointer<TForm_Report> self(this);
  QPointer<TForm_Process> process(&m_process);
  setBusy(true);
  m_process.start(shownText(models::kReadingParametersCaption), 0);
  const ParameterSetRead parameters =
      link::runAndWait(readParameterSet(m_profile.model, m_drive, [process] {
        if (process) {
          process->advance();
        }
      }));
  std::optional<link::BusResult<std::vector<float>>> history;
  // The history is read only when the window still exists and the parameter set came back whole;
  // otherwise it stays empty.
  if (self && parameters.texts) {
    history = link::runAndWait(m_drive.readAlarmHistory());
    if (process) {
      process->advance();
    }
  }
  if (process) {
    // The progress window is hidden in every outcome, even when the report window is gone.
    process->finish();
  }
  if (!self) {
    return;
  }
  setBusy(false);

  // What the sheet shows is what the drive holds now: a read that did not get every
  // value leaves the value cells empty rather than mixing old and new values.
  if (!parameters.texts) {
    Button_ClearClick();
    showMessage(groupFailure(m_profile.model, parameters.failedGroup));
    return;
  }
  // Covers both a history that was never read and a read whose result converts to false.
  if (!history || !*history) {
    Button_ClearClick();
    showMessage(kAlarmHistoryReadFailure);
    return;
  }
  // The contact states are the ones held since construction; they are not read again.
  const ReportValues values{*parameters.texts, status::historyTexts(m_profile.alarms, **history),
                            m_contacts};
  writeCells(*m_sheet, reportValueCells(m_profile.files.report, m_profile.files.sections, values));
  // The columns are widened again because the values may be longer than the template texts.
  m_sheet->widenColumnsToTexts(kTextPadding);
}

void TForm_Report::Button_ClearClick() {
  for (const SheetPosition& cell : reportClearedCells(m_profile.files.report)) {
    m_sheet->clearCell(cell.row, cell.column);
  }
}

void TForm_Report::Button_SaveClick() {
  const QString suggested = QString::fromStdString(
      suggestedFileName(models::modelName(m_profile.model),
                        models::addressedStation(m_profile.link, m_drive.station()),
                        QDate::currentDate().toString(Qt::ISODate).toStdString(), "_report"));
  // An empty path means the dialog was cancelled.
  QString path = m_dialogs.askSaveFile(this, QString(), kSaveFilter,
                                       shownText(models::kReportFileExtension), suggested);
  if (path.isEmpty()) {
    return;
  }
  // The report extension is added only to a name with no suffix, so a chosen ".pdf" or any other
  // suffix is kept.
  if (QFileInfo(path).suffix().isEmpty()) {
    path += u'.' + shownText(models::kReportFileExtension);
  }
  // What the sheet is of and when: model, port and station, date and time, the suite.
  QStringList header{shownText(models::modelName(m_profile.model))};
  // The place part is left out when it is empty; the parts are joined with " — ".
  if (!m_where.isEmpty()) {
    header.append(m_where);
  }
  header.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  header.append(QStringLiteral("TARVO ") + shownText(kSuiteVersion));
  const ui::SheetPageSetup setup{shownText(models::kReportSheetName),
                                 shownText(models::kReportPageFooter),
                                 header.join(QStringLiteral(" — "))};
  // The report's own extension is a workbook; a PDF is the sheet as printed.
  const bool pdf = QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0;
  const std::optional<QString> error = pdf ? ui::savePdf(m_sheet->content(), setup, path)
                                           : ui::saveWorkbook(m_sheet->content(), setup, path);
  // A save returns a message only on failure; when none comes back, nothing is shown.
  if (error) {
    showMessage(*error);
  }
}

void TForm_Report::closeEvent(QCloseEvent* event) {
  // The base handler runs only when acceptClose lets the window close.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::files
