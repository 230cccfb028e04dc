/*
 * Tests how parameter values move between text, register words and display text. encodeForWrite
 * checks text against a descriptor's kind and range and returns two 16-bit words or a refusal.
 * registerValueToNumber and decodeSingle turn the four bytes of a reply back into a number, and
 * numberToDisplayText rounds it to the descriptor's exponent. runWriteCases drives the write
 * tables and also checks that a refusal never carries a word.
 */
#include "link/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::link {
namespace {

constexpr ValueRefusal kNotANumber = ValueRefusal::NotANumber;
constexpr ValueRefusal kOutOfRange = ValueRefusal::OutOfRange;

struct WriteCase {
  ParameterDescriptor descriptor;
  std::string text;
  bool accepted;
  ValueWord expected;      // only checked when accepted
  ValueRefusal refusal{};  // only checked when refused
};

std::string describe(const WriteCase& c) {
  return "text \"" + c.text + "\" for " + std::to_string(c.descriptor.minimum) + ".." +
         std::to_string(c.descriptor.maximum);
}

void runWriteCases(const std::vector<WriteCase>& cases) {
  for (const auto& c : cases) {
    const EncodedValue encoded = encodeForWrite(c.descriptor, c.text);
    EXPECT_EQ(encoded.ok(), c.accepted) << describe(c);
    if (c.accepted) {
      EXPECT_EQ(encoded.word, c.expected) << describe(c);
    } else {
      EXPECT_FALSE(encoded.word.has_value()) << describe(c) << ": a refusal carries no word";
      EXPECT_EQ(encoded.refusal, c.refusal) << describe(c);
    }
  }
}

// makeDescriptor takes the register address, kind, minimum, maximum and a decimals field whose low
// byte becomes the rounding exponent, so kInertia rounds to two places.
const ParameterDescriptor kInertia = makeDescriptor(101, ValueKind::Float, 0.01F, 999.99F, -2);
const ParameterDescriptor kUpTo300 = makeDescriptor(102, ValueKind::Float, 0.0F, 300.0F, -1);
const ParameterDescriptor kSpeed = makeDescriptor(11, ValueKind::Float, -9999.9F, 9999.9F, -1);

TEST(EncodeFloat, ChecksTheSingleThatGoesOnTheWire) {
  // Float words are the IEEE single of the value, high word first, so 1.5 becomes 0x3FC0 0x0000.
  // The range check compares singles: 999.99 passes because it equals the maximum's single, while
  // 999.991 rounds to a different single above it and is refused.
  runWriteCases({
      {kInertia, "1.5", true, {0x3FC0, 0x0000}},
      {kInertia, "999.99", true, {0x4479, 0xFF5C}},  // the documented maximum itself
      {kInertia, "0.01", true, {0x3C23, 0xD70A}},    // and the minimum
      {kInertia, "999.991", false, {}, kOutOfRange},
      {kInertia, "0.0099", false, {}, kOutOfRange},
      {kUpTo300, "300", true, {0x4396, 0x0000}},
      {kUpTo300, "300.1", false, {}, kOutOfRange},
      {kUpTo300, "-0", true, {0x0000, 0x0000}},  // no lone sign bit on the wire
      {kSpeed, "9999.9", true, {0x461C, 0x3F9A}},
      {kSpeed, "-9999.9", true, {0xC61C, 0x3F9A}},
      {kSpeed, "10000", false, {}, kOutOfRange},
      {kSpeed, "-5", true, {0xC0A0, 0x0000}},
  });
}

TEST(EncodeFloat, RefusesTextThatIsNotANumber) {
  // A comma, letters, nan and inf are not numbers. 1e39 does parse, but it exceeds the largest
  // single (about 3.4e38), so it is refused as out of range instead.
  runWriteCases({
      {kSpeed, "", false, {}, kNotANumber},
      {kSpeed, "abc", false, {}, kNotANumber},
      {kSpeed, "1,5", false, {}, kNotANumber},
      {kSpeed, "nan", false, {}, kNotANumber},
      {kSpeed, "inf", false, {}, kNotANumber},
      {kSpeed, "1e39", false, {}, kOutOfRange},  // a number, but beyond any single
  });
}

const ParameterDescriptor kCount = makeDescriptor(300, ValueKind::Integer, 0.0F, 1000.0F, 0);
const ParameterDescriptor kSigned = makeDescriptor(301, ValueKind::Integer, -32768.0F, 32767.0F, 0);
const ParameterDescriptor kEncoder = makeDescriptor(113, ValueKind::Integer, 1.0F, 131072.0F, 0);
const ParameterDescriptor kGear = makeDescriptor(400, ValueKind::Integer, 1.0F, 99999.0F, 0);

TEST(EncodeInteger, WholeNumbersInRange) {
  // An integer that fits goes in the low word with the high word zero, up to 65535 for kEncoder.
  runWriteCases({
      {kCount, "100", true, {0x0000, 0x0064}},
      {kCount, "1000", true, {0x0000, 0x03E8}},
      {kCount, "0", true, {0x0000, 0x0000}},
      {kCount, "1001", false, {}, kOutOfRange},
      {kCount, "-1", false, {}, kOutOfRange},
      {kSigned, "-5", true, {0x0000, 0xFFFB}},  // 16-bit two's complement
      {kSigned, "-32768", true, {0x0000, 0x8000}},
      {kEncoder, "65535", true, {0x0000, 0xFFFF}},
  });
}

// Integers beyond 16 bits go out as the single of the value: cutting them to their low
// word would write a different number.
TEST(EncodeInteger, LargeIntegersTravelAsSingles) {
  runWriteCases({
      {kEncoder, "131072", true, {0x4800, 0x0000}},
      {kGear, "99999", true, {0x47C3, 0x4F80}},
      {kEncoder, "131073", false, {}, kOutOfRange},
  });
  // Decoding the written words gives the exact values back, so 131072 and 99999 survive the round
  // trip.
  EXPECT_EQ(registerValueToNumber(0x48, 0x00, 0x00, 0x00), 131072.0F);
  EXPECT_EQ(registerValueToNumber(0x47, 0xC3, 0x4F, 0x80), 99999.0F);
}

TEST(EncodeInteger, RefusesFractionsExponentsAndText) {
  // An integer kind refuses any fraction or exponent as not a number, even "1E2", whose value of
  // 100 is in range.
  runWriteCases({
      {kCount, "1.5", false, {}, kNotANumber},
      {kCount, "1E2", false, {}, kNotANumber},
      {kCount, "", false, {}, kNotANumber},
      {kCount, "ten", false, {}, kNotANumber},
  });
}

TEST(RegisterValueToNumber, ZeroHighWordIsUnsignedInteger) {
  // A zero high word makes the low word an unsigned count, so 0xFFFB reads as 65531, not -5. A
  // nonzero high word, as in the last two lines, is read as a single: 0xC0A00000 is -5.
  EXPECT_EQ(registerValueToNumber(0x00, 0x00, 0xFF, 0xFB), 65531.0F);
  EXPECT_EQ(registerValueToNumber(0x00, 0x00, 0x00, 0x64), 100.0F);
  EXPECT_EQ(registerValueToNumber(0xC0, 0xA0, 0x00, 0x00), -5.0F);
  EXPECT_EQ(registerValueToNumber(0x3F, 0xC0, 0x00, 0x00), 1.5F);
}

TEST(DecodeSingle, AllOnesAndInfinityReadAsZero) {
  EXPECT_EQ(decodeSingle(0xFF, 0xFF, 0xFF, 0xFF), 0.0F);
  EXPECT_EQ(decodeSingle(0x7F, 0x80, 0x00, 0x00), 0.0F);
  EXPECT_EQ(registerValueToNumber(0xFF, 0xFF, 0xFF, 0xFF), 0.0F);
  // Other NaN patterns pass through unchanged.
  EXPECT_TRUE(std::isnan(decodeSingle(0x7F, 0xC0, 0x00, 0x00)));
}

TEST(NumberToDisplayText, RoundsToTheDescriptorsDecimals) {
  struct Case {
    float value;
    std::int32_t decimals;
    std::string text;
  };
  // Ties round to the even digit: 2.5 gives "2", 3.5 gives "4", and 0.125 at -2 gives "0.12". A
  // positive exponent rounds to tens, so 1234 at 1 gives "1230". -0.04 at one decimal gives "0"
  // with no sign, and 7.0 at one decimal gives "7" with no trailing zero.
  const std::vector<Case> cases = {
      {12.5F, -1, "12.5"},     {100.0F, 0, "100"},      {-0.3F, -1, "-0.3"},
      {1.1F, -1, "1.1"},       {999.99F, -2, "999.99"}, {12.34F, -1, "12.3"},
      {0.125F, -2, "0.12"},    {2.5F, 0, "2"},          {3.5F, 0, "4"},
      {9999.9F, -1, "9999.9"}, {1.2344F, -3, "1.234"},  {-99999.9F, -1, "-99999.9"},
      {65531.0F, 0, "65531"},  {-0.04F, -1, "0"},       {1234.0F, 0x01, "1230"},
      {7.0F, 0x1FF, "7"},  // only the low byte counts: -1
  };
  for (const auto& c : cases) {
    // The decimals field as a table holds it: makeDescriptor reads its exponent.
    const ParameterDescriptor descriptor =
        makeDescriptor(100, ValueKind::Float, -1e6F, 1e6F, c.decimals);
    EXPECT_EQ(numberToDisplayText(c.value, descriptor.roundingExponent), c.text)
        << c.value << " at decimals " << c.decimals;
  }
}

// A table's decimals field is a 32-bit word of which only the low byte counts, signed.
TEST(MakeDescriptor, KeepsEachFieldAndTakesTheLowByteOfTheDecimals) {
  const ParameterDescriptor descriptor =
      makeDescriptor(0xBEEF, ValueKind::Float, -9999.9F, 9999.9F, -1);
  EXPECT_EQ(descriptor.registerAddress, 0xBEEF);
  EXPECT_EQ(descriptor.kind, ValueKind::Float);
  EXPECT_EQ(descriptor.minimum, -9999.9F);
  EXPECT_EQ(descriptor.maximum, 9999.9F);
  EXPECT_EQ(descriptor.roundingExponent, -1);
  EXPECT_EQ(makeDescriptor(7, ValueKind::Integer, 0.0F, 1.0F, 0).kind, ValueKind::Integer);

  // Each decimals word is cut to its low byte, read as a signed 8-bit value: 0x1FF leaves 0xFF,
  // which is -1; 0x80 is -128; 0x12345602 leaves 2.
  const std::vector<std::pair<std::int32_t, int>> exponents = {
      {0, 0}, {-2, -2}, {1, 1}, {0x1FF, -1}, {0x100, 0}, {0x7F, 127}, {0x80, -128}, {0x12345602, 2},
  };
  for (const auto& [decimals, exponent] : exponents) {
    EXPECT_EQ(makeDescriptor(1, ValueKind::Float, 0.0F, 1.0F, decimals).roundingExponent, exponent)
        << "decimals " << decimals;
  }
}

TEST(WholeNumberText, PulseCounts) {
  // Whole numbers come out without a decimal point, and the sign is kept.
  EXPECT_EQ(wholeNumberText(123456.0), "123456");
  EXPECT_EQ(wholeNumberText(-42.0), "-42");
}

}  // namespace
}  // namespace tarvo::link
