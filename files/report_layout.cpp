/*
 * Builds cell lists for a model's report sheet. Template cells come from the fixed cells, the two
 * parameter blocks (number and name per row), the marks and the status labels. Value cells fill
 * each block's value column from the section texts, plus the alarm history and contact texts.
 * Clear positions span each value column down to its last used row. A block maps each group to a
 * row range whose first row is parameter index 1.
 */
#include "files/report_layout.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tarvo::files {
namespace {

using models::ReportBlockColumns;
using models::ReportCell;
using models::ReportGroupRows;

// A linear search in which the first matching cell wins if a position is listed twice.
std::optional<std::string_view> templateText(std::span<const ReportCell> cells, int row,
                                             int column) {
  const auto found = std::find_if(cells.begin(), cells.end(), [row, column](const ReportCell& c) {
    return c.row == row && c.column == column;
  });
  if (found == cells.end()) {
    return std::nullopt;
  }
  return found->text;
}

// The name of parameter Pn-index on its page, or none when the page has no such row.
std::optional<std::string_view> pageName(std::span<const models::ParameterGroup> groups, int group,
                                         int index) {
  const auto found =
      std::find_if(groups.begin(), groups.end(),
                   [group](const models::ParameterGroup& g) { return g.number == group; });
  // Indexes are 1-based into the page's rows; 0, negatives or indexes past the last row give no
  // name.
  if (found == groups.end() || index < 1 || static_cast<std::size_t>(index) > found->rows.size()) {
    return std::nullopt;
  }
  return found->rows[static_cast<std::size_t>(index - 1)].name;
}

void addBlockTemplate(const models::ReportTemplate& report,
                      std::span<const models::ParameterGroup> groups,
                      std::span<const ReportGroupRows> block, const ReportBlockColumns& columns,
                      bool plainCodes, std::vector<SheetCell>& cells) {
  // Plain codes force the plain style and also skip the number exceptions below.
  const models::ReportNumberStyle style =
      plainCodes ? models::ReportNumberStyle::Plain : report.numberStyle;
  for (const ReportGroupRows& rows : block) {
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
      // The row's offset within the group's range gives the parameter index: with firstRow 5, row
      // 7 is index 3.
      const int index = row - rows.firstRow + 1;
      const auto number =
          plainCodes ? std::nullopt : templateText(report.numberExceptions, row, columns.number);
      cells.push_back(
          {{row, columns.number},
           number ? std::string(*number) : models::reportNumberText(style, rows.group, index)});
      // A template name, even an empty one, stops the fallback to the page name, and an empty name
      // writes no cell at all.
      auto name = templateText(report.names, row, columns.name);
      if (!name) {
        name = pageName(groups, rows.group, index);
      }
      if (name && !name->empty()) {
        cells.push_back({{row, columns.name}, std::string(*name)});
      }
    }
  }
}

void addLabels(std::span<const std::string_view> labels, int firstRow,
               std::vector<SheetCell>& cells) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    cells.push_back({{firstRow + static_cast<int>(i), models::kReportStatusLabelColumn},
                     std::string(labels[i])});
  }
}

// The value texts of group `group`: its section's list, or none when no section holds it.
const std::vector<std::string>* groupTexts(std::span<const models::FileSection> sections,
                                           const SectionTexts& texts, int group) {
  // Sections and text lists are paired by position, up to the shorter list; the first section with
  // the group wins.
  for (std::size_t i = 0; i < sections.size() && i < texts.size(); ++i) {
    if (sections[i].group == group) {
      return &texts[i];
    }
  }
  return nullptr;
}

// A null or short list gives the empty text, so each value cell is still written and clears an
// earlier read.
std::string textAt(const std::vector<std::string>* texts, std::size_t index) {
  return texts != nullptr && index < texts->size() ? (*texts)[index] : std::string();
}

void addBlockValues(std::span<const ReportGroupRows> block, int column,
                    std::span<const models::FileSection> sections, const SectionTexts& texts,
                    std::vector<SheetCell>& cells) {
  for (const ReportGroupRows& rows : block) {
    const std::vector<std::string>* values = groupTexts(sections, texts, rows.group);
    // The row's offset is the 0-based value position: firstRow itself takes the group's first
    // text.
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
      cells.push_back(
          {{row, column}, textAt(values, static_cast<std::size_t>(row - rows.firstRow))});
    }
  }
}

void addStatusValues(const std::vector<std::string>& texts, std::size_t count, int firstRow,
                     std::vector<SheetCell>& cells) {
  // The count comes from the caller, not from the texts, so extra texts are dropped and missing
  // ones become empty.
  for (std::size_t i = 0; i < count; ++i) {
    cells.push_back(
        {{firstRow + static_cast<int>(i), models::kReportStatusValueColumn}, textAt(&texts, i)});
  }
}

// A lastRow above the first parameter row adds nothing.
void addColumn(int column, int lastRow, std::vector<SheetPosition>& positions) {
  for (int row = models::kReportFirstParameterRow; row <= lastRow; ++row) {
    positions.push_back({row, column});
  }
}

}  // namespace

int lastBlockRow(std::span<const ReportGroupRows> block) {
  // Starting one row above the first parameter row lets an empty block give a last row that
  // addColumn skips.
  int last = models::kReportFirstParameterRow - 1;
  for (const ReportGroupRows& rows : block) {
    last = std::max(last, rows.lastRow);
  }
  return last;
}

std::vector<SheetCell> reportTemplateCells(const models::ReportTemplate& report,
                                           std::span<const models::ParameterGroup> groups,
                                           bool plainCodes) {
  std::vector<SheetCell> cells;
  // The reserve covers only the fixed cells; the block, mark and label cells grow the vector past
  // it.
  cells.reserve(models::kReportFixedCells.size());
  for (const ReportCell& fixed : models::kReportFixedCells) {
    cells.push_back({{fixed.row, fixed.column}, std::string(fixed.text)});
  }
  addBlockTemplate(report, groups, report.leftBlock, models::kReportLeftColumns, plainCodes, cells);
  addBlockTemplate(report, groups, report.rightBlock, models::kReportRightColumns, plainCodes,
                   cells);
  for (const ReportCell& mark : report.marks) {
    cells.push_back({{mark.row, mark.column}, std::string(mark.text)});
  }
  addLabels(report.inputLabels, models::kReportInputFirstRow, cells);
  addLabels(report.outputLabels, models::kReportOutputFirstRow, cells);
  return cells;
}

std::vector<SheetCell> reportValueCells(const models::ReportTemplate& report,
                                        std::span<const models::FileSection> sections,
                                        const ReportValues& values) {
  std::vector<SheetCell> cells;
  addBlockValues(report.leftBlock, models::kReportLeftColumns.value, sections, values.parameters,
                 cells);
  addBlockValues(report.rightBlock, models::kReportRightColumns.value, sections, values.parameters,
                 cells);
  addStatusValues(values.alarmHistory, models::kReportAlarmHistoryCount,
                  models::kReportAlarmHistoryFirstRow, cells);
  addStatusValues(values.contacts.inputs, report.inputLabels.size(), models::kReportInputFirstRow,
                  cells);
  addStatusValues(values.contacts.outputs, report.outputLabels.size(),
                  models::kReportOutputFirstRow, cells);
  return cells;
}

std::vector<SheetPosition> reportClearedCells(const models::ReportTemplate& report) {
  std::vector<SheetPosition> positions;
  addColumn(models::kReportLeftColumns.value, lastBlockRow(report.leftBlock), positions);
  addColumn(models::kReportRightColumns.value, lastBlockRow(report.rightBlock), positions);
  // The output rows end at first plus count minus one: a first output row of 20 with 3 labels ends
  // at 22.
  const int lastOutputRow =
      models::kReportOutputFirstRow + static_cast<int>(report.outputLabels.size()) - 1;
  // Cleared from the first parameter row, so any status value row above the last output row is
  // included.
  addColumn(models::kReportStatusValueColumn, lastOutputRow, positions);
  return positions;
}

}  // namespace tarvo::files
