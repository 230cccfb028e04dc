#include "sim/drive_exchange.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "link/request_frames.h"
#include "models/model_profile.h"

namespace tarvo::sim {
namespace {

using std::chrono::milliseconds;

constexpr std::uint16_t kStatusBlock = 10;

// A KV-300 exchange with a fixed start time, so each byte's time is the test's choice.
class DriveExchangeTest : public ::testing::Test {
 protected:
  DriveExchangeTest() : exchange(options(), kStart) {}

  static SimulatorOptions options() {
    SimulatorOptions result;
    result.model = models::Model::Kv300;
    return result;
  }

  // Function 3 of `count` registers from `first`, built by the loader's frame builder.
  static std::vector<std::uint8_t> read(std::uint16_t first, std::uint16_t count) {
    return link::buildReadRequest(1, first, count);
  }

  // Feeds `bytes` arriving at `at`; the shapes of the replies they complete.
  std::vector<ReplyShape> feed(const std::vector<std::uint8_t>& bytes, SimClock::time_point at) {
    std::vector<ReplyShape> shapes;
    for (const std::uint8_t byte : bytes) {
      if (auto shape = exchange.take(byte, at)) {
        shapes.push_back(std::move(*shape));
      }
    }
    return shapes;
  }

  static inline const SimClock::time_point kStart{};
  DriveExchange exchange;
};

TEST_F(DriveExchangeTest, AnswersACompleteRequestAndCountsIt) {
  const std::vector<std::uint8_t> request = read(kStatusBlock, 2);
  const auto shapes = feed(request, kStart);
  ASSERT_EQ(shapes.size(), 1U);
  EXPECT_TRUE(shapes[0].send);
  ASSERT_EQ(shapes[0].chunks.size(), 1U);
  EXPECT_EQ(shapes[0].chunks[0].size(), 3U + 2U * 4U + 2U);
  EXPECT_EQ(exchange.framesReceived(std::uint8_t{3}), 1U);
  EXPECT_EQ(exchange.transactions(), 1U);
  EXPECT_EQ(exchange.requests(), std::vector<std::vector<std::uint8_t>>{request});
}

TEST_F(DriveExchangeTest, APartialRequestIsDroppedAfterAQuietGapOnly) {
  const std::vector<std::uint8_t> request = read(kStatusBlock, 1);
  const std::vector<std::uint8_t> head(request.begin(), request.begin() + 4);
  const std::vector<std::uint8_t> tail(request.begin() + 4, request.end());

  // The rest after a short pause completes the request.
  EXPECT_TRUE(feed(head, kStart).empty());
  EXPECT_TRUE(exchange.holdsPartialFrame());
  EXPECT_EQ(feed(tail, kStart + milliseconds(50)).size(), 1U);

  // After a long pause the head is noise: the tail alone is no request, and a whole
  // request after it is answered once the cutter has found its start again.
  EXPECT_TRUE(feed(head, kStart + milliseconds(100)).empty());
  const auto late = kStart + milliseconds(100) + kPartialFrameTimeout + milliseconds(1);
  EXPECT_TRUE(feed(tail, late).empty());
  exchange.dropPartialFrame();
  EXPECT_FALSE(exchange.holdsPartialFrame());
  EXPECT_EQ(feed(request, late).size(), 1U);
  EXPECT_EQ(exchange.transactions(), 2U);
}

TEST_F(DriveExchangeTest, TheDriveClockFollowsTheArrivalTimes) {
  // Jog forward, then read the motor speed a second later: it has come up to speed.
  const models::JogPageProfile& jog = exchange.drive().profile().testOperation.jog;
  exchange.drive().command(jog.jogOn.function, jog.jogOn.registerAddress, jog.jogOn.value);
  exchange.drive().command(jog.forwardRun.function, jog.forwardRun.registerAddress,
                           jog.forwardRun.value);
  ASSERT_EQ(feed(read(kStatusBlock, 1), kStart).size(), 1U);
  EXPECT_EQ(exchange.drive().motorSpeed(), 0.0);
  ASSERT_EQ(feed(read(kStatusBlock, 1), kStart + milliseconds(1000)).size(), 1U);
  EXPECT_GT(exchange.drive().motorSpeed(), 50.0);
}

TEST_F(DriveExchangeTest, AFaultRuleShapesTheReplyAndAnAlarmRuleRaisesTheAlarm) {
  exchange.faults().add(*parseFaultRule("no-reply:n=1").rule);
  exchange.faults().add(*parseFaultRule("alarm:n=2,code=7").rule);
  const auto silent = feed(read(kStatusBlock, 1), kStart);
  ASSERT_EQ(silent.size(), 1U);
  EXPECT_FALSE(silent[0].send);
  const auto answered = feed(read(kStatusBlock, 1), kStart);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_TRUE(answered[0].send);
  EXPECT_EQ(exchange.drive().presentAlarm(), 7);
}

}  // namespace
}  // namespace tarvo::sim
