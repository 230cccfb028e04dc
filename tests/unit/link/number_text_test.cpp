/*
 * Pins the number helpers to exact texts and values. parseDecimal and parseInteger allow blanks
 * around the number and one sign, and refuse any other extra character. roundToPowerOfTen rounds
 * to the place given as a power of ten, sending halves to the even neighbour. The format functions
 * print shortest texts with no trailing zeros and no sign on zero. The last test switches to a
 * German locale and back, to show that '.' stays the decimal separator whatever the process locale
 * is.
 */
#include "link/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::link {
namespace {

TEST(ParseDecimal, AcceptsNumbersUsersType) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"12.5", 12.5}, {"-3", -3.0}, {"+7", 7.0},      {" 1.5 ", 1.5},
      {"1E2", 100.0}, {".5", 0.5},  {"-0.25", -0.25}, {"999.99", 999.99},
  };
  for (const auto& [text, expected] : cases) {
    const auto parsed = parseDecimal(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, expected) << text;
  }
}

TEST(ParseDecimal, RefusesWhatIsNotAFiniteDecimal) {
  // 1e400 overflows a double to infinity, so it is refused like inf and nan.
  for (const std::string text :
       {"", " ", "abc", "1,5", "1.5x", "inf", "nan", "0x10", "+-1", "--1", "1e400", "1 2"}) {
    EXPECT_FALSE(parseDecimal(text).has_value()) << text;
  }
}

TEST(ParseInteger, AcceptsWholeNumbersOnly) {
  EXPECT_EQ(parseInteger("100"), std::optional<std::int32_t>(100));
  EXPECT_EQ(parseInteger(" -5"), std::optional<std::int32_t>(-5));
  EXPECT_EQ(parseInteger("+131072"), std::optional<std::int32_t>(131072));
  // 2147483648 is one past the int32 maximum, and 1E2 is refused here although parseDecimal takes
  // it.
  for (const std::string text : {"1.5", "1E2", "", "12a", "2147483648", "0x1A"}) {
    EXPECT_FALSE(parseInteger(text).has_value()) << text;
  }
}

TEST(RoundToPowerOfTen, RoundsHalvesToEven) {
  EXPECT_EQ(roundToPowerOfTen(2.5, 0), 2.0);
  EXPECT_EQ(roundToPowerOfTen(3.5, 0), 4.0);
  // 0.125 is exact in binary, so it is a true half at place -2 (hundredths), and it goes to the
  // even 0.12, while 0.375 goes up to 0.38.
  EXPECT_EQ(roundToPowerOfTen(0.125, -2), 0.12);
  EXPECT_EQ(roundToPowerOfTen(0.375, -2), 0.38);
  EXPECT_EQ(roundToPowerOfTen(1234.0, 1), 1230.0);
  EXPECT_EQ(roundToPowerOfTen(-12.34, -1), -12.3);
}

TEST(FormatGeneral, ShortestTextWithoutTrailingZeros) {
  EXPECT_EQ(formatGeneral(12.5), "12.5");
  EXPECT_EQ(formatGeneral(100.0), "100");
  EXPECT_EQ(formatGeneral(-0.3), "-0.3");
  // Negative zero prints without its sign.
  EXPECT_EQ(formatGeneral(-0.0), "0");
  EXPECT_EQ(formatGeneral(99999.9), "99999.9");
  EXPECT_EQ(formatGeneral(131072.0), "131072");
}

TEST(FormatFixedShortest, NoExponentForDriveValues) {
  EXPECT_EQ(formatFixedShortest(100000.0), "100000");
  EXPECT_EQ(formatFixedShortest(12.3), "12.3");
  EXPECT_EQ(formatFixedShortest(0.01), "0.01");
  EXPECT_EQ(formatFixedShortest(-0.0), "0");
}

TEST(FormatFixedShortestSingle, ShowsTheDecimalTheSingleStandsFor) {
  // The float nearest 999.99 is not exactly 999.99, and the text is the short decimal it stands
  // for.
  EXPECT_EQ(formatFixedShortestSingle(999.99F), "999.99");
  EXPECT_EQ(formatFixedShortestSingle(0.001F), "0.001");
  EXPECT_EQ(formatFixedShortestSingle(-9999.9F), "-9999.9");
  EXPECT_EQ(formatFixedShortestSingle(131072.0F), "131072");
  EXPECT_EQ(formatFixedShortestSingle(-0.0F), "0");
}

// A German system locale uses "," as decimal separator; the texts must not follow it.
TEST(NumberText, IgnoresTheSystemLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // A null argument only queries the locale; the string is copied because the next setlocale call
  // may overwrite it.
  const std::string saved = previous != nullptr ? previous : "C";
  // A failed setlocale leaves the locale as it was, so stopping the test here needs no restore.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "scripts/setup generates the de_DE.UTF-8 locale for this test";
  EXPECT_EQ(parseDecimal("1.5"), std::optional<double>(1.5));
  EXPECT_FALSE(parseDecimal("1,5").has_value());
  EXPECT_EQ(formatGeneral(12.5), "12.5");
  EXPECT_EQ(formatFixedShortest(2.25), "2.25");
  // Restores the saved locale so that later tests run under it again.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tarvo::link
