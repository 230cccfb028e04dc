/*
 * Checks that RtuRequestCutter, fed one byte at a time, cuts a serial byte stream into request
 * frames and reports whether each frame's check is good. It skips noise ahead of a frame and
 * treats a lone station-query byte as a frame only when that byte was given to it. cutAll feeds
 * the bytes in order and keeps each frame that feed returns. The cutter keeps its state between
 * calls, so one cutter can run through several streams in turn.
 */
#include "sim/rtu_request_cutter.h"

#include <gtest/gtest.h>

#include <vector>

#include "hex.h"
#include "link/request_frames.h"

namespace tarvo::sim {
namespace {

// feed returns a frame only on the byte that completes it, so most calls yield nothing.
std::vector<CutRequest> cutAll(RtuRequestCutter& cutter, const std::vector<std::uint8_t>& bytes) {
  std::vector<CutRequest> frames;
  for (const std::uint8_t byte : bytes) {
    if (auto frame = cutter.feed(byte)) {
      frames.push_back(std::move(*frame));
    }
  }
  return frames;
}

TEST(RtuRequestCutter, FramesOfEveryRequestKind) {
  constexpr std::uint8_t kStation = 1;
  const std::vector<link::ValueWord> values(3);
  std::vector<std::uint8_t> stream;
  auto append = [&](const auto& frame) { stream.insert(stream.end(), frame.begin(), frame.end()); };
  append(link::buildReadRequest(kStation, 200, 33));
  append(link::buildWriteRequest(kStation, 200, {}));
  append(link::buildBlockWriteRequest(kStation, 200, values));
  append(link::buildForcingRequest(kStation, 2000, 0));
  append(link::buildValueFrame(kStation, link::kAlarmRead, 2100, 1));

  RtuRequestCutter cutter(0);
  const auto frames = cutAll(cutter, stream);
  ASSERT_EQ(frames.size(), 5U);
  // The five requests sit back to back with no gap, and each is cut at its own length: read 8,
  // write 10, block write of three values 21, forcing 10, value frame 10.
  const std::vector<std::size_t> lengths = {8, 10, 21, 10, 10};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].bytes.size(), lengths[i]) << i;
    EXPECT_TRUE(frames[i].checkOk) << i;
    EXPECT_FALSE(frames[i].stationQuery) << i;
  }
  EXPECT_FALSE(cutter.holdsPartialFrame());
}

TEST(RtuRequestCutter, BadCheckIsReportedAndNoiseIsSkipped) {
  RtuRequestCutter cutter(0);
  // This frame and the later good one differ only in their last byte; a failed check still yields
  // a frame, with checkOk false.
  auto frames = cutAll(cutter, test::fromHex("0103000A0012E5C4"));
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_FALSE(frames[0].checkOk);

  // Stray bytes with no known function before a good frame.
  frames = cutAll(cutter, test::fromHex("07 77 0103000A0012E5C5"));
  // The two stray bytes are dropped, so the good frame comes out alone and whole.
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_TRUE(frames[0].checkOk);
  EXPECT_EQ(test::toHex(frames[0].bytes), "0103000A0012E5C5");
}

TEST(RtuRequestCutter, StationQueryByteOnlyForItsModel) {
  RtuRequestCutter kv200(0xFD);
  auto frames = cutAll(kv200, {0xFD});
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_TRUE(frames[0].stationQuery);

  RtuRequestCutter kv300(0);
  EXPECT_TRUE(cutAll(kv300, {0xFD}).empty());
}

}  // namespace
}  // namespace tarvo::sim
