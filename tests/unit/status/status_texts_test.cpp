/*
 * Tests how status reads become display texts. statusItemText rounds one value the way its
 * StatusProfile item prescribes. statusTexts pairs each read value with a profile item, giving the
 * item index, its control name and its text. asciilink::valueFieldText trims character-link value
 * fields. Register-protocol models carry numbers only and are rounded, while KV-100's character
 * link carries text that is shown unchanged.
 */
#include "status/status_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "link/reply_values.h"
#include "models/model.h"

namespace tarvo::status {
namespace {

using models::Model;

struct ItemCase {
  Model model;
  int st;  // St number, 1-based
  float value;
  const char* text;
};

// Rounding ties go to even (2.5→"2", 3.5→"4", -12.25→"-12.2"). A result that rounds to zero shows
// no sign. A trailing ".0" is not shown: KV-200S St-1 gives "1234.6", yet KV-200 St-1 gives "3000"
// for 2999.96.
TEST(StatusTexts, RoundsEachItemAsTheModelShowsIt) {
  const std::vector<ItemCase> cases{
      // Pulse counts are whole numbers, the speeds keep one decimal, the version two.
      {Model::Kv300, 6, -1234.6F, "-1235"},
      {Model::Kv300, 7, 2.5F, "2"},  // halves to even
      {Model::Kv300, 8, 3.5F, "4"},
      {Model::Kv300, 2, 1500.04F, "1500"},
      {Model::Kv300, 3, -12.25F, "-12.2"},
      {Model::Kv300, 9, -0.04F, "0"},  // no "-0"
      {Model::Kv300, 1, 1330.0F, "1330"},
      {Model::Kv300, 15, 123456.0F, "123456"},
      {Model::Kv300, 18, 1.2345F, "1.23"},
      {Model::Kv200, 1, 2999.96F, "3000"},
      {Model::Kv200, 3, -99999.94F, "-99999.9"},
      {Model::Kv200, 7, 99.6F, "100"},
      {Model::Kv200, 10, 4.4F, "4"},
      {Model::Kv200, 11, 3.14159F, "3.14"},
      {Model::Kv200S, 1, 1234.56F, "1234.6"},
      {Model::Kv200S, 6, 150.5F, "150"},
      {Model::Kv200S, 8, 0.7F, "1"},
      {Model::Kv200S, 9, 2.1F, "2.1"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(std::string(models::modelName(c.model)) + " St-" + std::to_string(c.st));
    const models::StatusProfile& profile = models::statusProfile(c.model);
    // St numbers start at 1, so St-7 reads profile.items[6].
    EXPECT_EQ(statusItemText(profile.items[static_cast<std::size_t>(c.st - 1)], c.value), c.text);
  }
}

// A status read of the register protocol: numbers only.
std::vector<link::DriveValue> asDriveValues(std::span<const float> numbers) {
  // An empty text marks each value as a plain register number, which statusTexts must round
  // itself.
  std::vector<link::DriveValue> values;
  for (const float number : numbers) {
    values.push_back(link::DriveValue{number, {}});
  }
  return values;
}

// On KV-100 the item text is the field text itself, even when it is no number, while the float is
// ignored for display.
TEST(StatusTexts, CharacterLinkItemsShowTheDrivesTextAsItCame) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv100);
  // Not rounded or reformatted: "1500.04" stays, and a text that is no number too.
  const std::vector<link::DriveValue> values{{1500.04F, "1500.04"}, {0.0F, "0.0"}, {0.0F, "E-01"}};
  const std::vector<StatusText> texts = statusTexts(profile, values);
  ASSERT_EQ(texts.size(), 3U);
  EXPECT_EQ(texts[0].text, "1500.04");
  EXPECT_EQ(texts[1].text, "0.0");
  EXPECT_EQ(texts[2].text, "E-01");
  // The control name follows the value's position: the third value drives "STextSt_03".
  EXPECT_EQ(texts[2].control, "STextSt_03");
}

TEST(StatusTexts, Kv300BlockSkipsTheIoStatusWord) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv300);
  // Only the first 18 values are set. The result has 17 texts, so nothing past item 17 produces a
  // text whatever registerCount is.
  std::vector<float> values(profile.registerCount);  // one status block read
  ASSERT_GE(values.size(), 18U);
  for (std::size_t k = 0; k < 18; ++k) {
    values[k] = static_cast<float>(k + 1);  // item k shows k + 1
  }
  // A value this large would never print as "17", so any text for item 16 would fail the loop
  // below.
  values[16] = 268370943.0F;  // the I/O status word

  const std::vector<StatusText> texts = statusTexts(profile, asDriveValues(values));
  ASSERT_EQ(texts.size(), 17U);
  for (const StatusText& text : texts) {
    EXPECT_NE(text.item, 16U);
    EXPECT_FALSE(text.control.empty());
    // Each value is a whole number, so it rounds to itself. Item k must therefore show k + 1,
    // which proves items keep their own index after the skip.
    EXPECT_EQ(text.text, std::to_string(text.item + 1)) << text.control;
  }
  EXPECT_EQ(texts.front().control, "STextSt_01");
  // texts[15] is still St-16 because the skipped word comes after it; only the last text's
  // position and St number differ by one.
  EXPECT_EQ(texts[15].control, "STextSt_16");
  EXPECT_EQ(texts.back().control, "STextSt_18");
  EXPECT_EQ(texts.back().item, 17U);
}

// Texts come out in value order, each rounded by its own item: 99.5→"100" and 120.5→"120" (ties to
// even), 0.4→"0", 1.05 kept at two decimals.
TEST(StatusTexts, BlockTextsFollowTheValueOrder) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv200S);
  const std::array<float, 9> values{-10.04F, 20.06F, 0.0F,   1500.0F, 3000.0F,
                                    99.5F,   0.4F,   120.5F, 1.05F};
  const std::vector<StatusText> texts = statusTexts(profile, asDriveValues(values));
  std::vector<std::string> shown;
  for (const StatusText& text : texts) {
    shown.push_back(text.text);
  }
  const std::vector<std::string> expected{"-10", "20.1", "0",   "1500", "3000",
                                          "100", "0",    "120", "1.05"};
  EXPECT_EQ(shown, expected);
}

// A read shorter than the profile yields only as many texts as there are values, and an empty read
// yields none.
TEST(StatusTexts, ShortReadGivesOnlyTheItemsItHolds) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv200);
  const std::array<float, 3> values{1.0F, 2.0F, 3.0F};
  const std::vector<StatusText> texts = statusTexts(profile, asDriveValues(values));
  ASSERT_EQ(texts.size(), 3U);
  EXPECT_EQ(texts.back().control, "STextSt_03");
  EXPECT_TRUE(statusTexts(profile, {}).empty());
}

// Leading and trailing spaces are stripped, so a field of spaces becomes empty.
TEST(StatusTexts, CharacterLinkTextsLoseTheirPadding) {
  EXPECT_EQ(asciilink::valueFieldText("    -123.4"), "-123.4");
  EXPECT_EQ(asciilink::valueFieldText("         0"), "0");
  EXPECT_EQ(asciilink::valueFieldText("1500      "), "1500");
  EXPECT_EQ(asciilink::valueFieldText("          "), "");
  EXPECT_EQ(asciilink::valueFieldText(""), "");
}

}  // namespace
}  // namespace tarvo::status
