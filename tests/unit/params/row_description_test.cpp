#include "params/row_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "models/model.h"
#include "models/parameter_group.h"

namespace tarvo::params {
namespace {

std::string asWritten(std::string_view text) {
  return std::string(text);
}

TEST(RowUnit, TheBracketAtTheEndOfTheNameIsTheUnit) {
  const struct {
    std::string_view name;
    std::string_view unit;
  } cases[] = {
      {"Mode CHG Time[ms]", "ms"},
      {"Phase RES [Ω]", "Ω"},
      {"TRQ CONS[kgfcm/A] ", "kgfcm/A"},
      {"Control Mode", ""},
      {"Speed [rpm] Limit", ""},  // a bracket not at the end names no unit of the value
      {"Empty []", ""},
      {"", ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(rowUnit(row.name), row.unit) << row.name;
  }
}

// Real rows of the tables: the range with its unit, the list items, the servo rule.
TEST(RowDescription, NamesRangeUnitListAndServoRule) {
  const models::ParameterGroup& p2 = *models::findGroup(models::Model::Kv300, 2);
  const models::ParameterRow& controlMode = *p2.findRow("*P2-01");
  const std::string mode = rowDescription(controlMode, false, &asWritten);
  EXPECT_EQ(mode.rfind("P2-01  Control Mode\nRange: 0 to 5\nValues:\n  0 = ", 0), 0U) << mode;
  EXPECT_NE(mode.find("\n  2 = " + std::string(*controlMode.choiceMeaning(2))), std::string::npos)
      << mode;
  EXPECT_TRUE(mode.ends_with("\nWritten only while the servo is off.")) << mode;

  const models::ParameterRow& changeTime = *p2.findRow("P2-02");
  EXPECT_EQ(rowDescription(changeTime, false, &asWritten),
            "P2-02  Mode CHG Time[ms]\nRange: 100 to 10000 ms");

  // A long list names its first items and counts the rest.
  const models::ParameterRow& motor =
      *models::findGroup(models::Model::Kv300, 1)->findRow("*P1-01");
  const std::string motors = rowDescription(motor, false, &asWritten);
  EXPECT_NE(motors.find(" more"), std::string::npos) << motors;
  EXPECT_LT(std::count(motors.begin(), motors.end(), '\n'), 20);

  // The character link's range comes from its record.
  const models::ParameterGroup& first = models::parameterGroups(models::Model::Kv100).front();
  const models::ParameterRow& row = first.rows.front();
  const std::string text = rowDescription(row, true, &asWritten);
  EXPECT_NE(text.find("\nRange: "), std::string::npos) << text;
}

// The texts go through the caller's translation.
TEST(RowDescription, NameAndItemsAreShownInTheUsersLanguage) {
  const models::ParameterRow& controlMode =
      *models::findGroup(models::Model::Kv300, 2)->findRow("*P2-01");
  const std::string text =
      rowDescription(controlMode, false, [](std::string_view) { return std::string("X"); });
  EXPECT_EQ(text.rfind("P2-01  X\n", 0), 0U) << text;
  EXPECT_NE(text.find("\n  0 = X"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvo::params
