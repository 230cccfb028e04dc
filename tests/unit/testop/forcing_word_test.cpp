// The forcing page's arithmetic: the word of the lamps, the emergency-stop input, and
// the labels named after the assigned functions.
#include <gtest/gtest.h>

#include <array>

#include "testop/forcing_word.h"

namespace tarvo::testop {
namespace {

// at() throws for a slot past 11, so a bad case fails loudly.
std::array<bool, 12> lampsOn(std::initializer_list<std::size_t> on) {
  std::array<bool, 12> lamps{};
  for (const std::size_t slot : on) {
    lamps.at(slot) = true;
  }
  return lamps;
}

// Lamp k maps to bit k, and a lit lamp clears its bit: no lamps gives 0x0FFF, and lamp 2 gives
// 0x0FFB.
TEST(ForcingWord, EveryLampIsInEveryWord) {
  const struct {
    std::array<bool, 12> lamps;
    std::uint16_t word;
  } cases[]{
      {lampsOn({}), 0x0FFF},                                      // all grey
      {lampsOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 0x0000},  // all green
      {lampsOn({2}), 0x0FFB},                                     // only input 3 on
      {lampsOn({0, 2}), 0x0FFA},
      {lampsOn({11}), 0x07FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(forcingWord(c.lamps), c.word);
  }
}

// The highest slot holding the code wins, so 9 beats 1 and 3. With no slot holding it, or nothing
// read yet, there is no result.
TEST(ForcingWord, EmergencyStopActsOnTheHighestInputAssignedIt) {
  constexpr int kEStop = 16;
  std::vector<std::optional<int>> codes(12, 0);
  EXPECT_EQ(highestSlotAssigned(codes, kEStop), std::nullopt);
  codes[3] = kEStop;
  EXPECT_EQ(highestSlotAssigned(codes, kEStop), 3U);
  codes[1] = kEStop;
  codes[9] = kEStop;
  EXPECT_EQ(highestSlotAssigned(codes, kEStop), 9U);
  EXPECT_EQ(highestSlotAssigned(std::vector<std::optional<int>>(12), kEStop), std::nullopt)
      << "no assignment read yet";
}

// If slot 0's code is 0 or unread, no labels are given. Otherwise each code indexes names, and
// code 99 has no name, so it keeps preset "C".
TEST(ForcingWord, LabelsFollowTheAssignmentUnlessInputOneIsUnassigned) {
  const std::array<std::string_view, 4> names{"None", "SVONEN", "DIR", "ESTOP"};
  const std::array<std::string_view, 3> preset{"A", "B", "C"};
  using Codes = std::vector<std::optional<int>>;
  EXPECT_EQ(labelsAfterAssignment(Codes{0, 2, 3}, names, preset), std::nullopt);
  EXPECT_EQ(labelsAfterAssignment(Codes{std::nullopt, 2, 3}, names, preset), std::nullopt);
  const auto labels = labelsAfterAssignment(Codes{1, 3, 99}, names, preset);
  ASSERT_TRUE(labels.has_value());
  EXPECT_EQ(*labels, (std::vector<std::string_view>{"SVONEN", "ESTOP", "C"}))
      << "a code without a name keeps the preset label";
}

}  // namespace
}  // namespace tarvo::testop
