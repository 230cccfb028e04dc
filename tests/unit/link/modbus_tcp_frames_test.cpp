// The register protocol's frames rewrapped for a Modbus TCP gateway, and its replies cut
// back into serial frames.
#include "link/modbus_tcp_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex.h"
#include "link/crc16.h"
#include "link/request_frames.h"

namespace tarvo::link {
namespace {

std::vector<std::uint8_t> mbapJoined(std::vector<std::uint8_t> first,
                                     const std::vector<std::uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// `body` with its CRC-16 after it, low byte first: the frame as the serial line carries it.
std::vector<std::uint8_t> mbapSealed(std::vector<std::uint8_t> body) {
  const std::uint16_t crc = crc16(body);
  body.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
  body.push_back(static_cast<std::uint8_t>(crc >> 8U));
  return body;
}

TEST(MbapRequest, RewrapsTheSerialFrame) {
  // Read 18 registers from 10 at station 1: the CRC goes, the header comes.
  EXPECT_EQ(test::toHex(mbapRequestOf(buildReadRequest(1, 10, 18), 0x1234)),
            "123400000006"
            "01"
            "03000A0012");
  // A write of the register protocol (four value bytes) moves as it is; station 7 is the
  // unit id.
  EXPECT_EQ(test::toHex(mbapRequestOf(buildWriteRequest(7, 100, {0x3FC0, 0x0000}), 0xFFFF)),
            "FFFF00000008"
            "07"
            "0600643FC00000");
}

TEST(MbapRequest, AFrameWithoutPduOrTooLongGivesNothing) {
  EXPECT_TRUE(mbapRequestOf(test::fromHex("0103FF"), 1).empty());
  EXPECT_TRUE(mbapRequestOf({}, 1).empty());
  EXPECT_EQ(test::toHex(mbapRequestOf(test::fromHex("0103FFFF"), 1)),
            "000100000002"
            "0103");
  // A PDU of 253 bytes is the most a gateway takes.
  EXPECT_EQ(mbapRequestOf(std::vector<std::uint8_t>(256, 0x10), 1).size(), 7U + 253U);
  EXPECT_TRUE(mbapRequestOf(std::vector<std::uint8_t>(257, 0x10), 1).empty());
}

// A gateway's answers: a read of two registers (four bytes each in this protocol), an
// exception, and the serial frames they stand for.
class MbapReplyCutterTest : public ::testing::Test {
 protected:
  const std::vector<std::uint8_t> readReply = test::fromHex(
      "0042"
      "0000"
      "000B"
      "01"
      "0308"
      "00000064"
      "3FC00000");
  const std::vector<std::uint8_t> readFrame =
      mbapSealed(test::fromHex("01"
                               "0308"
                               "00000064"
                               "3FC00000"));
  const std::vector<std::uint8_t> exceptionReply = test::fromHex(
      "0043"
      "0000"
      "0003"
      "01"
      "8302");
  const std::vector<std::uint8_t> exceptionFrame = test::fromHex(
      "018302"
      "C0F1");  // CRC known

  MbapReplyCutter cutter;
};

TEST_F(MbapReplyCutterTest, ReplySplitAnywhereGivesOneFrame) {
  for (std::size_t split = 0; split < readReply.size(); ++split) {
    const std::span<const std::uint8_t> whole(readReply);
    const std::vector<MbapReply> first = cutter.feed(whole.first(split));
    EXPECT_TRUE(first.empty()) << split;
    EXPECT_EQ(cutter.midReply(), split > 0) << split;
    const std::vector<MbapReply> second = cutter.feed(whole.subspan(split));
    ASSERT_EQ(second.size(), 1U) << split;
    EXPECT_EQ(second[0].kind, MbapReply::Kind::Frame);
    EXPECT_EQ(second[0].transaction, 0x0042);
    EXPECT_EQ(test::toHex(second[0].rtuFrame), test::toHex(readFrame)) << split;
    EXPECT_FALSE(cutter.midReply()) << split;
  }
}

TEST_F(MbapReplyCutterTest, ByteByByteGivesTheSameFrames) {
  std::vector<MbapReply> replies;
  for (std::uint8_t byte : mbapJoined(exceptionReply, readReply)) {
    for (MbapReply& reply : cutter.feed(std::span(&byte, 1))) {
      replies.push_back(std::move(reply));
    }
  }
  ASSERT_EQ(replies.size(), 2U);
  EXPECT_EQ(replies[0].transaction, 0x0043);
  EXPECT_EQ(replies[0].rtuFrame, exceptionFrame);
  EXPECT_EQ(replies[1].transaction, 0x0042);
  EXPECT_EQ(replies[1].rtuFrame, readFrame);
}

TEST_F(MbapReplyCutterTest, TwoRepliesAndAStartInOneChunk) {
  const std::vector<std::uint8_t> chunk = mbapJoined(
      mbapJoined(readReply, exceptionReply), std::vector(readReply.begin(), readReply.begin() + 4));
  const std::vector<MbapReply> replies = cutter.feed(chunk);
  ASSERT_EQ(replies.size(), 2U);
  EXPECT_EQ(replies[0].rtuFrame, readFrame);
  EXPECT_EQ(replies[1].rtuFrame, exceptionFrame);
  EXPECT_TRUE(cutter.midReply());
  const std::vector<MbapReply> rest = cutter.feed(std::span(readReply).subspan(4));
  ASSERT_EQ(rest.size(), 1U);
  EXPECT_EQ(rest[0].rtuFrame, readFrame);
}

// A header that cannot be trusted is reported once; what the cutter holds and the rest of
// the chunk go with it, so the next chunk starts afresh.
TEST_F(MbapReplyCutterTest, MalformedHeaderDropsEverythingItHolds) {
  struct Case {
    const char* header;  // the first six bytes of the bad reply
    const char* reason;
  };
  const Case cases[] = {
      {"0042"
       "0001"
       "0003",
       "protocol id 1"},
      {"0042"
       "0000"
       "0001",
       "length 1"},
      {"0042"
       "0000"
       "0000",
       "length 0"},
      {"0042"
       "0000"
       "00FF",
       "length 255"},
      {"0042"
       "FFFF"
       "FFFF",
       "protocol id 65535"},
  };
  for (const Case& c : cases) {
    cutter.clear();
    // A good reply first, then the bad header and a good reply after it in the same chunk.
    const std::vector<std::uint8_t> chunk =
        mbapJoined(mbapJoined(exceptionReply, test::fromHex(c.header)), readReply);
    const std::vector<MbapReply> replies = cutter.feed(chunk);
    ASSERT_EQ(replies.size(), 2U) << c.header;
    EXPECT_EQ(replies[0].rtuFrame, exceptionFrame) << c.header;
    EXPECT_EQ(replies[1].kind, MbapReply::Kind::Malformed) << c.header;
    EXPECT_NE(replies[1].reason.find(c.reason), std::string::npos)
        << c.header << ": " << replies[1].reason;
    EXPECT_TRUE(replies[1].rtuFrame.empty()) << c.header;
    EXPECT_FALSE(cutter.midReply()) << c.header;
    const std::vector<MbapReply> next = cutter.feed(readReply);
    ASSERT_EQ(next.size(), 1U) << c.header;
    EXPECT_EQ(next[0].rtuFrame, readFrame) << c.header;
  }
}

TEST_F(MbapReplyCutterTest, HeaderCheckedOnceItsLengthIsIn) {
  // The bad length shows with the sixth byte, before any unit id or PDU arrives.
  EXPECT_TRUE(cutter.feed(test::fromHex("00420000")).empty());
  const std::vector<MbapReply> replies = cutter.feed(test::fromHex("0100"));
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].kind, MbapReply::Kind::Malformed);
}

TEST_F(MbapReplyCutterTest, ShortestAndLongestReplies) {
  // Unit id and function code alone; a PDU of 253 bytes.
  const std::vector<MbapReply> shortest =
      cutter.feed(test::fromHex("0001"
                                "0000"
                                "0002"
                                "0103"));
  ASSERT_EQ(shortest.size(), 1U);
  EXPECT_EQ(shortest[0].rtuFrame, mbapSealed({0x01, 0x03}));

  std::vector<std::uint8_t> longest = test::fromHex(
      "0002"
      "0000"
      "00FE"
      "01");
  longest.resize(7 + 253, 0xAB);
  const std::vector<MbapReply> replies = cutter.feed(longest);
  ASSERT_EQ(replies.size(), 1U);
  ASSERT_EQ(replies[0].kind, MbapReply::Kind::Frame);
  EXPECT_EQ(replies[0].rtuFrame.size(), 256U);
}

TEST_F(MbapReplyCutterTest, ClearDropsAPartialReply) {
  EXPECT_TRUE(cutter.feed(std::span(exceptionReply).first(8)).empty());
  EXPECT_TRUE(cutter.midReply());
  cutter.clear();
  EXPECT_FALSE(cutter.midReply());
  // Without the clear these bytes would complete the stale reply's PDU.
  const std::vector<MbapReply> replies = cutter.feed(readReply);
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].transaction, 0x0042);
  EXPECT_EQ(replies[0].rtuFrame, readFrame);
}

}  // namespace
}  // namespace tarvo::link
