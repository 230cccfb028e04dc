// The requests of a download, worked out before anything is sent: their order, their
// sizes, the station switch and the final single writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "file_fixtures.h"
#include "files/download_plan.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

using models::Model;

// A step in short: kind letter (B block, S single, T station), group, first index, count.
std::string shape(const DownloadStep& step) {
  switch (step.kind) {
    case DownloadStepKind::BlockWrite:
      return "B" + std::to_string(step.group) + "-" + std::to_string(step.firstIndex) + "x" +
             std::to_string(step.texts.size());
    case DownloadStepKind::SingleWrite:
      return "S" + std::to_string(step.group) + "-" + std::to_string(step.firstIndex);
    case DownloadStepKind::SwitchStation:
      return "T" + std::to_string(step.station);
  }
  return "?";
}

std::vector<std::string> shapes(const std::vector<DownloadStep>& plan) {
  std::vector<std::string> result;
  for (const DownloadStep& step : plan) {
    result.push_back(shape(step));
  }
  return result;
}

SectionTexts setWith(Model model, const std::string& motorId, int idIndex = 0,
                     const std::string& station = "") {
  SectionTexts set = test::boundarySet(models::modelProfile(model));
  set[0][0] = motorId;
  if (idIndex > 0) {
    set[0][static_cast<std::size_t>(idIndex - 1)] = station;
  }
  applyMotorIdRule(set);
  return set;
}

TEST(DownloadPlan, Kv300WritesEachGroupInOneBlockThenP2_19AndP2_33Alone) {
  const auto& files = models::modelProfile(Model::Kv300).files;
  const auto plan = planDownload(files, setWith(Model::Kv300, "0", 18, "1"));
  EXPECT_EQ(shapes(plan),
            (std::vector<std::string>{"B1-1x20", "T1", "B2-1x33", "B3-1x24", "B4-1x14", "B5-1x22",
                                      "B6-1x9", "B7-1x12", "B8-1x10", "B9-1x8", "S2-19", "S2-33"}));
  // Every value is the file's own text, in parameter order.
  const SectionTexts set = setWith(Model::Kv300, "0", 18, "1");
  EXPECT_EQ(plan[2].texts, set[1]);
  EXPECT_EQ(plan[10].texts, std::vector<std::string>{set[1][18]});
  // Progress: 10 after P1, 20 after P2, ..., 90 after P9.
  EXPECT_EQ(plan[0].progressAfter, 10);
  EXPECT_EQ(plan[2].progressAfter, 20);
  EXPECT_EQ(plan[9].progressAfter, 90);
}

TEST(DownloadPlan, CataloguedMotorWritesMotorIdAloneAndThenTheTail) {
  struct Case {
    Model model;
    std::vector<std::string> p1;
  };
  for (const Case& c :
       {Case{Model::Kv300, {"B1-1x1", "B1-10x11"}}, Case{Model::Kv200S, {"B1-1x1", "B1-10x6"}},
        Case{Model::Kv200, {"B1-1x1", "B1-10x6"}},
        Case{Model::Kv100, {"S1-1", "S1-10", "S1-11", "S1-12", "S1-13"}}}) {
    const auto plan = planDownload(models::modelProfile(c.model).files, setWith(c.model, "3"));
    const std::vector<std::string> all = shapes(plan);
    const std::vector<std::string> p1(all.begin(), all.begin() + static_cast<long>(c.p1.size()));
    EXPECT_EQ(p1, c.p1) << models::modelName(c.model);
    for (const DownloadStep& step : plan) {
      for (const std::string& text : step.texts) {
        EXPECT_NE(text, "default") << models::modelName(c.model);
      }
    }
  }
}

TEST(DownloadPlan, StationSwitchFollowsTheFilesIdOnlyWithinTheStationRange) {
  struct Case {
    std::string id;
    bool switches;
  };
  for (const Case& c : {Case{"5", true}, Case{"1", true}, Case{"247", true}, Case{"0", false},
                        Case{"248", false}, Case{"-1", false}}) {
    const auto plan = planDownload(models::modelProfile(Model::Kv200S).files,
                                   setWith(Model::Kv200S, "0", 14, c.id));
    const std::vector<std::string> all = shapes(plan);
    if (c.switches) {
      ASSERT_GE(all.size(), 2U);
      EXPECT_EQ(all[1], "T" + c.id);
    } else {
      EXPECT_EQ(
          std::count_if(all.begin(), all.end(), [](const std::string& s) { return s[0] == 'T'; }),
          0)
          << c.id;
    }
  }
}

// The station ID the drive is written and the station the plan addresses after P1, for a
// drive answering at station 3: the file's ID followed, or the drive's address kept.
TEST(DownloadPlan, StationIdIsTheFilesOrTheDrivesAsChosen) {
  struct Case {
    Model model;
    int idIndex;  // xx of P1-xx holding the station ID; 0: the model's file has none
    std::string fileId;
    StationChoice choice;
    bool changes;           // the download would move the drive to another address
    std::string writtenId;  // what P1-xx carries in the P1 write
    std::string switchTo;   // the plan's station step ("" when it has none)
  };
  constexpr auto kFollow = StationChoice::FollowFile;
  constexpr auto kKeep = StationChoice::KeepDrive;
  const std::vector<Case> cases{
      {Model::Kv300, 18, "3", kFollow, false, "3", "T3"},
      {Model::Kv300, 18, "3", kKeep, false, "3", "T3"},
      {Model::Kv300, 18, "5", kFollow, true, "5", "T5"},
      {Model::Kv300, 18, "5", kKeep, true, "3", "T3"},
      // An ID that is no station leaves the drive where it is, whatever the choice.
      {Model::Kv300, 18, "0", kFollow, false, "0", ""},
      {Model::Kv300, 18, "0", kKeep, false, "0", ""},
      {Model::Kv200S, 14, "3", kKeep, false, "3", "T3"},
      {Model::Kv200S, 14, "31", kFollow, true, "31", "T31"},
      {Model::Kv200S, 14, "31", kKeep, true, "3", "T3"},
      {Model::Kv200, 14, "1", kFollow, true, "1", "T1"},
      {Model::Kv200, 14, "1", kKeep, true, "3", "T3"},
      {Model::Kv100, 0, "", kKeep, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(models::modelName(c.model)) + " file ID " + c.fileId +
                 (c.choice == kKeep ? ", kept" : ", followed"));
    const auto& files = models::modelProfile(c.model).files;
    const SectionTexts file = setWith(c.model, "0", c.idIndex, c.fileId);
    const std::optional<StationChange> change = stationChangeOf(files, file, 3);
    ASSERT_EQ(change.has_value(), c.changes);
    if (change) {
      EXPECT_EQ(change->from, 3);
      EXPECT_EQ(std::to_string(change->to), c.fileId);
      EXPECT_EQ(change->parameterCode, "P1-" + std::to_string(c.idIndex));
      EXPECT_EQ(stationChangeText(*change), "the drive's station address changes from 3 to " +
                                                c.fileId + " (P1-" + std::to_string(c.idIndex) +
                                                " of the file)");
    }

    const PlannedDownload planned = planDownload(files, file, 3, c.choice);
    // Only the station ID may differ from the file.
    SectionTexts expectedWritten = file;
    if (c.idIndex > 0) {
      expectedWritten[0][static_cast<std::size_t>(c.idIndex - 1)] = c.writtenId;
    }
    EXPECT_EQ(planned.written, expectedWritten);
    const std::vector<std::string> all = shapes(planned.steps);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& shape) { return shape[0] == 'T'; }),
              c.switchTo.empty() ? 0 : 1);
    if (c.idIndex == 0) {
      continue;
    }
    // The P1 block carries the ID written; the station step comes right after it.
    ASSERT_GE(planned.steps.size(), 2U);
    EXPECT_EQ(planned.steps[0].texts.at(static_cast<std::size_t>(c.idIndex - 1)), c.writtenId);
    if (!c.switchTo.empty()) {
      EXPECT_EQ(all[1], c.switchTo);
    }
  }
}

TEST(DownloadPlan, OtherModelsFollowTheirOwnGroupWrites) {
  const auto kv200s = shapes(planDownload(models::modelProfile(Model::Kv200S).files,
                                          setWith(Model::Kv200S, "0", 14, "1")));
  EXPECT_EQ(kv200s, (std::vector<std::string>{"B1-1x15", "T1", "B2-1x29", "B3-1x18", "B4-1x7",
                                              "B5-1x32", "B6-1x8", "B7-1x7", "B8-1x15", "S6-1"}));
  const auto kv200 = shapes(
      planDownload(models::modelProfile(Model::Kv200).files, setWith(Model::Kv200, "0", 14, "1")));
  EXPECT_EQ(kv200, (std::vector<std::string>{"B1-1x15", "T1", "B2-1x32", "B3-1x18", "B4-1x15",
                                             "B5-1x3", "B7-1x15"}));
}

TEST(DownloadPlan, Kv100WritesEveryParameterAloneAndAFailureEndsItsGroup) {
  const auto& files = models::modelProfile(Model::Kv100).files;
  const auto plan = planDownload(files, setWith(Model::Kv100, "0"));
  ASSERT_EQ(plan.size(), 13U + 32 + 18 + 15 + 3);
  int previousProgress = 0;
  for (const DownloadStep& step : plan) {
    EXPECT_EQ(step.kind, DownloadStepKind::SingleWrite);
    EXPECT_TRUE(step.failureEndsGroup);
    EXPECT_GE(step.progressAfter, previousProgress);
    previousProgress = step.progressAfter;
  }
  EXPECT_EQ(shape(plan[13]), "S2-1");
  EXPECT_LE(plan.back().progressAfter, 99);
}

}  // namespace
}  // namespace tarvo::files
