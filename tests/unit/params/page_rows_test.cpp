// The row values of a parameter page: what a group read, a failed read, a write's
// read-back and an emptied row leave, and what the motor-ID rule and the derived rows
// read from them.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "params/page_rows.h"

namespace tarvo::params {
namespace {

using models::RowStep;

// A P1 page in small: the motor ID, two motor constants, a row after them and a derived
// [rad/sec] row.
const std::array<models::ParameterRow, 5> kRows{
    models::rtu("*P1-01", "Motor ID", 100, link::ValueKind::Integer, 0, 99, 0, "", "", true,
                {.step = RowStep::MotorIdRule}),
    models::rtu("*P1-02", "constant", 101, link::ValueKind::Float, 0, 1000, -2, "", "", true),
    models::rtu("*P1-09", "constant", 108, link::ValueKind::Float, 0, 1000, -1, "", "", true),
    models::rtu("P1-10", "after", 109, link::ValueKind::Integer, 0, 10, 0, "", "", false),
    models::rtu("P1-11", "gain [Hz]", 110, link::ValueKind::Float, 0, 1000, -1, "", "", false,
                {.step = RowStep::DerivedRadPerSec}),
};
const models::ParameterGroup kGroup{.number = 1, .rows = kRows};

link::DriveValue number(float value) {
  return {value, {}};
}

std::vector<std::string> shownTexts(const PageRows& rows) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    texts.push_back(rows.row(i).shown);
  }
  return texts;
}

std::vector<bool> currentRows(const PageRows& rows) {
  std::vector<bool> current;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    current.push_back(rows.row(i).current);
  }
  return current;
}

class PageRowsTest : public testing::Test {
 protected:
  // A group read that succeeded, every value arriving one by one.
  void readAll(const std::vector<link::DriveValue>& values) {
    rows.readStarted();
    for (std::size_t i = 0; i < values.size(); ++i) {
      ASSERT_TRUE(rows.take(i, values[i]));
    }
    EXPECT_TRUE(rows.takeRest(values).empty()) << "every row came one by one";
  }

  const std::vector<link::DriveValue> first{number(0), number(1.234F), number(5.55F), number(3),
                                            number(12.5F)};
  PageRows rows{kGroup};
};

TEST_F(PageRowsTest, ARowShowsItsValueRoundedToItsDecimalsAndKeepsTheValue) {
  EXPECT_EQ(shownTexts(rows), std::vector<std::string>(5)) << "blank before the first read";
  readAll(first);
  EXPECT_EQ(shownTexts(rows), (std::vector<std::string>{"0", "1.23", "5.6", "3", "12.5"}));
  EXPECT_EQ(currentRows(rows), std::vector<bool>(5, true));
  ASSERT_TRUE(rows.row(1).value.has_value());
  EXPECT_EQ(rows.row(1).value->number, 1.234F) << "the drive's value, not the text shown";
  EXPECT_FALSE(rows.take(5, number(1))) << "a value for a row the group does not have";
}

TEST_F(PageRowsTest, AFailedReadLeavesTheRowsItDidNotReachAsTheyWereButNotCurrent) {
  readAll(first);
  rows.readStarted();
  ASSERT_TRUE(rows.take(0, number(7)));
  ASSERT_TRUE(rows.take(1, number(2.5F)));
  // No more values and no list: the read failed.
  EXPECT_EQ(shownTexts(rows), (std::vector<std::string>{"7", "2.5", "5.6", "3", "12.5"}));
  EXPECT_EQ(currentRows(rows), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(rows.row(2).value->number, 5.55F) << "the last value read is kept";
}

TEST_F(PageRowsTest, ASucceededReadTakesFromItsListOnlyTheRowsThatDidNotArriveOneByOne) {
  rows.readStarted();
  ASSERT_TRUE(rows.take(0, number(4)));
  const std::vector<std::size_t> taken = rows.takeRest(first);
  EXPECT_EQ(taken, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(rows.row(0).shown, "4") << "an arrived row is not taken again";
  EXPECT_EQ(currentRows(rows), std::vector<bool>(5, true));
}

TEST_F(PageRowsTest, AReadBackShowsItsTextOrNothing) {
  readAll(first);
  rows.takeReadBack(3, std::string("8"));
  EXPECT_EQ(rows.row(3).shown, "8");
  EXPECT_TRUE(rows.row(3).current);
  rows.takeReadBack(3, std::nullopt);
  EXPECT_EQ(rows.row(3).shown, "") << "no valid read-back: no value of another moment";
  EXPECT_FALSE(rows.row(3).current);
  EXPECT_FALSE(rows.row(3).value.has_value());
  rows.clear(2);
  EXPECT_EQ(rows.row(2).shown, "");
  EXPECT_FALSE(rows.row(2).current);
  EXPECT_FALSE(rows.row(2).value.has_value());
}

TEST_F(PageRowsTest, TheMotorIdRuleReadsTheCurrentValueOfTheMotorIdRow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    link::DriveValue motorId;
    std::optional<bool> catalogued;
  };
  const Case cases[] = {
      {number(0), false},
      {number(5), true},
      {number(-0.0F), false},
      {number(2.5F), std::nullopt},  // no whole number: the rows stay as they are
      {number(nan), std::nullopt},
      {{7, "7"}, true},  // the character link's own text
      {{0, "0"}, false},
      {{nan, "--"}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<link::DriveValue> values = first;
    values[0] = c.motorId;
    readAll(values);
    EXPECT_EQ(rows.motorCatalogued(), c.catalogued) << c.motorId.number << " " << c.motorId.text;
  }

  // A motor ID the last read did not reach, or one emptied, says nothing.
  readAll(first);
  rows.readStarted();
  EXPECT_EQ(rows.motorCatalogued(), std::nullopt);
  rows.take(0, number(5));
  EXPECT_EQ(rows.motorCatalogued(), std::optional<bool>(true));
  rows.clear(0);
  EXPECT_EQ(rows.motorCatalogued(), std::nullopt);

  // A group without a motor-ID row has no rule.
  const models::ParameterGroup other{.number = 2, .rows = std::span(kRows).subspan(1)};
  PageRows otherRows(other);
  otherRows.readStarted();
  otherRows.takeRest(std::vector<link::DriveValue>(4, number(1)));
  EXPECT_EQ(otherRows.motorCatalogued(), std::nullopt);
}

TEST_F(PageRowsTest, MotorConstantsAreRowsTwoToNineOfTheFirstGroup) {
  EXPECT_EQ((std::vector<bool>{rows.isMotorConstant(0), rows.isMotorConstant(1),
                               rows.isMotorConstant(2), rows.isMotorConstant(3)}),
            (std::vector<bool>{false, true, true, false}));
  const models::ParameterGroup second{.number = 2, .rows = kRows};
  EXPECT_FALSE(PageRows(second).isMotorConstant(1));
}

TEST_F(PageRowsTest, TheDerivedRowReadsTheValueItShows) {
  EXPECT_EQ(rows.derivedText(4), std::nullopt) << "nothing shown yet";
  readAll(first);
  EXPECT_EQ(rows.derivedText(4), std::optional<std::string>("78.5"));
  EXPECT_EQ(rows.derivedText(3), std::nullopt) << "not a derived row";
  // The value as shown (rounded to one decimal), not the drive's single-precision number.
  rows.readStarted();
  rows.take(4, number(33.3F));
  EXPECT_EQ(rows.derivedText(4), std::optional<std::string>("209.124"));
  rows.takeReadBack(4, std::nullopt);
  EXPECT_EQ(rows.derivedText(4), std::nullopt);
}

}  // namespace
}  // namespace tarvo::params
