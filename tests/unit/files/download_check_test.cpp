// The check before a download writes anything: every value against its parameter, the
// model's messages, and the rule that a catalogued motor's constants are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "file_fixtures.h"
#include "files/download_check.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

using models::Model;

// group 0 leaves the boundary set as it is; otherwise text replaces P<group>-<index>, counted from
// 1. motorId always goes into P1-01, and expected is the exact message.
struct CheckCase {
  const char* name;
  Model model;
  int group;
  int index;
  std::string text;  // put into Pgroup-index of a file that is otherwise in range
  std::string motorId;
  std::string expected;  // "" when the file passes
};

// Unlike the boundary-value case further down, applyMotorIdRule is not applied here; the case's
// motorId is written into set[0][0] as it is. Group and index are 1-based, so P2-07 becomes
// set[1][6].
DownloadCheck checkWith(const CheckCase& c) {
  const models::ModelProfile& profile = models::modelProfile(c.model);
  SectionTexts set = test::boundarySet(profile);
  set[0][0] = c.motorId;
  if (c.group > 0) {
    set[static_cast<std::size_t>(c.group - 1)][static_cast<std::size_t>(c.index - 1)] = c.text;
  }
  return checkDownload(profile.files, profile.groups, set);
}

// A value above P2-07's maximum, whatever the model.
std::string aboveMaximum(Model model, int group, int index) {
  // Character-link models keep the limit in the row's record, the others in its descriptor.
  // Truncating and adding 1 lands above the maximum: 6000 gives "6001" and 99.9 gives "100".
  const models::ParameterRow& row =
      models::findGroup(model, group)->rows[static_cast<std::size_t>(index - 1)];
  const double maximum =
      models::usesCharacterLink(model) ? row.record.Maximum : row.descriptor.maximum;
  return std::to_string(static_cast<long long>(maximum) + 1);
}

TEST(DownloadCheck, RefusesTheFirstBadValueWithTheModelsMessage) {
  // Each case breaks one value and expects the first refusal in the model's own wording, matched
  // exactly. "default" passes only with a non-zero motor ID. With motor ID 3, an empty P1-12
  // (P1-11 on KV-200) is refused. KV-200 messages name numbers rather than groups.
  const CheckCase cases[] = {
      {"in range", Model::Kv300, 0, 0, "", "0", ""},
      {"P2-07 above maximum", Model::Kv300, 2, 7, aboveMaximum(Model::Kv300, 2, 7), "0",
       "Wrong P2 Data7"},
      {"P5 empty", Model::Kv300, 5, 3, "", "0", "Wrong P5 Data"},
      {"not a number", Model::Kv300, 3, 2, "fast", "0", "Invalid Data"},
      {"default with motor ID 0", Model::Kv300, 1, 2, "default", "0", "Invalid Data"},
      {"default with motor ID 3", Model::Kv300, 1, 2, "default", "3", ""},
      {"motor ID 3 tail", Model::Kv300, 1, 12, "", "3", "Wrong P1-- Data"},
      {"KV-200 motor constant", Model::Kv200, 1, 5, "-99999", "0", "Wrong 1 Data"},
      {"KV-200 catalogued motor ID", Model::Kv200, 1, 1, "9999", "0", "Wrong 2 Data"},
      {"KV-200 P2 names its number", Model::Kv200, 2, 7, aboveMaximum(Model::Kv200, 2, 7), "0",
       "Wrong 4 Data7"},
      {"KV-200 tail", Model::Kv200, 1, 11, "", "3", "Wrong 3 Data"},
      {"KV-200S P2", Model::Kv200S, 2, 1, "", "0", "Wrong p2 Data"},
      {"KV-200S P8 beyond the written part", Model::Kv200S, 8, 20, "", "0", "Wrong P8 Data"},
      {"KV-100", Model::Kv100, 3, 4, "", "0", "Wrong Data"},
      {"KV-100 not a number", Model::Kv100, 2, 1, "x1", "0", "Invalid Data"},
  };
  for (const CheckCase& c : cases) {
    const DownloadCheck check = checkWith(c);
    // passed and message must agree: the message is empty exactly when the file passes.
    EXPECT_EQ(check.passed, c.expected.empty()) << c.name;
    EXPECT_EQ(check.message, c.expected) << c.name;
  }
}

TEST(DownloadCheck, WholeNumberParametersRefuseFractionsAndExponents) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  // The first whole-number parameter of P2 whose range holds 1 and 2.
  const models::ParameterGroup& p2 = *models::findGroup(Model::Kv300, 2);
  // Both 1 and 2 lie in this parameter's range, so only the form is checked. "1.5", "1E0" and
  // "1.0" are all in range, yet each is refused as "Invalid Data", while "2" passes.
  std::size_t index = 0;
  while (index < p2.rows.size() &&
         !(p2.rows[index].descriptor.kind == link::ValueKind::Integer &&
           p2.rows[index].descriptor.minimum <= 1 && p2.rows[index].descriptor.maximum >= 2)) {
    ++index;
  }
  // Stops here if the model's P2 has no such parameter.
  ASSERT_LT(index, p2.rows.size());
  for (const std::string text : {"1.5", "1E0", "1.0"}) {
    SectionTexts set = test::boundarySet(profile);
    set[1][index] = text;
    EXPECT_EQ(checkDownload(profile.files, profile.groups, set).message, "Invalid Data") << text;
  }
  SectionTexts set = test::boundarySet(profile);
  set[1][index] = "2";
  EXPECT_TRUE(checkDownload(profile.files, profile.groups, set).passed);
}

TEST(DownloadCheck, BoundaryValuesPassInEveryModel) {
  // The all-minimum and all-maximum sets both pass for all four models once applyMotorIdRule is
  // applied. A failure reports the refused P<group>-<index>.
  for (const Model model : {Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100}) {
    const models::ModelProfile& profile = models::modelProfile(model);
    for (const bool maximum : {false, true}) {
      SectionTexts set = test::boundarySet(profile, maximum);
      applyMotorIdRule(set);
      const DownloadCheck check = checkDownload(profile.files, profile.groups, set);
      EXPECT_TRUE(check.passed) << models::modelName(model) << (maximum ? " max " : " min ")
                                << check.message << " at P" << check.group << "-" << check.index;
    }
  }
}

// A comma and exactly three digits may be a thousands separator ("1,500": 1500 or 1.5?):
// refused naming the parameter, never guessed. Other single commas stay the decimal point.
TEST(DownloadCheck, ACommaThatMayGroupThousandsIsRefusedNamingTheParameter) {
  struct Case {
    const char* text;
    bool ambiguous;
  };
  // Ambiguous means one comma followed by exactly three digits, after a leading part that is not
  // just 0. "0,500" cannot group thousands. "1,5000" and "1234,5" have the wrong number of digits
  // after the comma, ",500" has no leading part, and "1,234,5" has two commas. A sign or
  // surrounding spaces do not change the answer.
  const Case cases[] = {{"1,500", true},   {"-2,000", true},  {" 12,345 ", true},
                        {"999,999", true}, {"0,500", false},  {"1,5", false},
                        {"1,50", false},   {"1,5000", false}, {"1234,5", false},
                        {"1.500", false},  {",500", false},   {"1,234,5", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(commaIsAmbiguous(c.text), c.ambiguous) << c.text;
  }
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  SectionTexts set = test::boundarySet(profile);
  // P2-07 sits at set[1][6]; its value is ambiguous, so the check stops there.
  set[1][6] = "1,500";  // P2-07
  const DownloadCheck check = checkDownload(profile.files, profile.groups, set);
  EXPECT_FALSE(check.passed);
  EXPECT_EQ(check.group, 2);
  EXPECT_EQ(check.index, 7);
  // Unlike the model messages, this refusal starts with the parameter's name "P2-07 " and quotes
  // the text as written.
  EXPECT_EQ(check.message.rfind("P2-07 ", 0), 0U) << check.message;
  EXPECT_NE(check.message.find("\"1,500\""), std::string::npos) << check.message;
  EXPECT_EQ(downloadValueText("1,500"), "1,500") << "never read as 1.5";
}

// A download never runs a command: "Parameter Init" holding 1 would initialise every
// parameter in the middle of the download. Such a file is refused, naming the parameter.
TEST(DownloadCheck, AFileThatWouldRunTheInitialisationIsRefused) {
  for (const Model model : {Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(std::string(models::modelName(model)));
    const models::ModelProfile& profile = models::modelProfile(model);
    SectionTexts set = test::boundarySet(profile);
    applyMotorIdRule(set);
    const models::ParameterGroup* p2 = models::findGroup(model, 2);
    ASSERT_NE(p2, nullptr);
    // runsCommand marks the row whose value would run a command; every model's P2 must have one.
    const auto command = std::find_if(p2->rows.begin(), p2->rows.end(),
                                      [](const auto& row) { return row.runsCommand(); });
    ASSERT_NE(command, p2->rows.end()) << "the model's P2 has its initialisation";
    const auto index = static_cast<std::size_t>(command - p2->rows.begin());
    // The boundary set holds 0 there, so the file passes until that one value becomes 1.
    ASSERT_EQ(set[1][index], "0");
    EXPECT_TRUE(checkDownload(profile.files, profile.groups, set).passed);
    set[1][index] = "1";
    const DownloadCheck check = checkDownload(profile.files, profile.groups, set);
    EXPECT_FALSE(check.passed);
    EXPECT_EQ(check.group, 2);
    // check.index is 1-based, one more than the row's position.
    EXPECT_EQ(check.index, static_cast<int>(index) + 1);
    EXPECT_NE(check.message.find("Parameter Init"), std::string::npos) << check.message;
  }
}

TEST(DownloadCheck, DecimalCommaOfOlderFilesReadsAsThePoint) {
  // A single comma between digits reads as the point. Text with two commas, or with a point and a
  // comma, is returned unchanged, as is text that is not a number.
  EXPECT_EQ(downloadValueText("0,5"), "0.5");
  EXPECT_EQ(downloadValueText("1,234,5"), "1,234,5");  // not a decimal comma
  EXPECT_EQ(downloadValueText("1.5,0"), "1.5,0");
  EXPECT_EQ(downloadValueText("default"), "default");
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  const SectionTexts set = test::boundarySet(profile, true);
  std::string text = parameterFileText(profile.files, set);
  // The same file text with every point turned into a comma.
  const std::string withComma = [&] {
    std::string copy = text;
    for (char& c : copy) {
      if (c == '.') {
        c = ',';
      }
    }
    return copy;
  }();
  // Every comma reads as the point, except where a comma and three digits may as well
  // group thousands ("999,999"): that text stays as it is, and the check refuses it.
  const SectionTexts commas = readDownloadFile(profile.files, withComma);
  const SectionTexts points = readDownloadFile(profile.files, text);
  ASSERT_EQ(commas.size(), points.size());
  int ambiguous = 0;
  for (std::size_t section = 0; section < commas.size(); ++section) {
    ASSERT_EQ(commas[section].size(), points[section].size());
    for (std::size_t i = 0; i < commas[section].size(); ++i) {
      // An ambiguous value keeps its comma and so has no point. Every other value must read the
      // same as in the original file.
      if (commaIsAmbiguous(commas[section][i])) {
        ++ambiguous;
        EXPECT_EQ(commas[section][i].find('.'), std::string::npos);
      } else {
        EXPECT_EQ(commas[section][i], points[section][i]) << section << " " << i;
      }
    }
  }
  EXPECT_GT(ambiguous, 0) << "KV-300's maxima include three-decimal values such as 999.999";
  // With motor ID 0 the motor constants are checked (and written) too.
  SectionTexts ownMotor = commas;
  ownMotor[0][0] = "0";
  EXPECT_FALSE(checkDownload(profile.files, profile.groups, ownMotor).passed);
}

}  // namespace
}  // namespace tarvo::files
