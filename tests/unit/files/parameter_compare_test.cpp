// Two parameter sets side by side: which parameters differ, with numbers compared as
// numbers, "default" motor constants left out, and the download's own scope.
#include <gtest/gtest.h>

#include "file_fixtures.h"
#include "files/parameter_compare.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

using models::Model;

TEST(ParameterCompare, SameValueComparesNumbersAsNumbers) {
  struct Case {
    const char* left;
    const char* right;
    bool same;
  };
  for (const Case& c :
       {Case{"0.5", "0.50", true}, Case{"0012.3", "12.3", true}, Case{"0,5", "0.5", true},
        Case{"100", "1E2", true}, Case{"1", "1.01", false}, Case{"", "0", false},
        Case{"", "", true}, Case{"default", "default", true}, Case{"abc", "abd", false}}) {
    // Per the cases, a comma decimal ("0,5"), leading zeros and exponent form ("1E2") all match
    // their plain numbers. An empty text differs from "0" but equals another empty text, and
    // non-numbers compare by their text.
    EXPECT_EQ(sameValue(c.left, c.right), c.same) << c.left << " / " << c.right;
  }
}

TEST(ParameterCompare, NamesEachDifferingParameterInFileOrder) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  const SectionTexts file = test::boundarySet(profile);
  SectionTexts drive = file;
  // Indices are zero-based, so drive[1][6] is section 2, value 7: P2-07.
  drive[1][6] = "1234";  // P2-07
  drive[8][7] = "999";   // P9-08
  // The same number written longer: no difference.
  drive[0][2] += drive[0][2].find('.') == std::string::npos ? ".0" : "0";
  const auto differences = compareParameterSets(profile.files, profile.groups, file, drive,
                                                CompareScope::EveryParameter);
  // Only the two changed values count. The longer spelling of P1-03 ("x.0" or "x0") is the same
  // number and is not reported.
  ASSERT_EQ(differences.size(), 2U);
  EXPECT_EQ(differences[0].code, "P2-07");
  EXPECT_EQ(differences[0].name, "Brake Speed [rpm]");
  EXPECT_EQ(differences[0].left, file[1][6]);
  EXPECT_EQ(differences[0].right, "1234");
  EXPECT_EQ(differences[1].code, "P9-08");
  EXPECT_TRUE(
      compareParameterSets(profile.files, profile.groups, file, file, CompareScope::EveryParameter)
          .empty());
}

TEST(ParameterCompare, DefaultMotorConstantsAreNotCompared) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv200);
  SectionTexts file = test::boundarySet(profile);
  file[0][0] = "3";
  // A non-zero motor ID makes the rule put "default" in place of the file's motor constants. The
  // drive's own 12.5 at P1-05 then has nothing to be compared against.
  applyMotorIdRule(file);
  SectionTexts drive = test::boundarySet(profile, true);
  drive[0] = test::boundarySet(profile)[0];
  drive[0][0] = "3";
  drive[0][4] = "12.5";  // a motor constant the file leaves to the drive
  // Every section after P1 is copied from the file, so the only possible differences are in P1's
  // "default" lines.
  for (std::size_t s = 1; s < drive.size(); ++s) {
    drive[s] = file[s];
  }
  EXPECT_TRUE(
      compareParameterSets(profile.files, profile.groups, file, drive, CompareScope::EveryParameter)
          .empty());
}

TEST(ParameterCompare, DownloadScopeLeavesOutWhatADownloadDoesNotWrite) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv200S);
  const SectionTexts file = test::boundarySet(profile);
  SectionTexts drive = file;
  // drive[7][17] is section 8, value 18. The KV-200S plan in the download tests writes P8 only as
  // B8-1x15.
  drive[7][17] = "99";  // P8-18: not written by a download
  EXPECT_EQ(
      compareParameterSets(profile.files, profile.groups, file, drive, CompareScope::EveryParameter)
          .size(),
      1U);
  // The download scope drops what a download never writes, so the P8-18 difference seen above
  // disappears.
  EXPECT_TRUE(compareParameterSets(profile.files, profile.groups, file, drive,
                                   CompareScope::WrittenByDownload)
                  .empty());
}

}  // namespace
}  // namespace tarvo::files
