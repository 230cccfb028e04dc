/*
 * Checks the spreadsheet report for each model. reportTemplateCells gives the fixed labels, and
 * reportClearedCells the value cells emptied before a read. reportValueCells places a read's
 * parameters, alarms and contacts, and reportContacts turns terminal bits into one "1" or "0" per
 * labelled contact. Cells are gathered into a grid keyed by (row, column), where a cell written
 * twice fails the test. The parameterised cases in kLayouts give each model's last rows and one
 * sample value per block, and the remaining tests pin named cells of single models.
 */
#include "files/report_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/report_contacts.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

using models::Model;

// Short names for the three value columns: D holds left-block parameter values, H right-block
// ones, and K alarms, inputs and outputs.
constexpr int kD = models::kColumnD;
constexpr int kH = models::kColumnH;
constexpr int kK = models::kColumnK;

using Grid = std::map<std::pair<int, int>, std::string>;

// Cells by position; a position written twice fails the test.
Grid gridOf(const std::vector<SheetCell>& cells) {
  Grid grid;
  for (const SheetCell& cell : cells) {
    // emplace leaves an existing entry in place and reports false in .second, so the first text is
    // kept and the overlap is flagged.
    const bool added = grid.emplace(std::pair{cell.at.row, cell.at.column}, cell.text).second;
    EXPECT_TRUE(added) << "two texts for row " << cell.at.row << " column " << cell.at.column;
  }
  return grid;
}

// nullopt means no cell was produced, which differs from a cell holding an empty text. The
// missing-values test depends on that difference.
std::optional<std::string> at(const Grid& grid, int row, int column) {
  const auto found = grid.find({row, column});
  if (found == grid.end()) {
    return std::nullopt;
  }
  return found->second;
}

Grid templateOf(Model model) {
  const models::ModelProfile& profile = models::modelProfile(model);
  return gridOf(reportTemplateCells(profile.files.report, profile.groups));
}

// Every value of a parameter set named after its parameter: "3-07" for P3-07.
SectionTexts namedValues(const models::ModelProfile& profile) {
  SectionTexts sections;
  for (const models::FileSection& section : profile.files.sections) {
    auto& texts = sections.emplace_back();
    for (int index = 1; index <= section.valueCount; ++index) {
      // The index is zero-padded below 10, so group 3, index 7 gives "3-07", and each value tells
      // which parameter it belongs to.
      texts.push_back(std::to_string(section.group) + "-" + (index < 10 ? "0" : "") +
                      std::to_string(index));
    }
  }
  return sections;
}

// numbered("in", 3) gives "in0", "in1", "in2", so a cell's text shows which list position it came
// from.
std::vector<std::string> numbered(const std::string& prefix, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back(prefix + std::to_string(i));
  }
  return texts;
}

// Last rows of the left, right and output blocks, each running from row 2 down.
struct ModelLayout {
  Model model;
  int lastLeftRow;
  int lastRightRow;
  int lastOutputRow;
  // A parameter in each block and where its value goes.
  int leftRow;
  std::string leftValue;
  int rightRow;
  std::string rightValue;
};

// Names the case in test logs (instead of its bytes).
void PrintTo(const ModelLayout& layout, std::ostream* out) {
  *out << models::modelName(layout.model);
}

// For example, KV-300 fills D2 to D78, H2 to H76 and K down to K36, with P2-33's value at D54 and
// P9-08's at H76.
const std::vector<ModelLayout> kLayouts{
    {Model::Kv300, 78, 76, 36, 54, "2-33", 76, "9-08"},
    {Model::Kv200S, 70, 68, 35, 64, "4-01", 49, "8-01"},
    // No P6: the right block's P7 still finds its own values, not the next section's.
    {Model::Kv200, 48, 52, 35, 17, "2-01", 38, "7-01"},
    {Model::Kv100, 46, 37, 35, 46, "2-32", 35, "5-01"},
};

class ReportLayoutTest : public ::testing::TestWithParam<ModelLayout> {};

TEST_P(ReportLayoutTest, ClearEmptiesExactlyTheValueColumnsAndNoTemplateText) {
  const ModelLayout& layout = GetParam();
  const models::ReportTemplate& report = models::fileProfile(layout.model).report;
  std::set<std::pair<int, int>> expected;
  // Row 1 holds headers, so the cleared cells start at row 2 in each value column and run to that
  // block's last row.
  for (int row = 2; row <= layout.lastLeftRow; ++row) {
    expected.insert({row, kD});
  }
  for (int row = 2; row <= layout.lastRightRow; ++row) {
    expected.insert({row, kH});
  }
  for (int row = 2; row <= layout.lastOutputRow; ++row) {
    expected.insert({row, kK});
  }
  std::set<std::pair<int, int>> cleared;
  for (const SheetPosition& position : reportClearedCells(report)) {
    cleared.insert({position.row, position.column});
  }
  EXPECT_EQ(cleared, expected);

  const Grid labels = templateOf(layout.model);
  // No label the template writes may fall inside a cleared cell, or clearing before a read would
  // erase it.
  for (const auto& [position, text] : labels) {
    EXPECT_EQ(cleared.count(position), 0U)
        << "template text \"" << text << "\" at row " << position.first << " would be cleared";
  }
}

TEST_P(ReportLayoutTest, EveryParameterRowHasItsNumberAndNameAndTheStatusLabelsTheirRows) {
  const ModelLayout& layout = GetParam();
  const models::ModelProfile& profile = models::modelProfile(layout.model);
  const models::ReportTemplate& report = profile.files.report;
  const Grid labels = templateOf(layout.model);

  EXPECT_EQ(at(labels, 1, models::kColumnJ), "알람이력");
  EXPECT_EQ(at(labels, 1, models::kColumnB), "메뉴");
  EXPECT_EQ(at(labels, 1, kH), "저장값");
  EXPECT_EQ(at(labels, 26, models::kColumnJ), "출력");
  // Every filled row of a block has both a number and a name, and the row just past its last has
  // no number.
  for (int row = 2; row <= layout.lastLeftRow; ++row) {
    EXPECT_TRUE(at(labels, row, models::kColumnB)) << "number in B" << row;
    EXPECT_TRUE(at(labels, row, models::kColumnC)) << "name in C" << row;
  }
  for (int row = 2; row <= layout.lastRightRow; ++row) {
    EXPECT_TRUE(at(labels, row, models::kColumnF)) << "number in F" << row;
    EXPECT_TRUE(at(labels, row, models::kColumnG)) << "name in G" << row;
  }
  EXPECT_FALSE(at(labels, layout.lastLeftRow + 1, models::kColumnB));
  EXPECT_FALSE(at(labels, layout.lastRightRow + 1, models::kColumnF));
  // Input labels fill J14 to J25. Row 26 of J holds its own label, and output labels run from row
  // 27 to lastOutputRow.
  EXPECT_EQ(at(labels, 14, models::kColumnJ), std::string(report.inputLabels.front()));
  EXPECT_EQ(at(labels, 25, models::kColumnJ), std::string(report.inputLabels.back()));
  EXPECT_EQ(at(labels, layout.lastOutputRow, models::kColumnJ),
            std::string(report.outputLabels.back()));
  EXPECT_FALSE(at(labels, layout.lastOutputRow + 1, models::kColumnJ));
}

TEST_P(ReportLayoutTest, AReadWritesEveryValueBesideItsParameterAndStatusLabel) {
  const ModelLayout& layout = GetParam();
  const models::ModelProfile& profile = models::modelProfile(layout.model);
  const models::ReportTemplate& report = profile.files.report;
  ReportValues values{namedValues(profile), numbered("alarm", 10),
                      ReportContacts{numbered("in", report.inputLabels.size()),
                                     numbered("out", report.outputLabels.size())}};
  // Parameters are taken from namedValues, so each cell can be checked against the code of the
  // parameter it should show.
  const Grid written = gridOf(reportValueCells(report, profile.files.sections, values));

  EXPECT_EQ(at(written, 2, kD), "1-01");
  EXPECT_EQ(at(written, layout.leftRow, kD), layout.leftValue);
  // H2 holds the first value of whichever group the right block starts with, which differs between
  // models.
  EXPECT_EQ(at(written, 2, kH), std::to_string(report.rightBlock.front().group) + "-01");
  EXPECT_EQ(at(written, layout.rightRow, kH), layout.rightValue);
  // Ten alarms fill K2 to K11, twelve inputs K14 to K25, and outputs start at K27.
  EXPECT_EQ(at(written, 2, kK), "alarm0");
  EXPECT_EQ(at(written, 11, kK), "alarm9");
  EXPECT_EQ(at(written, 14, kK), "in0");
  EXPECT_EQ(at(written, 25, kK), "in11");
  EXPECT_EQ(at(written, 27, kK), "out0");
  EXPECT_EQ(at(written, layout.lastOutputRow, kK),
            "out" + std::to_string(report.outputLabels.size() - 1));

  // Every value cell gets a text, and every value is on the sheet once.
  std::set<std::pair<int, int>> cleared;
  for (const SheetPosition& position : reportClearedCells(report)) {
    cleared.insert({position.row, position.column});
  }
  std::size_t parameterValues = 0;
  for (const auto& [position, text] : written) {
    EXPECT_EQ(cleared.count(position), 1U) << text << " outside the value cells";
    parameterValues += (position.second != kK) ? 1U : 0U;
  }
  // Each section has one header line in the file, so parameter values equal file lines minus
  // sections. For KV-300 that is 161 - 9 = 152.
  EXPECT_EQ(parameterValues,
            static_cast<std::size_t>(models::parameterFileLineCount(profile.files) -
                                     static_cast<int>(profile.files.sections.size())));
}

TEST_P(ReportLayoutTest, MissingValuesGiveEmptyCellsSoNothingOfAnEarlierReadStays) {
  const ModelLayout& layout = GetParam();
  const models::ModelProfile& profile = models::modelProfile(layout.model);
  // Two alarms, no contacts, and an emptied last section.
  ReportValues values{namedValues(profile), {"E-01", "E-02"}, {}};
  values.parameters.back().clear();
  const Grid written =
      gridOf(reportValueCells(profile.files.report, profile.files.sections, values));
  EXPECT_EQ(at(written, 3, kK), "E-02");
  // Cells past the supplied alarms and contacts still appear, with empty text, so they overwrite
  // whatever an earlier read left.
  EXPECT_EQ(at(written, 4, kK), "");
  EXPECT_EQ(at(written, 11, kK), "");
  EXPECT_EQ(at(written, 14, kK), "");
  EXPECT_EQ(at(written, layout.lastOutputRow, kK), "");
  // The last section's rows are there, with nothing in them.
  const int lastGroup = profile.files.sections.back().group;
  for (const auto* block : {&profile.files.report.leftBlock, &profile.files.report.rightBlock}) {
    for (const models::ReportGroupRows& rows : *block) {
      if (rows.group == lastGroup) {
        // The column depends on which block the group sits in: D for the left, H for the right.
        const int column = block == &profile.files.report.leftBlock ? kD : kH;
        EXPECT_EQ(at(written, rows.lastRow, column), "");
      }
    }
  }
}

// Names the instances after the model, with '-' removed, since gtest parameter names take only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllModels, ReportLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<ModelLayout>& param) {
                           std::string name(models::modelName(param.param.model));
                           std::erase(name, '-');
                           return name;
                         });

TEST(ReportTemplate, NumbersFollowTheModelsStyleWithTheTemplatesExceptions) {
  struct Case {
    Model model;
    int row;
    int column;
    std::string text;
  };
  // Number styles differ by model: KV-300 pads the group ("P01-01"), others lead with a blank ("
  // P1-01"), and some rows are written "P 4-03".
  const std::vector<Case> cases{
      {Model::Kv300, 2, models::kColumnB, "P01-01"},
      {Model::Kv300, 78, models::kColumnB, "P03-24"},
      {Model::Kv300, 15, models::kColumnF, "P04-14"},
      {Model::Kv300, 76, models::kColumnF, "P09-08"},
      {Model::Kv200S, 2, models::kColumnB, " P1-01"},
      {Model::Kv200S, 64, models::kColumnB, " P4-01"},
      {Model::Kv200, 21, models::kColumnF, " P4-02"},
      {Model::Kv200, 22, models::kColumnF, "P 4-03"},
      {Model::Kv200, 38, models::kColumnF, " P7-01"},
      {Model::Kv100, 22, models::kColumnF, "P 4-03"},
      {Model::Kv100, 14, models::kColumnB, " P1-13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(at(templateOf(c.model), c.row, c.column), c.text)
        << models::modelName(c.model) << " row " << c.row;
  }
}

// The English sheet writes every code as the pages do, whatever the model's style.
TEST(ReportTemplate, PlainCodesWriteEveryNumberAsThePagesDo) {
  for (const Model model : models::kAllModels) {
    SCOPED_TRACE(models::modelName(model));
    const models::ModelProfile& profile = models::modelProfile(model);
    const Grid described = gridOf(reportTemplateCells(profile.files.report, profile.groups));
    const Grid plain = gridOf(reportTemplateCells(profile.files.report, profile.groups, true));
    ASSERT_EQ(plain.size(), described.size());
    int numbers = 0;
    for (const auto& [place, text] : plain) {
      const std::string& before = described.at(place);
      // Only the two number columns may change between the described and plain sheets. Every other
      // cell must be identical.
      if (place.second != models::kReportLeftColumns.number &&
          place.second != models::kReportRightColumns.number) {
        EXPECT_EQ(text, before);
        continue;
      }
      if (before.find('P') == std::string::npos) {
        continue;
      }
      ++numbers;
      EXPECT_TRUE(std::regex_match(text, std::regex("P[1-9]-[0-9]{2}"))) << text;
      // The same parameter: only blanks and leading zeros differ.
      std::string bare = before;
      std::erase(bare, ' ');
      // After blanks are removed, "P01-01" is six characters with '0' at index 1, and dropping it
      // gives "P1-01". "P 4-03" becomes "P4-03" by the blank removal alone.
      if (bare.size() == 6 && bare[1] == '0') {
        bare.erase(1, 1);
      }
      EXPECT_EQ(text, bare);
    }
    // More than 20 codes per model, so the check cannot pass on a sheet with almost no numbers.
    EXPECT_GT(numbers, 20);
  }
}

TEST(ReportTemplate, Kv300NamesMarksAndLabelsComeFromItsTemplate) {
  const Grid labels = templateOf(Model::Kv300);
  // The template's own short names win over the page's names.
  EXPECT_EQ(at(labels, 2, models::kColumnC), "Motor ID.");
  EXPECT_EQ(at(labels, 54, models::kColumnC), "Servo ON/OFF");
  EXPECT_EQ(at(labels, 47, models::kColumnG), "CN1-18");
  EXPECT_EQ(at(labels, 68, models::kColumnG), "CN1-44");
  // A row the template names nothing for shows the parameter's name on its page.
  EXPECT_EQ(at(labels, 3, models::kColumnC), "Inertia [gfcm^2]");
  // Column A marks certain left rows with "*", and column E does the same for right rows, while
  // neighbouring rows such as A3 and E69 stay unmarked.
  EXPECT_EQ(at(labels, 2, models::kColumnA), "*");
  EXPECT_EQ(at(labels, 78, models::kColumnA), "*");
  EXPECT_FALSE(at(labels, 3, models::kColumnA));
  EXPECT_EQ(at(labels, 16, models::kColumnE), "*");
  EXPECT_EQ(at(labels, 68, models::kColumnE), "*");
  EXPECT_FALSE(at(labels, 69, models::kColumnE));
  EXPECT_EQ(at(labels, 12, models::kColumnJ), "상태정보");
  EXPECT_EQ(at(labels, 13, models::kColumnJ), "입력");
  EXPECT_EQ(at(labels, 32, models::kColumnJ), "ALARM ");
  EXPECT_EQ(at(labels, 36, models::kColumnJ), "A_CODE3");
}

TEST(ReportContacts, TerminalBitsGiveOneOrZeroPerLabelledContact) {
  // Inputs 0 and 11 and outputs 9 and 10 are set; every other bit stays clear.
  link::TerminalBits bits;
  bits.inputs[0] = 1;
  bits.inputs[11] = 1;
  bits.outputs[9] = 1;
  bits.outputs[10] = 1;  // the eleventh output has no label on any sheet
  const ReportContacts kv300 = reportContacts(models::fileProfile(Model::Kv300).report, bits);
  // One text per label, in label order. KV-300 has 12 input and 10 output labels, so output bit 10
  // has no place.
  EXPECT_EQ(kv300.inputs,
            (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
  EXPECT_EQ(kv300.outputs,
            (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}));
  const ReportContacts kv200 = reportContacts(models::fileProfile(Model::Kv200).report, bits);
  // KV-200 has only 9 output labels, so both set output bits fall outside its list and its last
  // entry, output 8, reads "0".
  EXPECT_EQ(kv200.outputs.size(), 9U);
  EXPECT_EQ(kv200.outputs.back(), "0");
}

}  // namespace
}  // namespace tarvo::files
