#include "sim/fault_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::sim {
namespace {

const std::vector<std::uint8_t> kReply = {1, 3, 4, 0, 0, 0, 100, 0xAA, 0xBB};
const std::vector<std::uint8_t> kException = {1, 0x83, 4, 0x11, 0x22};
const std::vector<std::uint8_t> kRefusal = {0xFF, 0x02, 0x03, 0xFB};

FaultPlan planOf(const std::vector<std::string>& rules) {
  FaultPlan plan;
  for (const auto& text : rules) {
    const ParsedRule parsed = parseFaultRule(text);
    EXPECT_TRUE(parsed.rule.has_value()) << text << ": " << parsed.error;
    if (parsed.rule) {
      plan.add(*parsed.rule);
    }
  }
  return plan;
}

std::vector<std::uint8_t> joined(const ReplyShape& shape) {
  std::vector<std::uint8_t> bytes;
  for (const auto& chunk : shape.chunks) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  return bytes;
}

TEST(FaultRules, ParseErrorsAreExplained) {
  for (const std::string text : {"nonsense:n=1", "no-reply", "no-reply:n=0", "bad-check:p=2",
                                 "split:p=1,chunks=x", "delay:n=1,colour=red"}) {
    const ParsedRule parsed = parseFaultRule(text);
    EXPECT_FALSE(parsed.rule.has_value()) << text;
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
  EXPECT_TRUE(parseFaultRule("cable-pulled:after=5").rule.has_value());
}

TEST(FaultPlan, NthTransactionOnly) {
  FaultPlan plan = planOf({"no-reply:n=2"});
  EXPECT_TRUE(plan.shape(kReply, kException, kRefusal).send);
  EXPECT_FALSE(plan.shape(kReply, kException, kRefusal).send);
  const ReplyShape third = plan.shape(kReply, kException, kRefusal);
  EXPECT_TRUE(third.send);
  EXPECT_EQ(joined(third), kReply);
}

TEST(FaultPlan, ShapesTheReply) {
  FaultPlan badCheck = planOf({"bad-check:every=1"});
  const auto corrupted = joined(badCheck.shape(kReply, kException, kRefusal));
  ASSERT_EQ(corrupted.size(), kReply.size());
  EXPECT_NE(corrupted.back(), kReply.back());

  FaultPlan truncate = planOf({"truncate:n=1,keep=4"});
  EXPECT_EQ(joined(truncate.shape(kReply, kException, kRefusal)).size(), 4U);

  FaultPlan split = planOf({"split:n=1,chunks=3,gap=15"});
  const ReplyShape pieces = split.shape(kReply, kException, kRefusal);
  EXPECT_EQ(pieces.chunks.size(), 3U);
  EXPECT_EQ(pieces.gapMs, 15);
  EXPECT_EQ(joined(pieces), kReply);

  FaultPlan garbage = planOf({"garbage:n=1,bytes=5"});
  const auto noisy = joined(garbage.shape(kReply, kException, kRefusal));
  ASSERT_EQ(noisy.size(), kReply.size() + 5);
  EXPECT_TRUE(std::equal(kReply.begin(), kReply.end(), noisy.begin() + 5));

  FaultPlan delay = planOf({"delay:n=1,ms=1500"});
  EXPECT_EQ(delay.shape(kReply, kException, kRefusal).delayMs, 1500);

  FaultPlan exception = planOf({"exception:n=1"});
  EXPECT_EQ(joined(exception.shape(kReply, kException, kRefusal)), kException);

  FaultPlan refuse = planOf({"refuse:n=1"});
  EXPECT_EQ(joined(refuse.shape(kReply, kException, kRefusal)), kRefusal);
}

TEST(FaultPlan, AlarmRuleRaisesAnAlarmAndKeepsTheReply) {
  FaultPlan plan = planOf({"alarm:n=2,code=7"});
  EXPECT_FALSE(plan.shape(kReply, kException, kRefusal).raiseAlarm.has_value());
  const ReplyShape second = plan.shape(kReply, kException, kRefusal);
  EXPECT_EQ(second.raiseAlarm, std::optional<int>(7));
  EXPECT_EQ(joined(second), kReply);
}

TEST(FaultPlan, CablePulledAfterNTransactions) {
  FaultPlan plan = planOf({"cable-pulled:after=3"});
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(plan.shape(kReply, kException, kRefusal).send) << i;
  }
  for (int i = 4; i <= 6; ++i) {
    EXPECT_FALSE(plan.shape(kReply, kException, kRefusal).send) << i;
  }
}

TEST(FaultPlan, ProbabilityIsRepeatableForASeed) {
  auto pattern = [](std::uint32_t seed) {
    FaultPlan plan(seed);
    plan.add(*parseFaultRule("no-reply:p=0.5").rule);
    std::string sent;
    for (int i = 0; i < 64; ++i) {
      sent += plan.shape(kReply, kException, kRefusal).send ? '1' : '0';
    }
    return sent;
  };
  const std::string first = pattern(7);
  EXPECT_EQ(first, pattern(7));
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

}  // namespace
}  // namespace tarvo::sim
