#include "models/model_profile.h"

#include <gtest/gtest.h>

namespace tarvo::models {
namespace {

// The profile ties every topic of a model together: each part must be that model's own.
TEST(ModelProfile, EveryTopicBelongsToItsModel) {
  for (const Model model : kAllModels) {
    const ModelProfile& profile = modelProfile(model);
    EXPECT_EQ(profile.model, model);
    EXPECT_EQ(profile.driveName, modelName(model));
    EXPECT_EQ(profile.link.model, model);
    EXPECT_EQ(&profile.link, &linkProfile(model));
    EXPECT_EQ(&profile.status, &statusProfile(model));
    EXPECT_EQ(&profile.alarms, &alarmProfile(model));
    EXPECT_EQ(&profile.testOperation, &testOperationProfile(model));
    EXPECT_EQ(&profile.monitor, &monitorProfile(model));
    EXPECT_EQ(&profile.files, &fileProfile(model));
    EXPECT_EQ(profile.groups.data(), parameterGroups(model).data());
    EXPECT_EQ(profile.link.rtuRegisters.has_value(), !usesCharacterLink(model));
  }
  EXPECT_EQ(modelProfile(Model::Kv200S).programName, "TV-200S");
  EXPECT_TRUE(modelProfile(Model::Kv300).monitor.tuning.available);
  EXPECT_FALSE(modelProfile(Model::Kv200).monitor.tuning.available);
}

// The parameter file holds one section per page, in page order.
TEST(ModelProfile, FileSectionsFollowThePages) {
  for (const Model model : kAllModels) {
    const ModelProfile& profile = modelProfile(model);
    ASSERT_EQ(profile.files.sections.size(), profile.groups.size()) << modelName(model);
    for (std::size_t i = 0; i < profile.groups.size(); ++i) {
      EXPECT_EQ(profile.files.sections[i].group, profile.groups[i].number) << modelName(model);
    }
  }
}

}  // namespace
}  // namespace tarvo::models
