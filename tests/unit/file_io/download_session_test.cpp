// The download's questions, in the order both front ends ask them, and what each answer
// decides: the station question only for a file that passed, the last question always,
// the check's refusal before the questions (tarvo) or after them (the window).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/download_session.h"
#include "files/file_fixtures.h"
#include "files/parameter_file.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

// Answers from a script and notes what was asked.
class ScriptedQuestions : public DownloadQuestions {
 public:
  std::optional<StationChoice> station;  // none: the user stops at the station question
  bool overwrite = true;
  std::vector<std::string> asked;

  std::optional<StationChoice> chooseStation(const StationChange& change) override {
    asked.push_back("station " + std::to_string(change.from) + ">" + std::to_string(change.to));
    return station;
  }
  bool confirmOverwrite() override {
    asked.emplace_back("overwrite");
    return overwrite;
  }
};

// The KV-300 drive's file as an upload writes it, with P1-18 (its station ID) at `id`.
CheckedFile kv300File(const std::string& id, bool passes = true) {
  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv300);
  SectionTexts sections = test::boundarySet(profile);
  applyMotorIdRule(sections);
  sections[0][17] = id;
  if (!passes) {
    sections[1][6] = "99999999";  // P2-07 far above its range
  }
  return checkFile(profile, parameterFileText(profile.files, sections));
}

TEST(DownloadSession, QuestionsAndWhatTheirAnswersDecide) {
  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv300);
  struct Case {
    const char* name;
    std::string id;
    bool passes;
    bool refuseAfterQuestions;
    std::optional<StationChoice> station;
    bool overwrite;
    DownloadDecision decision;
    std::vector<std::string> asked;
    std::string writtenId;  // P1-18 in the plan; "" when there is none
  };
  const auto follow = StationChoice::FollowFile;
  const auto keep = StationChoice::KeepDrive;
  const std::vector<Case> cases{
      {"same station", "3", true, false, follow, true, DownloadDecision::Go, {"overwrite"}, "3"},
      {"moved, followed",
       "9",
       true,
       false,
       follow,
       true,
       DownloadDecision::Go,
       {"station 3>9", "overwrite"},
       "9"},
      {"moved, kept",
       "9",
       true,
       true,
       keep,
       true,
       DownloadDecision::Go,
       {"station 3>9", "overwrite"},
       "3"},
      {"stopped at the station",
       "9",
       true,
       false,
       std::nullopt,
       true,
       DownloadDecision::NotAnswered,
       {"station 3>9"},
       ""},
      {"not confirmed",
       "3",
       true,
       false,
       follow,
       false,
       DownloadDecision::NotAnswered,
       {"overwrite"},
       ""},
      {"refused first", "9", false, false, follow, true, DownloadDecision::Refused, {}, ""},
      {"refused after the question",
       "9",
       false,
       true,
       follow,
       true,
       DownloadDecision::Refused,
       {"overwrite"},
       ""},
      {"refused file not confirmed",
       "9",
       false,
       true,
       follow,
       false,
       DownloadDecision::NotAnswered,
       {"overwrite"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckedFile file = kv300File(c.id, c.passes);
    ASSERT_EQ(file.check.passed, c.passes) << file.check.message;
    ScriptedQuestions questions;
    questions.station = c.station;
    questions.overwrite = c.overwrite;
    const PlannedDecision decided =
        decideDownload(profile, file, 3, questions, c.refuseAfterQuestions);
    EXPECT_EQ(decided.decision, c.decision);
    EXPECT_EQ(questions.asked, c.asked);
    if (c.writtenId.empty()) {
      EXPECT_TRUE(decided.planned.steps.empty());
    } else {
      ASSERT_FALSE(decided.planned.steps.empty());
      EXPECT_EQ(decided.planned.written[0][17], c.writtenId);
      EXPECT_EQ(decided.planned.steps[0].texts.at(17), c.writtenId) << "the P1 block carries it";
    }
  }
}

}  // namespace
}  // namespace tarvo::files
