// The report window of every loader against its simulated drive: the template on
// opening, a read filling every value cell (and a second read the same cells), a read
// that fails leaving no values, Clear keeping the template, and the saved workbook and
// PDF read back by independent tools.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <map>
#include <set>

#include "files/report_layout.h"
#include "files/tform_process.h"
#include "files/tform_report.h"
#include "link/value_codec.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_texts.h"
#include "tarvo_version.h"
#include "test_page_fixture.h"
#include "ui/sheet.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;

using Cells = std::map<QString, QString>;  // "D2" -> text

QString cellName(int row, int column) {
  return ui::columnLetters(column) + QString::number(row);
}

// Runs `program` with `arguments`; its standard output, or none when it failed.
std::optional<QByteArray> runTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << tool.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return tool.readAllStandardOutput();
}

// Where the report says its drive is (the loader passes its status bar's text).
constexpr const char* kWhere = "/dev/ttyTEST0, 57600 bps";

// What a saved report's header must name: the model, where, today, the suite's version.
void expectReportHeader(const QString& header, models::Model model) {
  EXPECT_TRUE(header.startsWith(qtText(models::modelName(model)) + QStringLiteral(" — ")))
      << header.toStdString();
  EXPECT_TRUE(header.contains(QString::fromLatin1(kWhere))) << header.toStdString();
  EXPECT_TRUE(header.contains(QDate::currentDate().toString(Qt::ISODate))) << header.toStdString();
  EXPECT_TRUE(header.endsWith(QStringLiteral("TARVO ") + qtText(kSuiteVersion)))
      << header.toStdString();
}

// The workbook as openpyxl reads it: sheet names, the footer, and every cell that holds
// something, with its type ("s" for a string).
constexpr const char* kWorkbookReader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            cells[cell.coordinate] = [cell.data_type, str(cell.value)]
footer = sheet.oddFooter
print(json.dumps({"sheets": book.sheetnames,
                  "footer": [footer.left.text, footer.center.text, footer.right.text],
                  "header": sheet.oddHeader.left.text or "",
                  "cells": cells}))
)";

struct Workbook {
  QStringList sheets;
  QStringList footer;  // left, centre, right
  QString header;      // its left part
  Cells cells;
  std::set<QString> notStrings;
};

// The system's interpreter, the one python3-openpyxl installs for; a python3 found first
// on the PATH (a version manager's) may lack it.
QString python() {
  const QString system = QStringLiteral("/usr/bin/python3");
  return QFileInfo(system).isExecutable() ? system : QStringLiteral("python3");
}

// openpyxl goes by the name: a report file is read from a copy named .xlsx.
std::optional<Workbook> readWorkbook(const QString& path) {
  const QTemporaryDir copies;
  QString workbook = path;
  if (QFileInfo(path).suffix() != u"xlsx") {
    workbook = copies.filePath(QStringLiteral("copy.xlsx"));
    EXPECT_TRUE(QFile::copy(path, workbook));
  }
  const auto output =
      runTool(python(), {QStringLiteral("-c"), QString::fromUtf8(kWorkbookReader), workbook});
  if (!output) {
    return std::nullopt;
  }
  const QJsonObject json = QJsonDocument::fromJson(*output).object();
  Workbook book;
  for (const QJsonValue& name : json[u"sheets"].toArray()) {
    book.sheets.append(name.toString());
  }
  for (const QJsonValue& part : json[u"footer"].toArray()) {
    book.footer.append(part.toString());
  }
  book.header = json[u"header"].toString();
  const QJsonObject cells = json[u"cells"].toObject();
  for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
    const QJsonArray typeAndText = cell.value().toArray();
    book.cells[cell.key()] = typeAndText[1].toString();
    if (typeAndText[0].toString() != u"s") {
      book.notStrings.insert(cell.key());
    }
  }
  return book;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReportWindowTest : public TestPageTest {
 protected:
  ~ReportWindowTest() override { delete report.data(); }

  const models::ReportTemplate& layout() const { return profile.files.report; }

  // Connects, then opens the report as the main window opens a test page: the status
  // reader stops first, the main window is disabled, and the reader starts again when the
  // report closes.
  void openReport() {
    openWindow();
    connectAsUser();
    ASSERT_TRUE(waitForCycles(1)) << "no status cycle after connecting";
    LoaderSession& session = window->session();
    session.stopLinkWatch();
    link::runAndWait(session.stopStatus());
    contacts = files::reportContacts(layout(), session.lastTerminals());
    report = new files::TForm_Report(profile, session.drive(), dialogs, process, contacts,
                                     QString::fromLatin1(kWhere));
    testPage = report.data();
    QObject::connect(report, &pages::LinkPage::closed, window.get(), [this] {
      ++closedCount;
      window->setEnabled(true);
      window->session().startStatus();
    });
    window->setEnabled(false);
    report->show();
    drive->clearRequestLog();
  }

  QString cell(int row, int column) const { return report->sheet().text(row, column); }
  Cells sheetCells() const {
    Cells cells;
    for (const ui::SheetContent::Cell& c : report->sheet().content().cells) {
      cells[cellName(c.row, c.column)] = c.text;
    }
    return cells;
  }
  // The template texts as the model's layout gives them.
  Cells templateCells() const {
    Cells cells;
    for (const files::SheetCell& c : files::reportTemplateCells(layout(), profile.groups)) {
      cells[cellName(c.at.row, c.at.column)] = QString::fromStdString(c.text);
    }
    return cells;
  }
  std::vector<files::SheetPosition> valueCells() const {
    return files::reportClearedCells(layout());
  }
  // The value cells that hold a text.
  std::vector<QString> filledValueCells() const {
    std::vector<QString> filled;
    for (const files::SheetPosition& at : valueCells()) {
      if (!cell(at.row, at.column).isEmpty()) {
        filled.push_back(cellName(at.row, at.column));
      }
    }
    return filled;
  }

  // P1-01 of the drive (started here when the window is not yet open).
  void setMotorId(int id) {
    if (!drive) {
      startDrive();
    }
    const models::ParameterGroup* p1 = models::findGroup(profile.model, 1);
    ASSERT_NE(p1, nullptr);
    if (p1->letter != 0) {
      drive->withDrive([p1, id](sim::DriveModel& model) {
        model.writeParameterText(p1->letter, 1, std::to_string(id));
      });
    } else {
      ASSERT_TRUE(drive->setRegister(p1->rows[0].descriptor.registerAddress, id));
    }
  }

  // Sets the last parameter of group `group` to its maximum; the text a read shows.
  QString setLastParameterToMaximum(int group) {
    const models::ParameterGroup* found = models::findGroup(profile.model, group);
    EXPECT_NE(found, nullptr);
    if (found == nullptr) {
      return {};
    }
    const models::ParameterRow& row = found->rows.back();
    if (found->letter != 0) {
      const std::string text = link::numberToDisplayText(
          row.record.Maximum, -static_cast<std::int32_t>(row.record.Decimals));
      drive->withDrive([found, &row, text](sim::DriveModel& model) {
        EXPECT_EQ(model.writeParameterText(found->letter, row.number(), text),
                  sim::WriteOutcome::Stored);
      });
      return QString::fromStdString(text);
    }
    EXPECT_TRUE(drive->setRegister(row.descriptor.registerAddress, row.descriptor.maximum));
    return QString::fromStdString(
        link::numberToDisplayText(row.descriptor.maximum, row.descriptor.roundingExponent));
  }

  void read() {
    pressButton(models::kReportReadButtonName.data());
    ASSERT_FALSE(process.isVisible()) << "the progress window is hidden after the read";
  }

  // Saves through the save dialog answered with `path`.
  void saveAs(const QString& path) {
    dialogs.queueSaveFile(path);
    pressButton(models::kReportSaveButtonName.data());
  }

  files::TForm_Process process{nullptr};
  files::ReportContacts contacts;
  QPointer<files::TForm_Report> report;
  int closedCount = 0;
  QTemporaryDir folder;
};

TEST_P(ReportWindowTest, OpensWithTheTemplateAndEmptyValueCells) {
  openReport();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->objectName(), qtText(models::kReportWindowName));
  EXPECT_EQ(report->windowTitle(), u"REPORT");
  EXPECT_EQ(report->size(), QSize(789, 700));
  const std::vector<std::pair<std::string_view, std::string_view>> buttons{
      {models::kReportReadButtonName, layout().buttons.read},
      {models::kReportClearButtonName, layout().buttons.clear},
      {models::kReportSaveButtonName, layout().buttons.save},
      {models::kReportQuitButtonName, layout().buttons.quit},
  };
  for (const auto& [name, caption] : buttons) {
    auto* button = control<QPushButton>(name.data());
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->text(), qtText(caption));
  }
  EXPECT_NE(control<ui::Sheet>(models::kReportSheetControlName.data()), nullptr);
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->session().statusRunning());

  EXPECT_EQ(sheetCells(), templateCells()) << "the template and nothing else";
  EXPECT_EQ(cell(1, models::kColumnJ), u"알람이력");
  EXPECT_TRUE(filledValueCells().empty());

  pressButton(models::kReportQuitButtonName.data());
  ASSERT_TRUE(waitUntil([this] { return report.isNull(); }));
  EXPECT_EQ(closedCount, 1);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(waitForCycles(1)) << "the status is read again";
}

TEST_P(ReportWindowTest, ReadFillsEveryValueCellAndASecondReadTheSameCells) {
  setMotorId(7);
  const models::ReportGroupRows& lastLeft = layout().leftBlock.back();
  const models::ReportGroupRows& lastRight = layout().rightBlock.back();
  const QString leftEnd = setLastParameterToMaximum(lastLeft.group);
  const QString rightEnd = setLastParameterToMaximum(lastRight.group);
  openReport();
  drive->raiseAlarm(2);
  read();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
  EXPECT_FALSE(window->session().statusRunning()) << "the report keeps the link";

  EXPECT_EQ(cell(2, models::kColumnD), u"7");
  for (int row = 3; row <= 10; ++row) {
    EXPECT_EQ(cell(row, models::kColumnD), u"default") << "D" << row;
  }
  EXPECT_EQ(cell(lastLeft.lastRow, models::kColumnD), leftEnd);
  EXPECT_EQ(cell(lastRight.lastRow, models::kColumnH), rightEnd);
  const std::vector<float> raised{2.0F};
  EXPECT_EQ(cell(2, models::kColumnK),
            QString::fromStdString(status::historyTexts(profile.alarms, raised).front()))
      << "the latest alarm first";
  // Every value cell is filled except the status rows between the blocks (K12, K13, K26)
  // and, on sheets with fewer contacts than rows, nothing else.
  const std::set<QString> statusGaps{QStringLiteral("K12"), QStringLiteral("K13"),
                                     QStringLiteral("K26")};
  std::set<QString> empty;
  for (const files::SheetPosition& at : valueCells()) {
    if (cell(at.row, at.column).isEmpty()) {
      empty.insert(cellName(at.row, at.column));
    }
  }
  EXPECT_EQ(empty, statusGaps);
  for (std::size_t i = 0; i < contacts.inputs.size(); ++i) {
    EXPECT_EQ(cell(models::kReportInputFirstRow + static_cast<int>(i), models::kColumnK),
              QString::fromStdString(contacts.inputs[i]));
  }
  for (std::size_t i = 0; i < contacts.outputs.size(); ++i) {
    EXPECT_EQ(cell(models::kReportOutputFirstRow + static_cast<int>(i), models::kColumnK),
              QString::fromStdString(contacts.outputs[i]));
  }
  // The template is still all there, and nothing lies outside template and value cells.
  Cells expected = templateCells();
  for (const files::SheetPosition& at : valueCells()) {
    if (!cell(at.row, at.column).isEmpty()) {
      expected[cellName(at.row, at.column)] = cell(at.row, at.column);
    }
  }
  const Cells first = sheetCells();
  EXPECT_EQ(first, expected);

  // A second read after the drive changed one value: that cell alone changes.
  setMotorId(0);
  read();
  Cells second = sheetCells();
  EXPECT_EQ(second[QStringLiteral("D2")], u"0");
  EXPECT_NE(second[QStringLiteral("D3")], u"default") << "the drive's own motor constant";
  for (int row = 2; row <= 10; ++row) {
    second.erase(cellName(row, models::kColumnD));
  }
  Cells firstWithoutMotor = first;
  for (int row = 2; row <= 10; ++row) {
    firstWithoutMotor.erase(cellName(row, models::kColumnD));
  }
  EXPECT_EQ(second, firstWithoutMotor) << "no row shifted, no cell added";
}

// No text is cut by its column, before or after a read (the described widths widen
// where a text needs it).
TEST_P(ReportWindowTest, EveryTextFitsItsColumn) {
  openReport();
  const auto expectFits = [this] {
    const ui::Sheet& sheet = report->sheet();
    const QFontMetrics metrics(sheet.font());
    for (const ui::SheetContent::Cell& c : sheet.content().cells) {
      EXPECT_LE(metrics.horizontalAdvance(c.text), sheet.columnWidth(c.column - 1))
          << c.text.toStdString();
    }
  };
  expectFits();
  read();
  expectFits();
}

TEST_P(ReportWindowTest, ClearEmptiesTheValuesAndKeepsEveryTemplateText) {
  openReport();
  read();
  ASSERT_FALSE(filledValueCells().empty());
  pressButton(models::kReportClearButtonName.data());
  EXPECT_TRUE(filledValueCells().empty());
  EXPECT_EQ(sheetCells(), templateCells());
  EXPECT_EQ(cell(1, models::kColumnJ), u"알람이력");
  for (const models::ReportCell& mark : layout().marks) {
    EXPECT_EQ(cell(mark.row, mark.column), u"*");
  }
}

TEST_P(ReportWindowTest, AReadThatGetsNoReplyShowsNoValuesAndSaysWhichGroup) {
  openReport();
  read();
  ASSERT_FALSE(filledValueCells().empty());
  addFault("no-reply:every=1");
  read();
  EXPECT_EQ(dialogs.messages(),
            QStringList{QStringLiteral("P1: no reply from the drive — values not read")});
  EXPECT_TRUE(filledValueCells().empty()) << "no value of the earlier read stays";
  EXPECT_EQ(sheetCells(), templateCells());
  EXPECT_TRUE(report->isVisible());
  EXPECT_TRUE(control<QPushButton>(models::kReportQuitButtonName.data())->isEnabled());

  // The drive answers again: the next read fills the sheet.
  drive->clearFaults();
  read();
  EXPECT_FALSE(filledValueCells().empty());
}

TEST_P(ReportWindowTest, TheWorkbookHoldsEveryCellAsShownOnSheet1WithItsFooter) {
  setMotorId(7);
  openReport();
  read();
  const QString path = folder.filePath(QStringLiteral("drive.xlsx"));
  saveAs(path);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
  ASSERT_EQ(dialogs.prompts().back().kind, ui::ScriptedDialogs::Kind::SaveFile);
  EXPECT_EQ(dialogs.prompts().back().defaultSuffix, u"vts");
  EXPECT_TRUE(dialogs.prompts().back().filter.contains(u"*.vts"));
  EXPECT_TRUE(dialogs.prompts().back().filter.contains(u"*.xlsx"));
  EXPECT_TRUE(dialogs.prompts().back().filter.contains(u"*.pdf"));

  const auto book = readWorkbook(path);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->sheets, QStringList{QStringLiteral("Sheet1")});
  EXPECT_EQ(book->footer, (QStringList{QString(), QStringLiteral("Page &P"), QString()}))
      << "the page number in the centre of the footer";
  EXPECT_EQ(book->cells, sheetCells());
  EXPECT_TRUE(book->notStrings.empty())
      << "every cell is text as shown: " << book->notStrings.begin()->toStdString();
  EXPECT_EQ(book->cells.at(QStringLiteral("D2")), u"7");
  EXPECT_EQ(book->cells.at(QStringLiteral("J1")), u"알람이력");
  expectReportHeader(book->header, GetParam());
}

TEST_P(ReportWindowTest, AReportFileIsAWorkbookAndANameWithoutExtensionGetsVts) {
  openReport();
  read();
  saveAs(folder.filePath(QStringLiteral("drive")));
  const QString saved = folder.filePath(QStringLiteral("drive.vts"));
  ASSERT_TRUE(QFileInfo::exists(saved));
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("drive"))));
  const auto book = readWorkbook(saved);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->cells, sheetCells());
}

TEST_P(ReportWindowTest, ThePdfIsOneA4PageWithItsFooter) {
  openReport();
  read();
  const QString path = folder.filePath(QStringLiteral("drive.pdf"));
  saveAs(path);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
  const auto info = runTool(QStringLiteral("pdfinfo"), {path});
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->contains("Pages:           1\n")) << info->toStdString();
  EXPECT_TRUE(info->contains("(A4)")) << info->toStdString();
  const auto text =
      runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  ASSERT_TRUE(text);
  const QString printed = QString::fromUtf8(*text);
  EXPECT_TRUE(printed.contains(u"Page 1")) << "footer";
  // The header line above the sheet.
  expectReportHeader(printed.section(u'\n', 0, 0).trimmed(), GetParam());
  EXPECT_FALSE(printed.contains(u"&P"));
  // The sheet itself is on the page: a parameter number and the last output label.
  const files::SheetCell firstNumber =
      files::reportTemplateCells(layout(), profile.groups).at(models::kReportFixedCells.size());
  EXPECT_TRUE(printed.contains(QString::fromStdString(firstNumber.text).trimmed()));
  EXPECT_TRUE(printed.contains(qtText(layout().outputLabels.back()).trimmed()));
}

TEST_P(ReportWindowTest, ACancelledSaveWritesNothing) {
  openReport();
  read();
  saveAs(QString());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(dialogs.messages().isEmpty());
  EXPECT_TRUE(report->isVisible());
}

// A save that cannot be written says why, keeps the window open and leaves the file that
// was there as it was.
TEST_P(ReportWindowTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  openReport();
  read();
  struct Case {
    const char* what;
    QString folder;
    QString name;
  };
  // A name that fits the folder but leaves no room for the temporary file beside it.
  const QString longestName = QString(251, u'r') + QStringLiteral(".vts");
  std::vector<Case> cases{
      {"no room for the temporary file", folder.filePath(QStringLiteral("long")), longestName}};
  if (geteuid() != 0) {  // permissions do not hold back root
    cases.push_back({"read-only folder", folder.filePath(QStringLiteral("locked")),
                     QStringLiteral("old.xlsx")});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(c.folder));
    const QString path = c.folder + u'/' + c.name;
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old report");
    old.close();
    ASSERT_TRUE(QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::ExeOwner));
    dialogs.clear();
    saveAs(path);
    QFile::setPermissions(c.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(path))
        << dialogs.messages().front().toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("the old report"));
    EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";
    EXPECT_TRUE(report->isVisible());
  }
}

// The way a user opens it: the main window's menu item stops the status reader, hands
// over the link and waits; closing the report gives the main window back and the status
// reader runs again.
TEST_P(ReportWindowTest, OpensFromTheMenuAndGivesTheMainWindowBackWhenClosed) {
  auto* opened = openTestPage<files::TForm_Report>([this] {
    QAction* action = menuAction(models::MenuCommand::Report);
    ASSERT_NE(action, nullptr);
    action->trigger();
  });
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->session().statusRunning());
  EXPECT_EQ(opened->windowTitle(), QStringLiteral("REPORT"));
  pressButton(models::kReportReadButtonName.data());
  EXPECT_EQ(opened->sheet().text(2, models::kColumnD),
            QString::number(0));  // the simulated drive's Motor ID
  closeWithButton(models::kReportQuitButtonName.data());
}

INSTANTIATE_TEST_SUITE_P(Loaders, ReportWindowTest, ::testing::ValuesIn(models::kAllModels),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
