/*
 * Checks the constexpr table builders. joined concatenates arrays in argument order,
 * repeated<N>(v) makes N copies of v, exchanged swaps two entries by index, and terminalLamps
 * pairs controls with labels and numbers the terminals upward from a given first value.
 */
#include "models/table_parts.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "models/status_profile.h"

namespace tarvo::models {
namespace {

using Names = std::array<std::string_view, 2>;

TEST(TableParts, JoinedKeepsThePartsInOrder) {
  constexpr auto table = joined(std::array<int, 2>{1, 2}, std::array<int, 1>{3}, repeated<3>(7),
                                std::array<int, 2>{4, 5});
  // This compiles only if joined sizes its result at compile time: 2 + 1 + 3 + 2 = 8.
  static_assert(table.size() == 8);
  EXPECT_EQ(table, (std::array<int, 8>{1, 2, 3, 7, 7, 7, 4, 5}));
}

TEST(TableParts, ExchangedSwapsOnlyTheTwoEntries) {
  constexpr std::array<int, 5> table{0, 1, 2, 3, 4};
  EXPECT_EQ(exchanged(table, 1, 3), (std::array<int, 5>{0, 3, 2, 1, 4}));
  EXPECT_EQ(exchanged(table, 4, 0), (std::array<int, 5>{4, 1, 2, 3, 0}));
  // Equal indices leave the table unchanged.
  EXPECT_EQ(exchanged(table, 2, 2), table);
}

TEST(TableParts, TerminalLampsNumberTheTerminalsFromTheFirst) {
  constexpr Names controls{"LED_A", "LED_B"};
  constexpr Names labels{"A", "B"};
  constexpr auto lamps = terminalLamps(controls, labels, 1);
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    EXPECT_EQ(lamps[i].control, controls[i]);
    EXPECT_EQ(lamps[i].label, labels[i]);
    EXPECT_TRUE(lamps[i].labelControl.empty());
    EXPECT_EQ(lamps[i].terminal, i + 1);
  }

  constexpr auto renamed = terminalLamps(controls, labels, 0, Names{"Lbl_A", "Lbl_B"});
  EXPECT_EQ(renamed[0].labelControl, "Lbl_A");
  EXPECT_EQ(renamed[1].labelControl, "Lbl_B");
  // Counting from first terminal 0, the second lamp gets terminal 1. Label controls stay empty
  // unless the fourth argument supplies them.
  EXPECT_EQ(renamed[1].terminal, 1U);
}

}  // namespace
}  // namespace tarvo::models
