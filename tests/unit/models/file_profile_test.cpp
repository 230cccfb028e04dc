/*
 * Checks the per-model parameter-file profile that `fileProfile` returns, against expected tables
 * and against the parameter pages from `parameterGroups` and `findGroup`. It covers the file
 * sections and their line count, the download plan and the per-loader window texts. The download
 * plan covers the group writes, check messages, motor tail rule, station-id row and final single
 * writes. It also covers the report sheet template: blocks of rows, star marks, name cells, number
 * texts, status labels, and a check that no template text overlaps another or lands in a value
 * cell. The helpers `placementOf` and `lastRowOf` turn a group and a 1-based index into a template
 * row and block columns, and several tests build on them. A value outside the Model enumeration
 * must give an empty, unavailable profile.
 */
#include "models/file_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "models/parameter_group.h"

namespace tarvo::models {
namespace {

// One model's expected sections as (group, value count) pairs in file order, plus the total that
// `parameterFileLineCount` must return.
struct SectionCounts {
  Model model;
  std::vector<std::pair<int, int>> groupsAndValues;
  int lines;
};

// Each line total equals the value total plus one header line per section. For example, KV-300 has
// 152 values in 9 sections, giving 161 lines, and Kv100 has 81 values in 5 sections, giving 86
// lines.
const std::vector<SectionCounts>& expectedSections() {
  static const std::vector<SectionCounts> table{
      {Model::Kv300,
       {{1, 20}, {2, 33}, {3, 24}, {4, 14}, {5, 22}, {6, 9}, {7, 12}, {8, 10}, {9, 8}},
       161},
      {Model::Kv200S, {{1, 15}, {2, 29}, {3, 18}, {4, 7}, {5, 32}, {6, 8}, {7, 7}, {8, 20}}, 144},
      {Model::Kv200, {{1, 15}, {2, 32}, {3, 18}, {4, 15}, {5, 3}, {7, 15}}, 104},
      {Model::Kv100, {{1, 13}, {2, 32}, {3, 18}, {4, 15}, {5, 3}}, 86},
  };
  return table;
}

TEST(FileProfileSections, GroupsCountsHeadersAndLines) {
  for (const SectionCounts& expected : expectedSections()) {
    SCOPED_TRACE(std::string(modelName(expected.model)));
    const FileProfile& profile = fileProfile(expected.model);
    EXPECT_TRUE(profile.available);
    ASSERT_EQ(profile.sections.size(), expected.groupsAndValues.size());
    for (std::size_t i = 0; i < profile.sections.size(); ++i) {
      const FileSection& section = profile.sections[i];
      EXPECT_EQ(section.group, expected.groupsAndValues[i].first);
      EXPECT_EQ(section.valueCount, expected.groupsAndValues[i].second);
      // The header is built from the group number, for example group 3 gives "[P3--]".
      EXPECT_EQ(section.header, "[P" + std::to_string(section.group) + "--]");
    }
    EXPECT_EQ(parameterFileLineCount(profile), expected.lines);
  }
}

// The file holds one value line per page row; KV-100's P2 table has a 33rd record that
// no row (and no line) uses.
TEST(FileProfileSections, MatchTheParameterPages) {
  for (const Model model : kAllModels) {
    SCOPED_TRACE(std::string(modelName(model)));
    // File sections and parameter pages must pair up position by position, with each section's
    // value count equal to the number of rows on its page.
    const auto sections = fileProfile(model).sections;
    const auto groups = parameterGroups(model);
    ASSERT_EQ(sections.size(), groups.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].group, groups[i].number);
      EXPECT_EQ(static_cast<std::size_t>(sections[i].valueCount), groups[i].rows.size());
    }
  }
  // Kv100's P2 has 33 records but its section holds 32 values, so `records.size()` and
  // `rows.size()` differ for this group.
  const ParameterGroup* kv100P2 = findGroup(Model::Kv100, 2);
  ASSERT_NE(kv100P2, nullptr);
  EXPECT_EQ(kv100P2->records.size(), 33U);
}

TEST(FileProfileCommon, FileAndWindowTexts) {
  EXPECT_EQ(kParameterFileExtension, "lpa");
  EXPECT_EQ(kParameterFileLineEnd, "\r\n");
  EXPECT_EQ(kMotorConstantPlaceholder, "default");
  // Both bounds are inclusive, so the motor constants span eight indices.
  EXPECT_EQ(kLastMotorConstantIndex - kFirstMotorConstantIndex + 1, 8);
  EXPECT_EQ(kSaveErrorLine, "-------error occured!!-------.");
  EXPECT_EQ(kProcessWindowCaption, "Processing");
  EXPECT_EQ(kReadingParametersCaption, "Reading parameters......");
  EXPECT_EQ(kSaveReportWindow.caption, "Save Report");
  EXPECT_EQ(kOpenReportWindow.memoName, "Memo_OPEN");
  EXPECT_EQ(kDownloadPreviewCaptionPrefix, "DownLoad Preview ");
  EXPECT_EQ(kDownloadFailedMessage, "다운로드 실패!, 케이블 접속상태 또는 서보 전원을 확인하세요");
  EXPECT_EQ(kReportPageFooter, "Page &P");
}

TEST(FileProfileUpload, TextsPerLoader) {
  const FileProfile& kv300 = fileProfile(Model::Kv300);
  EXPECT_EQ(kv300.upload.confirmation, "서보측의 파라메터를 업로드 하여 저장하시겠습니까?");
  EXPECT_EQ(kv300.upload.saveFailureMessage,
            "파라메터 저장하기가 완료되지 않았습니다. 파일이 사용되고 있지 않은지 체크 하세요");
  EXPECT_TRUE(kv300.upload.disablesMainWindowFromQuestion);
  EXPECT_EQ(kv300.upload.saveReportCloseCaption, "닫 기");
  EXPECT_TRUE(kv300.viewer.disablesMainWindow);

  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(std::string(modelName(model)));
    const FileProfile& profile = fileProfile(model);
    EXPECT_EQ(profile.upload.confirmation, "Save parameters?");
    EXPECT_EQ(profile.upload.saveFailureMessage,
              "File save fail. Check the file being used or not");
    EXPECT_FALSE(profile.upload.disablesMainWindowFromQuestion);
    EXPECT_EQ(profile.upload.saveReportCloseCaption, "Close");
    EXPECT_FALSE(profile.viewer.disablesMainWindow);
    EXPECT_EQ(profile.viewer.openReportCloseCaption, "CLOSE");
  }
}

// --- Download -------------------------------------------------------------------------

TEST(FileProfileDownload, GroupWritesFollowTheSections) {
  for (const Model model : kAllModels) {
    SCOPED_TRACE(std::string(modelName(model)));
    const FileProfile& profile = fileProfile(model);
    // There is one group write per section, in section order.
    const auto writes = profile.download.groupWrites;
    ASSERT_EQ(writes.size(), profile.sections.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const FileSection& section = profile.sections[i];
      EXPECT_EQ(writes[i].group, section.group);
      // Only KV-200S leaves the end of a section unwritten (P8-16 to P8-20).
      const bool partial = model == Model::Kv200S && section.group == 8;
      EXPECT_EQ(writes[i].writeCount, partial ? 15 : section.valueCount) << section.group;
      EXPECT_FALSE(writes[i].checkMessage.empty());
    }
    // The standard-motor tail runs from P1-10 to the last P1 value.
    const DownloadMotorRule& rule = profile.download.motorRule;
    EXPECT_EQ(rule.tailFirstIndex, 10);
    // The tail ends on the last P1 value, so `tailCount` equals the P1 value count minus 9. That
    // gives 20 − 9 = 11 on KV-300 and 13 − 9 = 4 on Kv100.
    EXPECT_EQ(rule.tailFirstIndex + rule.tailCount - 1, profile.sections[0].valueCount);
  }
}

// Expected check texts for one model. `allP1` is the first group write's message, `motorId` and
// `tail` come from the motor rule, `p2` and `p2Numbered` describe the second group write, and
// `last` is the final group write's message.
struct CheckMessages {
  Model model;
  std::string_view allP1;
  std::string_view motorId;
  std::string_view tail;
  std::string_view p2;
  bool p2Numbered;
  std::string_view last;  // message of the model's last group
};

TEST(FileProfileDownload, CheckMessages) {
  const std::vector<CheckMessages> table{
      {Model::Kv300, "Wrong P1 Data", "Wrong P1- Data", "Wrong P1-- Data", "Wrong P2 Data", true,
       "Wrong P9 Data"},
      {Model::Kv200S, "Wrong P1 Data", "Wrong P1 Data", "Wrong P1 Data", "Wrong p2 Data", false,
       "Wrong P8 Data"},
      {Model::Kv200, "Wrong 1 Data", "Wrong 2 Data", "Wrong 3 Data", "Wrong 4 Data", true,
       "Wrong 8 Data"},
      {Model::Kv100, "Wrong Data", "Wrong Data", "Wrong Data", "Wrong Data", false, "Wrong Data"},
  };
  for (const CheckMessages& expected : table) {
    SCOPED_TRACE(std::string(modelName(expected.model)));
    const DownloadProfile& download = fileProfile(expected.model).download;
    EXPECT_EQ(download.groupWrites[0].checkMessage, expected.allP1);
    EXPECT_EQ(download.motorRule.motorIdMessage, expected.motorId);
    EXPECT_EQ(download.motorRule.tailMessage, expected.tail);
    EXPECT_EQ(download.groupWrites[1].checkMessage, expected.p2);
    EXPECT_EQ(download.groupWrites[1].appendsParameterNumber, expected.p2Numbered);
    EXPECT_EQ(download.groupWrites.back().checkMessage, expected.last);
    // Only the P2 write may append the parameter number; writes from the third group onward never
    // do.
    for (std::size_t i = 2; i < download.groupWrites.size(); ++i) {
      EXPECT_FALSE(download.groupWrites[i].appendsParameterNumber) << i;
    }
  }
  // KV-200 numbers its P3 to P7 checks 5 to 8 across the missing P6.
  const DownloadProfile& kv200 = fileProfile(Model::Kv200).download;
  // Kv200's sections run 1, 2, 3, 4, 5, 7, so write index 2 is P3, which reads "5", and index 4 is
  // P5, which reads "7"; P7 at the end reads "8".
  EXPECT_EQ(kv200.groupWrites[2].checkMessage, "Wrong 5 Data");
  EXPECT_EQ(kv200.groupWrites[4].checkMessage, "Wrong 7 Data");
  // Index 5 of KV-200S's writes is group 6, which carries its own P-numbered message.
  EXPECT_EQ(fileProfile(Model::Kv200S).download.groupWrites[5].checkMessage, "Wrong P6 Data");
}

// The station address and the re-written parameters must name the right page rows.
TEST(FileProfileDownload, StationIdAndFinalWritesNameTheRightRows) {
  // Maps a parameter's 1-based index to `rows[index − 1]` of its group, and gives null when the
  // group is missing or the index lies outside 1 to `rows.size()`.
  const auto rowOf = [](Model model, FileParameter parameter) -> const ParameterRow* {
    const ParameterGroup* group = findGroup(model, parameter.group);
    if (group == nullptr || parameter.index < 1 ||
        static_cast<std::size_t>(parameter.index) > group->rows.size()) {
      return nullptr;
    }
    return &group->rows[static_cast<std::size_t>(parameter.index - 1)];
  };
  for (const Model model : {Model::Kv300, Model::Kv200S, Model::Kv200}) {
    SCOPED_TRACE(std::string(modelName(model)));
    const auto station = fileProfile(model).download.stationIdParameter;
    ASSERT_TRUE(station.has_value());
    const ParameterRow* row = rowOf(model, *station);
    ASSERT_NE(row, nullptr);
    // The station-id parameter must point at a row whose step is `StationFollowsId`.
    EXPECT_EQ(row->options.step, RowStep::StationFollowsId);
  }
  EXPECT_FALSE(fileProfile(Model::Kv100).download.stationIdParameter.has_value());

  const auto kv300Finals = fileProfile(Model::Kv300).download.finalSingleWrites;
  ASSERT_EQ(kv300Finals.size(), 2U);
  ASSERT_NE(rowOf(Model::Kv300, kv300Finals[0]), nullptr);
  ASSERT_NE(rowOf(Model::Kv300, kv300Finals[1]), nullptr);
  // KV-300's two final writes are checked by row name, while KV-200S's single one is checked by
  // group and index.
  EXPECT_EQ(rowOf(Model::Kv300, kv300Finals[0])->name, "Inertia Ratio");
  EXPECT_EQ(rowOf(Model::Kv300, kv300Finals[1])->name, "Servo On/Off");
  const auto kv200sFinals = fileProfile(Model::Kv200S).download.finalSingleWrites;
  ASSERT_EQ(kv200sFinals.size(), 1U);
  EXPECT_EQ(kv200sFinals[0].group, 6);
  EXPECT_EQ(kv200sFinals[0].index, 1);
  EXPECT_TRUE(fileProfile(Model::Kv200).download.finalSingleWrites.empty());
  EXPECT_TRUE(fileProfile(Model::Kv100).download.finalSingleWrites.empty());
}

TEST(FileProfileDownload, TextsAndChoicesPerLoader) {
  const DownloadProfile& kv300 = fileProfile(Model::Kv300).download;
  EXPECT_EQ(kv300.servoOnMessage, "서보 OFF 하고 다시 하십시오!!");
  // The confirmation is built as prefix + path + suffix; KV-300 keeps a leading space before the
  // path.
  const std::string question =
      std::string(kv300.confirmationPrefix) + "C:\\a.lpa" + std::string(kv300.confirmationSuffix);
  EXPECT_EQ(question, " C:\\a.lpa 파일을 다운로드 하시겠습니까?");
  EXPECT_EQ(kv300.progressCaptionPrefix, "파라메터 다운로드 중......");
  EXPECT_EQ(kv300.successMessage,
            "다운로드 완료!!! 혹 P2-31,32가 0 이 되어 있을 수 있으므로 확인 바랍니다");
  EXPECT_EQ(kv300.progress, DownloadProgress::TensPerGroup);
  EXPECT_EQ(kv300.designCaption, "DownLoad Preview");  // not the bare "2" of the design
  EXPECT_EQ(kv300.downloadButtonCaption, "다운로드");
  EXPECT_EQ(kv300.cancelButtonCaption, "닫 기");
  EXPECT_FALSE(kv300.hasReadButton);

  const DownloadProfile& kv200s = fileProfile(Model::Kv200S).download;
  EXPECT_EQ(kv200s.servoOnMessage, "Servo ON!!");
  EXPECT_EQ(kv200s.successMessage,
            "다운로드 완료!!! P6-1 이 간혹 0 이 되어 있을수가 있으므로 확인 바랍니다");
  EXPECT_EQ(fileProfile(Model::Kv200).download.servoOnMessage, "Servo On!!");
  EXPECT_EQ(fileProfile(Model::Kv200).download.successMessage, "다운로드 완료!!!");

  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(std::string(modelName(model)));
    const DownloadProfile& download = fileProfile(model).download;
    const std::string englishQuestion = std::string(download.confirmationPrefix) + "a.lpa" +
                                        std::string(download.confirmationSuffix);
    EXPECT_EQ(englishQuestion, "DownLoad a.lpa are you sure?");
    EXPECT_EQ(download.progressCaptionPrefix, "Downloading parameters......");
    EXPECT_EQ(download.downloadButtonCaption, "DownLoad");
    EXPECT_EQ(download.cancelButtonCaption, "Cancel");
    EXPECT_TRUE(download.hasReadButton);
  }
  for (const Model model : {Model::Kv300, Model::Kv200S, Model::Kv200}) {
    const DownloadProfile& download = fileProfile(model).download;
    // Three models check servo-on before the download starts. Kv100 checks it before the window
    // opens, writes each parameter alone and keeps its window open after success.
    EXPECT_EQ(download.servoOnCheck, ServoOnCheck::BeforeDownload);
    EXPECT_EQ(download.failureMessage, kDownloadFailedMessage);
    EXPECT_TRUE(download.closesWindowOnSuccess);
    EXPECT_FALSE(download.writesEachParameterAlone);
  }

  const DownloadProfile& kv100 = fileProfile(Model::Kv100).download;
  EXPECT_EQ(kv100.servoOnCheck, ServoOnCheck::BeforeWindowOpens);
  EXPECT_EQ(kv100.servoOnMessage, "Servo On!!");
  EXPECT_TRUE(kv100.writesEachParameterAlone);
  EXPECT_TRUE(kv100.successMessage.empty());
  EXPECT_FALSE(kv100.closesWindowOnSuccess);
  EXPECT_EQ(kv100.failureMessage, "DownLoad Failed!!!");
  EXPECT_EQ(kv100.progress, DownloadProgress::StepPerGroupAndParameter);
  EXPECT_EQ(kv100.designCaption, "DownLoad Preview");
}

// --- Report sheet ----------------------------------------------------------------------

// Where the template puts parameter Pn-xx: its row and the columns of its block.
struct Placement {
  // 0 is only the default; `placementOf` always sets a real row.
  int row = 0;
  ReportBlockColumns columns;
};

// Searches the left block, then the right, and returns the first range of the group that still
// covers the index. If a group spans rows 2 to 21, index 5 gives row 6 with that block's columns.
// An index below 1 or one that runs past `lastRow` gives nullopt.
std::optional<Placement> placementOf(const ReportTemplate& report, int group, int index) {
  for (const auto& [block, columns] : {std::pair{report.leftBlock, kReportLeftColumns},
                                       std::pair{report.rightBlock, kReportRightColumns}}) {
    for (const ReportGroupRows& rows : block) {
      if (rows.group == group && index >= 1 && rows.firstRow + index - 1 <= rows.lastRow) {
        return Placement{rows.firstRow + index - 1, columns};
      }
    }
  }
  return std::nullopt;
}

// Gives 0 for an empty block, so the range checks that use it cover no rows.
int lastRowOf(std::span<const ReportGroupRows> block) {
  return block.empty() ? 0 : block.back().lastRow;
}

TEST(FileProfileReport, BlocksHoldEveryGroupInFileOrderWithoutGaps) {
  // The expected last row of the left block and of the right block, per model.
  const std::vector<std::tuple<Model, int, int>> lastRows{{Model::Kv300, 78, 76},
                                                          {Model::Kv200S, 70, 68},
                                                          {Model::Kv200, 48, 52},
                                                          {Model::Kv100, 46, 37}};
  for (const auto& [model, lastLeft, lastRight] : lastRows) {
    SCOPED_TRACE(std::string(modelName(model)));
    const FileProfile& profile = fileProfile(model);
    const ReportTemplate& report = profile.report;
    std::vector<ReportGroupRows> all;
    for (const auto block : {report.leftBlock, report.rightBlock}) {
      // Each block starts again at `kReportFirstParameterRow`, and each group range must begin
      // right after the previous one ends.
      int nextRow = kReportFirstParameterRow;
      for (const ReportGroupRows& rows : block) {
        EXPECT_EQ(rows.firstRow, nextRow) << "P" << rows.group;
        nextRow = rows.lastRow + 1;
        all.push_back(rows);
      }
    }
    // The left block followed by the right must reproduce the sections in file order, and each
    // range must span exactly the section's value count.
    ASSERT_EQ(all.size(), profile.sections.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].group, profile.sections[i].group);
      EXPECT_EQ(all[i].lastRow - all[i].firstRow + 1, profile.sections[i].valueCount);
    }
    EXPECT_EQ(lastRowOf(report.leftBlock), lastLeft);
    EXPECT_EQ(lastRowOf(report.rightBlock), lastRight);
  }
}

TEST(FileProfileReport, Kv300MarksSitBesideTheListedParameters) {
  // The starred parameters, by code.
  std::vector<std::pair<int, int>> starred{{1, 1},  {1, 11}, {1, 12}, {1, 13}, {1, 15}, {1, 16},
                                           {1, 17}, {1, 18}, {1, 20}, {2, 1},  {2, 29}, {2, 30},
                                           {2, 33}, {3, 1},  {3, 12}, {3, 15}, {3, 16}, {3, 19},
                                           {3, 22}, {3, 24}, {5, 1},  {5, 2},  {6, 1},  {6, 4}};
  // The loops add P5-12 to P5-19, all twelve P7 rows and ten P8 rows to the 24 listed pairs,
  // giving 54 starred parameters.
  for (int index = 12; index <= 19; ++index) {
    starred.emplace_back(5, index);
  }
  for (int index = 1; index <= 12; ++index) {
    starred.emplace_back(7, index);
  }
  for (int index = 1; index <= 10; ++index) {
    starred.emplace_back(8, index);
  }
  const ReportTemplate& report = fileProfile(Model::Kv300).report;
  std::set<std::pair<int, int>> expectedCells;
  for (const auto& [group, index] : starred) {
    const auto placement = placementOf(report, group, index);
    ASSERT_TRUE(placement.has_value()) << group << "-" << index;
    // The mark goes in the mark column of whichever block holds the parameter, on its placement
    // row.
    expectedCells.emplace(placement->row, placement->columns.mark);
  }
  std::set<std::pair<int, int>> actualCells;
  for (const ReportCell& cell : report.marks) {
    EXPECT_EQ(cell.text, "*");
    actualCells.emplace(cell.row, cell.column);
  }
  // The sets would merge duplicate cells, so the count check also catches a mark written twice.
  EXPECT_EQ(report.marks.size(), starred.size());
  EXPECT_EQ(actualCells, expectedCells);

  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_TRUE(fileProfile(model).report.marks.empty());
  }
}

TEST(FileProfileReport, Kv300NameCells) {
  const ReportTemplate& report = fileProfile(Model::Kv300).report;
  // Gives "(none)" when no name cell sits at the position, so a missing name fails the comparison.
  const auto textAt = [&report](int row, int column) -> std::string_view {
    for (const ReportCell& cell : report.names) {
      if (cell.row == row && cell.column == column) {
        return cell.text;
      }
    }
    return "(none)";
  };
  const std::vector<std::tuple<int, int, std::string_view>> examples{{1, 1, "Motor ID."},
                                                                     {2, 19, "Inertia Ratio"},
                                                                     {2, 33, "Servo ON/OFF"},
                                                                     {5, 12, "ELCTR Gear NUM1"},
                                                                     {7, 1, "CN1-18"}};
  for (const auto& [group, index, text] : examples) {
    const auto placement = placementOf(report, group, index);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(textAt(placement->row, placement->columns.name), text);
  }
  // The P7 and P8 rows name the connector terminal, as the P7 and P8 pages do.
  for (const int groupNumber : {7, 8}) {
    const ParameterGroup* group = findGroup(Model::Kv300, groupNumber);
    ASSERT_NE(group, nullptr);
    for (std::size_t i = 0; i < group->rows.size(); ++i) {
      const auto placement = placementOf(report, groupNumber, static_cast<int>(i + 1));
      ASSERT_TRUE(placement.has_value());
      EXPECT_EQ(textAt(placement->row, placement->columns.name), group->rows[i].name);
    }
  }
}

TEST(FileProfileReport, NumberTexts) {
  // One style pads the group to two digits; the other puts a leading blank before a one-digit
  // group. The index always has two digits.
  EXPECT_EQ(reportNumberText(ReportNumberStyle::TwoDigitGroup, 1, 1), "P01-01");
  EXPECT_EQ(reportNumberText(ReportNumberStyle::TwoDigitGroup, 4, 14), "P04-14");
  EXPECT_EQ(reportNumberText(ReportNumberStyle::BlankOneDigit, 1, 1), " P1-01");
  EXPECT_EQ(reportNumberText(ReportNumberStyle::BlankOneDigit, 5, 32), " P5-32");
  EXPECT_EQ(fileProfile(Model::Kv300).report.numberStyle, ReportNumberStyle::TwoDigitGroup);
  EXPECT_TRUE(fileProfile(Model::Kv300).report.numberExceptions.empty());
  EXPECT_EQ(fileProfile(Model::Kv200S).report.numberStyle, ReportNumberStyle::BlankOneDigit);
  EXPECT_TRUE(fileProfile(Model::Kv200S).report.numberExceptions.empty());
  // KV-200 and KV-100 number their P4-03 row "P 4-03".
  for (const Model model : {Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(std::string(modelName(model)));
    const ReportTemplate& report = fileProfile(model).report;
    EXPECT_EQ(report.numberStyle, ReportNumberStyle::BlankOneDigit);
    // The one exception cell must sit in the number column on P4-03's placement row.
    ASSERT_EQ(report.numberExceptions.size(), 1U);
    const auto placement = placementOf(report, 4, 3);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(report.numberExceptions[0].row, placement->row);
    EXPECT_EQ(report.numberExceptions[0].column, placement->columns.number);
    EXPECT_EQ(report.numberExceptions[0].text, "P 4-03");
  }
}

TEST(FileProfileReport, StatusLabels) {
  // Copies both label spans into vectors so whole lists can be compared with `EXPECT_EQ`.
  const auto labels = [](Model model) {
    const ReportTemplate& report = fileProfile(model).report;
    return std::pair{
        std::vector<std::string_view>(report.inputLabels.begin(), report.inputLabels.end()),
        std::vector<std::string_view>(report.outputLabels.begin(), report.outputLabels.end())};
  };
  const auto [kv300In, kv300Out] = labels(Model::Kv300);
  EXPECT_EQ(kv300In,
            (std::vector<std::string_view>{"SVONEN", "SPD1", "SPD2", "SPD3", "DIR", "P/PI",
                                           "CCWLIM", "CWLIM", "TLIM", "ESTOP", "STOP", "ALMRST"}));
  EXPECT_EQ(kv300Out,
            (std::vector<std::string_view>{"BRK", "INSPD", "ZSPD", "RDY", "TRQOUT", "ALARM ",
                                           "A_CODE0", "A_CODE1", "A_CODE2", "A_CODE3"}));

  const auto [kv200sIn, kv200sOut] = labels(Model::Kv200S);
  EXPECT_EQ(kv200sIn, (std::vector<std::string_view>{"COMSEL0", "COMSEL1", "COMSEL2", "COMSEL3",
                                                     "COMSEL4", "START", "SVONEN", "CCWLIM",
                                                     "CWLIM", "ORG-DOG", "ORGCOM", "ALIMRST"}));
  EXPECT_EQ(kv200sOut, (std::vector<std::string_view>{"ORGOUT", "RDY", "BRAKE", "ALARM", "INPOS",
                                                      "OP1", "OP2", "OP3", "OP4"}));

  const auto [kv200In, kv200Out] = labels(Model::Kv200);
  EXPECT_EQ(kv200In, kv300In);
  EXPECT_EQ(kv200Out, (std::vector<std::string_view>{"BRK", "INSPD", "ZSPD", "RDY", "TRQOUT",
                                                     "ALARM", "ALARM 1", "ALARM 2", "ALARM 3"}));

  const auto [kv100In, kv100Out] = labels(Model::Kv100);
  ASSERT_EQ(kv100In.size(), 12U);
  EXPECT_EQ((std::vector<std::string_view>(kv100In.begin(), kv100In.begin() + 4)),
            (std::vector<std::string_view>{"SVONEN", "SPD3", "SPD2", "SPD1"}));
  // Kv100's inputs after the first four match KV-300's from the fifth onward.
  EXPECT_TRUE(std::equal(kv100In.begin() + 4, kv100In.end(), kv300In.begin() + 4));
  EXPECT_EQ(kv100Out, (std::vector<std::string_view>{"BRK", "INSPD", "ZSPD", "RDY", "TRQOUT",
                                                     "ALARM", "ALARM 1", "ALARM 2", "ALARM 2"}));

  // The outputs start below the "출력" caption and K36 (KV-300) or K35 is the last value.
  EXPECT_EQ(kReportOutputFirstRow + static_cast<int>(kv300Out.size()) - 1, 36);
  // Ten KV-300 outputs ending on row 36 put the first output row at 27, so Kv200's nine outputs
  // end on row 35.
  EXPECT_EQ(kReportOutputFirstRow + static_cast<int>(kv200Out.size()) - 1, 35);
  // Twelve inputs ending on row 25 put the first input row at 14.
  EXPECT_EQ(kReportInputFirstRow + 12 - 1, 25);
  EXPECT_EQ(kReportAlarmHistoryFirstRow + kReportAlarmHistoryCount - 1, 11);
}

// No two template texts share a cell, and none sits where Read writes or Clear empties.
TEST(FileProfileReport, TemplateTextsNeverOverlapOrSitInValueCells) {
  for (const Model model : kAllModels) {
    SCOPED_TRACE(std::string(modelName(model)));
    const ReportTemplate& report = fileProfile(model).report;
    // Gathers every template text with its cell: the fixed headings, marks, names, number
    // exceptions, and input and output labels in the status label column.
    std::vector<ReportCell> cells(kReportFixedCells.begin(), kReportFixedCells.end());
    cells.insert(cells.end(), report.marks.begin(), report.marks.end());
    cells.insert(cells.end(), report.names.begin(), report.names.end());
    cells.insert(cells.end(), report.numberExceptions.begin(), report.numberExceptions.end());
    for (std::size_t i = 0; i < report.inputLabels.size(); ++i) {
      cells.push_back({kReportInputFirstRow + static_cast<int>(i), kReportStatusLabelColumn,
                       report.inputLabels[i]});
    }
    for (std::size_t i = 0; i < report.outputLabels.size(); ++i) {
      cells.push_back({kReportOutputFirstRow + static_cast<int>(i), kReportStatusLabelColumn,
                       report.outputLabels[i]});
    }
    std::set<std::pair<int, int>> seen;
    const int lastLeft = lastRowOf(report.leftBlock);
    const int lastRight = lastRowOf(report.rightBlock);
    const int lastStatus = kReportOutputFirstRow + static_cast<int>(report.outputLabels.size()) - 1;
    for (const ReportCell& cell : cells) {
      // `emplace` returns false for a cell already seen, which means two texts overlap.
      EXPECT_TRUE(seen.emplace(cell.row, cell.column).second)
          << "R" << cell.row << "C" << cell.column << " " << cell.text;
      // Row 1 holds headings, so the value ranges begin at row 2. Column D is checked up to the
      // left block's end, column H up to the right block's end, and column K up to the last status
      // row.
      EXPECT_FALSE(cell.column == kColumnD && cell.row >= 2 && cell.row <= lastLeft);
      EXPECT_FALSE(cell.column == kColumnH && cell.row >= 2 && cell.row <= lastRight);
      EXPECT_FALSE(cell.column == kColumnK && cell.row >= 2 && cell.row <= lastStatus);
      EXPECT_FALSE(cell.text.empty());
    }
  }
}

TEST(FileProfileReport, WindowTextsPerLoader) {
  const ReportTemplate& kv300 = fileProfile(Model::Kv300).report;
  EXPECT_EQ(kv300.buttons.read, "읽 기");
  EXPECT_EQ(kv300.buttons.clear, "초 기 화");
  EXPECT_EQ(kv300.buttons.save, "저 장");
  EXPECT_EQ(kv300.buttons.quit, "닫 기");
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    const ReportTemplate& report = fileProfile(model).report;
    EXPECT_EQ(report.buttons.read, "Read");
    EXPECT_EQ(report.buttons.clear, "Clear");
    EXPECT_EQ(report.buttons.save, "Save");
    EXPECT_EQ(report.buttons.quit, "Quit");
  }
  const auto heading = [](int row, int column) -> std::string_view {
    for (const ReportCell& cell : kReportFixedCells) {
      if (cell.row == row && cell.column == column) {
        return cell.text;
      }
    }
    return "(none)";
  };
  EXPECT_EQ(heading(1, kColumnB), "메뉴");
  EXPECT_EQ(heading(1, kColumnG), "메뉴명");
  EXPECT_EQ(heading(1, kColumnH), "저장값");
  EXPECT_EQ(heading(1, kColumnJ), "알람이력");
  EXPECT_EQ(heading(12, kColumnJ), "상태정보");
  EXPECT_EQ(heading(13, kColumnJ), "입력");
  EXPECT_EQ(heading(26, kColumnJ), "출력");
}

TEST(FileProfile, ValueOutsideTheEnumerationGetsTheEmptyProfile) {
  // 200 lies outside the enumeration, and `fileProfile` must then return an unavailable profile
  // whose sections and blocks are empty and whose line count is 0.
  const FileProfile& empty = fileProfile(static_cast<Model>(200));
  EXPECT_FALSE(empty.available);
  EXPECT_TRUE(empty.sections.empty());
  EXPECT_TRUE(empty.download.groupWrites.empty());
  EXPECT_TRUE(empty.report.leftBlock.empty());
  EXPECT_EQ(parameterFileLineCount(empty), 0);
}

}  // namespace
}  // namespace tarvo::models
