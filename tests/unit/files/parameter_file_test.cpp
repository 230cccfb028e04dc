// The parameter file as text: sections, line counts, CR LF, the motor-ID rule, and the
// positional read that the download and the report use.
#include <gtest/gtest.h>

#include <string>

#include "file_fixtures.h"
#include "files/parameter_file.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

using models::Model;

constexpr Model kModels[] = {Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100};

TEST(ParameterFile, Kv300FileHasItsSectionsInOrderAndEveryLineEndsWithCrLf) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  const SectionTexts set = test::boundarySet(profile);
  const std::string text = parameterFileText(profile.files, set);
  const std::vector<std::string> lines = textLines(text);
  ASSERT_EQ(lines.size(), 161U);
  EXPECT_EQ(lines[0], "[P1--]");
  EXPECT_EQ(lines[21], "[P2--]");  // after 20 P1 values
  EXPECT_EQ(lines[152], "[P9--]");
  EXPECT_EQ(lines[160], set[8][7]);  // P9-08 last
  // CR LF after every line, the last one too, and no lone LF anywhere.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_GT(i, 0U);
      EXPECT_EQ(text[i - 1], '\r') << "at byte " << i;
      ++lineEnds;
    }
  }
  EXPECT_EQ(lineEnds, 161U);
}

TEST(ParameterFile, EveryModelReadsBackWhatItWrote) {
  for (const Model model : kModels) {
    const models::ModelProfile& profile = models::modelProfile(model);
    const SectionTexts set = test::boundarySet(profile, true);
    const std::string text = parameterFileText(profile.files, set);
    EXPECT_EQ(static_cast<int>(textLines(text).size()),
              models::parameterFileLineCount(profile.files));
    EXPECT_EQ(readParameterFile(profile.files, text), set) << models::modelName(model);
  }
}

TEST(ParameterFile, MotorIdRuleReplacesTheMotorConstantsOfACataloguedMotorOnly) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  struct Case {
    std::string motorId;
    bool replaced;
  };
  for (const Case& c : {Case{"5", true}, Case{"0", false}, Case{"-1", true}, Case{"abc", false},
                        Case{"1.5", false}, Case{"", false}}) {
    SectionTexts set = test::boundarySet(profile);
    set[0][0] = c.motorId;
    const SectionTexts before = set;
    applyMotorIdRule(set);
    const std::vector<std::string> lines = parameterFileLines(profile.files, set);
    for (std::size_t line = 2; line <= 9; ++line) {  // P1-02 to P1-09 (header is line 0)
      EXPECT_EQ(lines[line], c.replaced ? "default" : before[0][line - 1])
          << "motor ID '" << c.motorId << "', line " << line + 1;
    }
    EXPECT_EQ(lines[10], before[0][9]);  // P1-10 never changes
    EXPECT_EQ(set[1], before[1]);
  }
}

TEST(ParameterFile, ReadTakesLinesByPositionWhateverTheHeadersAndLineEndsSay) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv100);
  const SectionTexts set = test::boundarySet(profile);
  std::string text;
  for (const std::string& line : parameterFileLines(profile.files, set)) {
    text += (line.front() == '[' ? std::string("[XX]") : line) + "\n";  // LF only
  }
  EXPECT_EQ(readParameterFile(profile.files, text), set);
}

TEST(ParameterFile, MissingLinesReadAsEmptyTexts) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv200);
  const SectionTexts set = test::boundarySet(profile);
  const std::vector<std::string> lines = parameterFileLines(profile.files, set);
  std::string text;
  for (std::size_t i = 0; i < 20; ++i) {  // P1 whole, P2 header and its first 3 values
    text += lines[i] + "\r\n";
  }
  text += lines[20];  // the fourth P2 value, without a line end
  const SectionTexts read = readParameterFile(profile.files, text);
  ASSERT_EQ(read.size(), set.size());
  EXPECT_EQ(read[0], set[0]);
  EXPECT_EQ(read[1][3], set[1][3]);
  EXPECT_EQ(read[1][4], "");
  EXPECT_EQ(read.back(), std::vector<std::string>(set.back().size(), ""));
  EXPECT_EQ(readParameterFile(profile.files, ""), readParameterFile(profile.files, "\r\n\r\n"));
}

TEST(ParameterFile, TextLinesKeepsEveryLineAndAddsNoneAtTheEnd) {
  EXPECT_EQ(textLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(textLines("a\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(textLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(textLines("").empty());
  EXPECT_EQ(textLines("\n"), (std::vector<std::string>{""}));
}

// Every line this suite writes ends with CR LF: a last line without its end means the
// file was cut off, perhaps inside a value ("-260.0" cut to "-26").
TEST(ParameterFile, ALastLineWithoutItsEndIsFoundAndNamed) {
  EXPECT_EQ(unendedLastLine(""), std::nullopt);
  EXPECT_EQ(unendedLastLine("a\r\nb\r\n"), std::nullopt);
  EXPECT_EQ(unendedLastLine("a\r\nb\n"), std::nullopt);
  EXPECT_EQ(unendedLastLine("a\r\n-26"), std::optional<std::size_t>(2));
  EXPECT_EQ(unendedLastLine("a\r\nb\r"), std::optional<std::size_t>(2));
  EXPECT_EQ(unendedLastLine("-26"), std::optional<std::size_t>(1));
  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv300);
  const std::string whole = parameterFileText(profile.files, test::boundarySet(profile));
  const std::size_t lines = textLines(whole).size();
  EXPECT_EQ(unendedLastLine(whole), std::nullopt);
  EXPECT_EQ(unendedLastLine(whole.substr(0, whole.size() - 4)), lines);
  EXPECT_NE(unendedLineMessage(lines).find("line " + std::to_string(lines)), std::string::npos);
}

}  // namespace
}  // namespace tarvo::files
