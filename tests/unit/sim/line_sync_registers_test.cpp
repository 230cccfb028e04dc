// The registers the line discipline and the model check read, against each model's
// simulated register map: the sync read exists on its drive and no fixed read of the
// model has its length; the model-check register is its model's alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/model.h"
#include "models/model_profile.h"
#include "models/parameter_group.h"
#include "sim/drive_model.h"

namespace tarvo::sim {
namespace {

using models::Model;

constexpr Model kRegisterModels[] = {Model::Kv300, Model::Kv200S, Model::Kv200};

// The counts of the reads the model makes whatever the user picks: groups, the status
// block, the terminal assignments.
std::vector<std::size_t> fixedReadCounts(Model model) {
  const models::ModelProfile& profile = models::modelProfile(model);
  std::vector<std::size_t> counts{1, profile.status.registerCount};
  for (const models::ParameterGroup& group : models::parameterGroups(model)) {
    counts.push_back(group.descriptors.size());
  }
  if (profile.status.assignments.inputCount > 0) {
    counts.push_back(profile.status.assignments.inputCount);
    counts.push_back(profile.status.assignments.outputCount);
  }
  return counts;
}

TEST(LineSyncRegisters, EveryRegisterModelHasASyncReadOfItsOwnLength) {
  for (const Model model : kRegisterModels) {
    SCOPED_TRACE(std::string(models::modelName(model)));
    const auto& registers = models::modelProfile(model).link.rtuRegisters;
    ASSERT_TRUE(registers.has_value());
    const link::LineSyncRead sync = registers->lineSync;
    ASSERT_GT(sync.count, 1);
    const DriveModel drive(model, 1);
    for (std::uint16_t i = 0; i < sync.count; ++i) {
      EXPECT_TRUE(drive.isDefined(static_cast<std::uint16_t>(sync.firstRegister + i)))
          << "register " << sync.firstRegister + i;
    }
    for (const std::size_t count : fixedReadCounts(model)) {
      EXPECT_NE(count, sync.count) << "a fixed read of the sync's length";
    }
  }
}

TEST(LineSyncRegisters, TheModelCheckRegisterIsItsModelsAlone) {
  for (const Model model : kRegisterModels) {
    SCOPED_TRACE(std::string(models::modelName(model)));
    const std::uint16_t check = models::modelProfile(model).link.rtuRegisters->modelCheckRegister;
    ASSERT_NE(check, 0);
    for (const Model other : kRegisterModels) {
      EXPECT_EQ(DriveModel(other, 1).isDefined(check), other == model)
          << "register " << check << " on " << models::modelName(other);
    }
  }
}

}  // namespace
}  // namespace tarvo::sim
