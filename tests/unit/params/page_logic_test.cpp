// The plain rules of a parameter page.
#include <gtest/gtest.h>

#include <array>

#include "link/value_codec.h"
#include "params/page_logic.h"

namespace tarvo::params {
namespace {

using models::ValueSource;

TEST(WriteCandidates, EachValueSourceGivesItsTextsInOrder) {
  struct Case {
    ValueSource source;
    RowInput input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {ValueSource::ByInput, {"12.5", -1}, {"12.5"}},
      {ValueSource::ListIndex, {"SETUP1", 25}, {"25"}},
      {ValueSource::ListIndex, {"typed", -1}, {"-1"}},  // no pick: refused by every range
      {ValueSource::IndexThenText, {"3", -1}, {"-1", "3"}},
      {ValueSource::IndexThenText, {"KSA06-B", 5}, {"5", "KSA06-B"}},
      {ValueSource::EncoderIndex, {"Enc-G", 7}, {"7"}},
      {ValueSource::EncoderIndex, {"Enc-P", 8}, {"9"}},  // code 8 does not exist
      {ValueSource::EncoderIndex, {"Enc-R", 9}, {"10"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeCandidates(c.source, c.input), c.expected) << c.input.text;
  }
  EXPECT_TRUE(convertsAsInteger(ValueSource::EncoderIndex));
  EXPECT_FALSE(convertsAsInteger(ValueSource::ByInput));
}

TEST(GroupTexts, NumbersRoundToTheirRowsDecimalsAndTextsStayAsSent) {
  const std::array<models::ParameterRow, 3> rows{
      models::rtu("P1-01", "a", 200, link::ValueKind::Float, 0, 1000, -2, "", "", false),
      models::rtu("P1-02", "b", 201, link::ValueKind::Integer, 0, 10, 0, "", "", false),
      models::rtu("P1-03", "c", 202, link::ValueKind::Float, 0, 100, -1, "", "", false),
  };
  const models::ParameterGroup group{.number = 1, .rows = rows};
  const std::vector<link::DriveValue> numbers{{999.99F, {}}, {3.0F, {}}, {12.0F, {}}};
  EXPECT_EQ(groupTexts(group, numbers), (std::vector<std::string>{"999.99", "3", "12"}));
  // The character link's texts are shown as the drive sent them, whatever the row's
  // register decimals say.
  const std::vector<link::DriveValue> texts{{12.3F, "12.30"}, {3.0F, "3"}};
  EXPECT_EQ(groupTexts(group, texts), (std::vector<std::string>{"12.30", "3"}));
}

// A value the row's decimals would round past its range limit is shown finely enough to
// stay within it, so writing the shown text back (or downloading a file saved with it)
// is not refused; every other value keeps the row's rounding.
TEST(ValueText, AValueAtItsLimitIsNotRoundedPastIt) {
  // As KV-200S P2-08: whole numbers shown, a maximum of 9999.9.
  const link::ParameterDescriptor brakeSpeed =
      link::makeDescriptor(207, link::ValueKind::Float, 0.0F, 9999.9F, 0);
  const link::ParameterDescriptor signedLimit =
      link::makeDescriptor(300, link::ValueKind::Float, -99.96F, 99.96F, -1);
  struct Case {
    const link::ParameterDescriptor& descriptor;
    float number;
    const char* expected;
  };
  const Case cases[] = {
      {brakeSpeed, 9999.9F, "9999.9"},
      {brakeSpeed, 9999.4F, "9999"},
      {brakeSpeed, 1500.0F, "1500"},
      {brakeSpeed, 10000.0F, "10000"},  // held out of range: shown as it is
      {signedLimit, 99.96F, "99.96"},
      {signedLimit, -99.96F, "-99.96"},
      {signedLimit, 99.94F, "99.9"},
      {signedLimit, 99.95F, "99.9"},  // 99.9499... as a single: rounds down, within range
  };
  for (const Case& c : cases) {
    const std::string text = valueText(c.descriptor, {c.number, {}});
    EXPECT_EQ(text, c.expected) << c.number;
    if (c.number <= c.descriptor.maximum && c.number >= c.descriptor.minimum) {
      EXPECT_TRUE(link::encodeForWrite(c.descriptor, text).ok()) << text;
    }
  }
}

TEST(PageRules, MotorIdAndRadiansPerSecond) {
  EXPECT_EQ(motorIsCatalogued("5"), std::optional<bool>(true));
  EXPECT_EQ(motorIsCatalogued("0"), std::optional<bool>(false));
  EXPECT_EQ(motorIsCatalogued(""), std::nullopt);
  EXPECT_EQ(radPerSecText("100"), std::optional<std::string>("628"));
  EXPECT_EQ(radPerSecText("12.5"), std::optional<std::string>("78.5"));
  EXPECT_EQ(radPerSecText(""), std::nullopt);
}

}  // namespace
}  // namespace tarvo::params
