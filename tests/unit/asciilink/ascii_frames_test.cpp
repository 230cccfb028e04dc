/*
 * Checks how ASCII-protocol frames are built: the check byte, the read frame chosen for each
 * address, the write frame's layout, how a typed value is rounded, aligned or refused, and
 * stepping a parameter number. Expected frames are compared as hex text, each starting with 0xFF
 * and ending with 0x03 and the check byte.
 */
#include "asciilink/ascii_frames.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "hex.h"

namespace tarvo::asciilink {
namespace {

std::string hexOf(const AsciiRequest& request) {
  return test::toHex(request.frame());
}

TEST(CheckByte, MakesTheFrameSumToZero) {
  // P2-07 read: "PRC07" + end byte sums to 0x14F, so the check is 0xB1.
  const std::vector<std::uint8_t> body = {'P', 'R', 'C', '0', '7', 0x03};
  EXPECT_EQ(checkByte(body), 0xB1);
  // The fixed frames obey the same rule.
  for (const ShortFrame& frame : {kLinkCheckFrame, kAcknowledgeFrame, kRefuseFrame}) {
    // The sum starts after the leading 0xFF and includes the check byte; its low byte must be
    // zero.
    const unsigned sum = std::accumulate(frame.begin() + 1, frame.end(), 0U);
    EXPECT_EQ(sum & 0xFFU, 0U);
  }
}

TEST(ReadRequest, ChoosesTheFrameByTheAddress) {
  struct Case {
    AsciiAddress address;
    std::string frame;
  };
  // The address decides the frame's length: the status string shrinks to the two letters MI,
  // monitor items 1 and 3 keep three characters, and the other addresses here send all five.
  const std::vector<Case> cases = {
      {parameterAddress('R', 'C', 7), "FF505243303703B1"},  // P2-07: "PRC07"
      {parameterAddress('R', 'M', 1), "FF50524D303103AD"},  // P1-01
      {{'P', 'R', 'W', '1', '2'}, "FF4D490367"},            // status string: "MI" only
      {{'M', 'A', '3', '0', '0'}, "FF4D4133033C"},          // monitor item 3
      {{'M', 'A', '1', '0', '0'}, "FF4D4131033E"},          // monitor item 1
      {{'M', 'A', '5', '0', '0'}, "FF4D4135303003DA"},      // not a monitor item
      {{'P', 'R', 'W', '0', '3'}, "FF505257303303A1"},      // St item 3
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexOf(buildReadRequest(c.address)), c.frame) << c.frame;
  }
}

// As these cases use them, the first two numbers bound the value and the third is the number of
// decimals written.
const AsciiParameterRecord kOneDecimal{0.1, 9999.9, 1};
const AsciiParameterRecord kTwoDecimals{0.01, 999.99, 2};
const AsciiParameterRecord kWhole{-9999, 99999, 0};

// The 10-character value field of a built write request, as text.
std::string valueField(const WriteBuildResult& result) {
  // Bytes 6 to 15: after the leading 0xFF and the five address characters.
  return {result.request.bytes.begin() + 6, result.request.bytes.begin() + 16};
}

TEST(WriteRequest, LayoutAndCheck) {
  const WriteBuildResult result =
      buildWriteRequest(parameterAddress('W', 'M', 7), "12.3", kOneDecimal);
  ASSERT_EQ(result.error, WriteBuildError::None);
  // 18 bytes: 0xFF, five address characters, a ten-character value field, 0x03 and the check byte.
  ASSERT_EQ(result.request.length, 18U);
  // Check: the address bytes sum to 0x15B, six spaces add 0xC0, "12.3" adds 0xC4 and 0x03 ends it,
  // 0x2E2 in all; 0x100 - 0xE2 leaves 0x1E.
  EXPECT_EQ(hexOf(result.request),
            "FF50574D3037"
            "202020202020"
            "31322E33"
            "03"
            "1E");
}

TEST(WriteRequest, ValueFieldIsRoundedAndRightAligned) {
  struct Case {
    std::string text;
    AsciiParameterRecord record;
    std::string field;
  };
  // Values are rounded to the record's decimals and padded on the left with spaces to ten
  // characters; whole numbers such as 100 get no decimals added, exponent form is read and
  // surrounding spaces are dropped.
  const std::vector<Case> cases = {
      {"12.3", kOneDecimal, "      12.3"},
      {"2.25", kOneDecimal, "       2.2"},  // exact half to the even neighbour
      {"2.35", kOneDecimal, "       2.4"},
      {"999.99", kTwoDecimals, "    999.99"},
      {"0.01", kTwoDecimals, "      0.01"},
      {"100", kOneDecimal, "       100"},
      {"-9999", kWhole, "     -9999"},
      {"1E2", kWhole, "       100"},
      {" 7 ", kWhole, "         7"},
  };
  for (const auto& c : cases) {
    const WriteBuildResult result =
        buildWriteRequest(parameterAddress('W', 'C', 1), c.text, c.record);
    ASSERT_EQ(result.error, WriteBuildError::None) << c.text;
    EXPECT_EQ(valueField(result), c.field) << c.text;
  }
}

TEST(WriteRequest, TextOfExactlyTenCharactersFillsTheField) {
  const AsciiParameterRecord wide{-1e9, 1e9, 2};
  const WriteBuildResult result =
      buildWriteRequest(parameterAddress('W', 'P', 1), "-123456.25", wide);
  ASSERT_EQ(result.error, WriteBuildError::None);
  EXPECT_EQ(valueField(result), "-123456.25");
}

TEST(WriteRequest, RefusedValuesBuildNothing) {
  const AsciiParameterRecord wide{-1e12, 1e12, 2};
  // Empty, out-of-range or too-long text gives WrongData and text that is not a number gives
  // VerifyDataError; either way no request is built (length 0).
  const std::vector<std::tuple<std::string, AsciiParameterRecord, WriteBuildError>> cases = {
      {"", kOneDecimal, WriteBuildError::WrongData},
      {"   ", kOneDecimal, WriteBuildError::WrongData},
      {"10000", kOneDecimal, WriteBuildError::WrongData},
      {"0.09", kOneDecimal, WriteBuildError::WrongData},
      {"999.991", kTwoDecimals, WriteBuildError::WrongData},
      {"-1234567.25", wide, WriteBuildError::WrongData},  // 11 characters: cannot fit
      {"abc", kOneDecimal, WriteBuildError::VerifyDataError},
      {"1,5", kOneDecimal, WriteBuildError::VerifyDataError},
      {"nan", kOneDecimal, WriteBuildError::VerifyDataError},
  };
  for (const auto& [text, record, error] : cases) {
    const WriteBuildResult result = buildWriteRequest(parameterAddress('W', 'M', 2), text, record);
    EXPECT_EQ(result.error, error) << text;
    EXPECT_EQ(result.request.length, 0U) << text;
  }
}

TEST(ParameterNumberStep, CarriesIntoTheTens) {
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"01", "02"}, {"09", "10"}, {"19", "20"}, {"31", "32"}};
  for (const auto& [from, to] : steps) {
    // The last two characters are the tens and units digits; stepping must carry between them and
    // leave the item letter alone.
    AsciiAddress address{'P', 'R', 'C', from[0], from[1]};
    nextParameterNumber(address);
    EXPECT_EQ(std::string({address.tens, address.units}), to) << from;
    EXPECT_EQ(address.item, 'C');
  }
}

}  // namespace
}  // namespace tarvo::asciilink
