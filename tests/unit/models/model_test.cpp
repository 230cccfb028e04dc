/*
 * Checks that every model's name maps back to that model through modelFromName, which also takes
 * lower-case and hyphenated spellings, and that unknown or empty names give no model.
 */
#include "models/model.h"

#include <gtest/gtest.h>

namespace tarvo::models {
namespace {

TEST(ModelNames, RoundTripAndLooseSpelling) {
  for (const Model model : kAllModels) {
    EXPECT_EQ(modelFromName(modelName(model)), model);
  }
  EXPECT_EQ(modelFromName("kv200s"), Model::Kv200S);
  EXPECT_EQ(modelFromName("KV-200"), Model::Kv200);
  EXPECT_EQ(loaderName(Model::Kv100), "TV-100");
  EXPECT_FALSE(modelFromName("KV-400").has_value());
  EXPECT_FALSE(modelFromName("").has_value());
}

}  // namespace
}  // namespace tarvo::models
