// What each St item measures is written in the status tables. Before it was, the
// simulated drive guessed it from the item's display name; the marks must move exactly
// the items that guess moved, on every model.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "models/model_profile.h"
#include "models/status_profile.h"

namespace tarvo::models {
namespace {

// The simulator's former guess, kept here as the reference the tables are checked
// against.
StatusMeasure guessedFromName(std::string_view name) {
  std::string n(name);
  for (char& c : n) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  auto contains = [&n](std::string_view part) { return n.find(part) != std::string::npos; };
  if (contains("max load")) {
    return StatusMeasure::MaxLoadRate;
  }
  if (contains("load")) {
    return StatusMeasure::LoadRate;
  }
  if (contains("motor speed")) {
    return StatusMeasure::MotorSpeed;
  }
  if (contains("error") || contains("pulse err")) {
    return StatusMeasure::PulseError;
  }
  if (contains("feedback") || contains("current position")) {
    return StatusMeasure::FeedbackPulses;
  }
  if (contains("command pulse") || contains("cmd position") || contains("[pulse]") ||
      contains("cmd pulse")) {
    return StatusMeasure::CommandPulses;
  }
  if (contains("cmd speed")) {
    return StatusMeasure::CommandSpeed;
  }
  return StatusMeasure::Constant;
}

const StatusItem* itemAtRegister(const StatusProfile& status, std::uint16_t registerAddress) {
  for (const StatusItem& item : status.items) {
    if (item.descriptor.registerAddress == registerAddress) {
      return &item;
    }
  }
  return nullptr;
}

TEST(StatusMeasure, EveryItemIsMarkedAsItsNameWasRead) {
  for (const Model model : kAllModels) {
    for (const StatusItem& item : statusProfile(model).items) {
      EXPECT_EQ(item.measure, guessedFromName(item.name))
          << modelName(model) << " " << item.caption << " \"" << item.name << "\"";
    }
  }
}

TEST(StatusMeasure, EveryModelShowsTheMotorMoving) {
  for (const Model model : kAllModels) {
    int speeds = 0;
    int loads = 0;
    for (const StatusItem& item : statusProfile(model).items) {
      speeds += item.measure == StatusMeasure::MotorSpeed ? 1 : 0;
      loads += item.measure == StatusMeasure::LoadRate ? 1 : 0;
    }
    EXPECT_EQ(speeds, 1) << modelName(model);
    EXPECT_EQ(loads, 1) << modelName(model);
  }
}

// The graph monitor of the register models samples status registers: each signal reads a
// St item whose mark is what the signal's own name was read as, so a simulated drive
// moves the signal as it did.
TEST(StatusMeasure, MonitorSignalsReadMarkedStatusItems) {
  for (const Model model : kAllModels) {
    const ModelProfile& profile = modelProfile(model);
    for (const MonitorSignal& signal : profile.monitor.graph.signalItems) {
      if (signal.registerAddress == 0) {
        continue;  // character link: read by item code
      }
      const StatusItem* item = itemAtRegister(profile.status, signal.registerAddress);
      ASSERT_NE(item, nullptr) << modelName(model) << " " << signal.text;
      EXPECT_EQ(item->measure, guessedFromName(signal.text))
          << modelName(model) << " " << signal.text << " / " << item->name;
    }
  }
}

}  // namespace
}  // namespace tarvo::models
