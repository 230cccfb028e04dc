/*
 * Checks how textual fault rules parse and how a FaultPlan reshapes a drive's replies one
 * transaction at a time. A plan can drop, corrupt, cut, split, pad, delay or replace a reply,
 * change its MBAP header, close the connection, raise an alarm or pull the cable. Each test builds
 * a plan through planOf and then calls shape once per transaction. The plan counts those calls, so
 * the n=, every= and after= triggers depend on call order. Replies are compared after joined
 * flattens their chunks, and the framing and station arguments decide which rules may strike.
 */
#include "sim/fault_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvo::sim {
namespace {

// kReply is the normal reply, while kException and kRefusal are what shape sends instead for the
// exception and refuse rules, so a test can tell by the bytes alone which one left.
const std::vector<std::uint8_t> kReply = {1, 3, 4, 0, 0, 0, 100, 0xAA, 0xBB};
const std::vector<std::uint8_t> kException = {1, 0x83, 4, 0x11, 0x22};
const std::vector<std::uint8_t> kRefusal = {0xFF, 0x02, 0x03, 0xFB};
// The same read reply as Modbus TCP carries it: transaction 0x1234, protocol 0, length 7,
// unit 1, then the PDU.
const std::vector<std::uint8_t> kMbapReply = {0x12, 0x34, 0, 0, 0, 7, 1, 3, 4, 0, 0, 0, 100};

// A text that fails to parse fails the test with its error message but is only skipped, so the
// remaining rules are still added in their given order.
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

// Flattening the chunks makes a split reply compare equal to the unsplit one, so only the chunk
// count and gap tell them apart.
std::vector<std::uint8_t> joined(const ReplyShape& shape) {
  std::vector<std::uint8_t> bytes;
  for (const auto& chunk : shape.chunks) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  return bytes;
}

TEST(FaultRules, ParseErrorsAreExplained) {
  // Each text fails for its own reason: an unknown kind, no trigger, n=0, a probability of 2, a
  // non-numeric chunk count, an unknown key, station 0, station 248, a non-numeric station, and a
  // station with no trigger.
  for (const std::string text :
       {"nonsense:n=1", "no-reply", "no-reply:n=0", "bad-check:p=2", "split:p=1,chunks=x",
        "delay:n=1,colour=red", "no-reply:n=1,station=0", "no-reply:n=1,station=248",
        "no-reply:n=1,station=x", "no-reply:station=3"}) {
    const ParsedRule parsed = parseFaultRule(text);
    EXPECT_FALSE(parsed.rule.has_value()) << text;
    EXPECT_FALSE(parsed.error.empty()) << text;
  }
  // cable-pulled takes after= as its trigger instead of the n=, every= or p= the other kinds need.
  EXPECT_TRUE(parseFaultRule("cable-pulled:after=5").rule.has_value());
}

TEST(FaultRules, NetworkKindsParseLikeTheOthers) {
  struct Case {
    const char* text;
    FaultKind kind;
    FaultReach reach;
  };
  for (const Case& known : {
           Case{"wrong-transaction:n=2", FaultKind::WrongTransaction, FaultReach::MbapFrames},
           Case{"wrong-unit:every=3", FaultKind::WrongUnit, FaultReach::MbapFrames},
           Case{"short-length:p=0.5", FaultKind::ShortLength, FaultReach::MbapFrames},
           Case{"close-mid-reply:n=1,keep=4", FaultKind::CloseMidReply,
                FaultReach::NetworkConnection},
       }) {
    const ParsedRule parsed = parseFaultRule(known.text);
    ASSERT_TRUE(parsed.rule.has_value()) << known.text << ": " << parsed.error;
    EXPECT_EQ(parsed.rule->kind, known.kind) << known.text;
    EXPECT_EQ(faultReach(known.kind), known.reach) << known.text;
    // The text must begin with the kind's name and a colon, so faultName and the parser agree on
    // the spelling.
    EXPECT_EQ(std::string(known.text).rfind(std::string(faultName(known.kind)) + ":", 0), 0U);
  }
  // bad-check is not limited to network framing: its reach covers any line.
  EXPECT_EQ(faultReach(FaultKind::BadCheck), FaultReach::AnyLine);
  EXPECT_FALSE(parseFaultRule("wrong-unit").rule.has_value()) << "no n=, every= or p=";
}

TEST(FaultPlan, NthTransactionOnly) {
  // n=2 strikes only the second call, so the first and third replies go out, the third one
  // unchanged.
  FaultPlan plan = planOf({"no-reply:n=2"});
  EXPECT_TRUE(plan.shape(kReply, kException, kRefusal).send);
  EXPECT_FALSE(plan.shape(kReply, kException, kRefusal).send);
  const ReplyShape third = plan.shape(kReply, kException, kRefusal);
  EXPECT_TRUE(third.send);
  EXPECT_EQ(joined(third), kReply);
}

TEST(FaultPlan, ShapesTheReply) {
  // every=1 strikes each reply; the corrupted copy keeps the reply's length but its last byte
  // differs.
  FaultPlan badCheck = planOf({"bad-check:every=1"});
  const auto corrupted = joined(badCheck.shape(kReply, kException, kRefusal));
  ASSERT_EQ(corrupted.size(), kReply.size());
  EXPECT_NE(corrupted.back(), kReply.back());

  FaultPlan truncate = planOf({"truncate:n=1,keep=4"});
  EXPECT_EQ(joined(truncate.shape(kReply, kException, kRefusal)).size(), 4U);

  // chunks=3 gives three pieces with a 15 ms gap between them, and together they rebuild the full
  // reply.
  FaultPlan split = planOf({"split:n=1,chunks=3,gap=15"});
  const ReplyShape pieces = split.shape(kReply, kException, kRefusal);
  EXPECT_EQ(pieces.chunks.size(), 3U);
  EXPECT_EQ(pieces.gapMs, 15);
  EXPECT_EQ(joined(pieces), kReply);

  // bytes=5 puts five extra bytes ahead of the reply: 9 + 5 = 14 bytes, with the untouched reply
  // starting at offset 5.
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

TEST(FaultPlan, MbapFaultsChangeTheHeaderOfAnMbapFrameOnly) {
  struct Case {
    const char* rule;
    std::vector<std::uint8_t> mbap;  // what leaves instead of kMbapReply
  };
  for (const Case& fault : {
           // Against kMbapReply, the transaction 0x1234 becomes 0x1235, unit 1 becomes 2, and
           // length 7 becomes 6; the PDU after the header is untouched and the connection stays
           // open.
           Case{"wrong-transaction:n=1", {0x12, 0x35, 0, 0, 0, 7, 1, 3, 4, 0, 0, 0, 100}},
           Case{"wrong-unit:n=1", {0x12, 0x34, 0, 0, 0, 7, 2, 3, 4, 0, 0, 0, 100}},
           Case{"short-length:n=1", {0x12, 0x34, 0, 0, 0, 6, 1, 3, 4, 0, 0, 0, 100}},
           // After the header is changed, what is left of it is cut.
           Case{"truncate:n=1,keep=3", {0x12, 0x34, 0}},
       }) {
    // Header faults act only when Mbap framing is passed explicitly; the default framing is
    // serial.
    FaultPlan mbap = planOf({fault.rule});
    const ReplyShape shape = mbap.shape(kMbapReply, kException, kRefusal, ReplyFraming::Mbap);
    EXPECT_EQ(joined(shape), fault.mbap) << fault.rule;
    EXPECT_FALSE(shape.closeConnection) << fault.rule;
  }
  FaultPlan serial = planOf({"wrong-transaction:n=1", "wrong-unit:n=1", "short-length:n=1"});
  EXPECT_EQ(joined(serial.shape(kReply, kException, kRefusal)), kReply)
      << "a serial frame has no header to change";
  // With the reply cut to 4 bytes, the unit byte at offset 6 is no longer there to change.
  FaultPlan afterTruncate = planOf({"truncate:n=1,keep=4", "wrong-unit:n=1"});
  EXPECT_EQ(joined(afterTruncate.shape(kMbapReply, kException, kRefusal, ReplyFraming::Mbap)),
            (std::vector<std::uint8_t>{0x12, 0x34, 0, 0}))
      << "a header cut short is left alone";
}

TEST(FaultPlan, CloseMidReplySendsPartThenCloses) {
  // Without keep=, the MBAP reply is cut after its first 6 bytes and the connection is closed; the
  // next call, past n=1, leaves the connection open.
  FaultPlan half = planOf({"close-mid-reply:n=1"});
  const ReplyShape first = half.shape(kMbapReply, kException, kRefusal, ReplyFraming::Mbap);
  EXPECT_TRUE(first.send);
  EXPECT_TRUE(first.closeConnection);
  EXPECT_EQ(joined(first), std::vector<std::uint8_t>(kMbapReply.begin(), kMbapReply.begin() + 6));
  EXPECT_FALSE(half.shape(kMbapReply, kException, kRefusal, ReplyFraming::Mbap).closeConnection);

  // keep=2 sets how many bytes go out, and the rule also acts on a serial reply.
  FaultPlan kept = planOf({"close-mid-reply:n=1,keep=2"});
  EXPECT_EQ(joined(kept.shape(kReply, kException, kRefusal)), (std::vector<std::uint8_t>{1, 3}));
}

TEST(FaultPlan, AlarmRuleRaisesAnAlarmAndKeepsTheReply) {
  // The second call reports code 7 in raiseAlarm while the reply itself goes out unchanged.
  FaultPlan plan = planOf({"alarm:n=2,code=7"});
  EXPECT_FALSE(plan.shape(kReply, kException, kRefusal).raiseAlarm.has_value());
  const ReplyShape second = plan.shape(kReply, kException, kRefusal);
  EXPECT_EQ(second.raiseAlarm, std::optional<int>(7));
  EXPECT_EQ(joined(second), kReply);
}

TEST(FaultPlan, CablePulledAfterNTransactions) {
  // The first three transactions pass; from the fourth on, each reply is withheld and flagged
  // cablePulled, for every later call tested.
  FaultPlan plan = planOf({"cable-pulled:after=3"});
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(plan.shape(kReply, kException, kRefusal).send) << i;
  }
  for (int i = 4; i <= 6; ++i) {
    const ReplyShape pulled = plan.shape(kReply, kException, kRefusal);
    EXPECT_FALSE(pulled.send) << i;
    EXPECT_TRUE(pulled.cablePulled) << i;
  }
}

TEST(FaultRules, StationAimsARuleAtOneDrive) {
  const ParsedRule aimed = parseFaultRule("no-reply:p=0.1,station=3");
  ASSERT_TRUE(aimed.rule.has_value()) << aimed.error;
  EXPECT_EQ(aimed.rule->station, std::optional<std::uint8_t>(3));
  EXPECT_EQ(aimed.rule->probability, std::optional<double>(0.1));
  EXPECT_FALSE(parseFaultRule("no-reply:p=0.1").rule->station.has_value());
}

TEST(FaultPlan, ARuleForAStationShapesThatStationsRepliesAlone) {
  // Station 3's rule silences it on every call while station 2 passes, and exception:n=3 counts
  // calls from all stations, so it falls on the third call, made for station 0.
  FaultPlan plan = planOf({"no-reply:every=1,station=3", "exception:n=3"});
  EXPECT_TRUE(plan.shape(kReply, kException, kRefusal, ReplyFraming::Serial, 2).send);
  EXPECT_FALSE(plan.shape(kReply, kException, kRefusal, ReplyFraming::Serial, 3).send);
  // A drive without a station (0) takes the rules for every drive only.
  EXPECT_EQ(joined(plan.shape(kReply, kException, kRefusal, ReplyFraming::Serial, 0)), kException);
}

TEST(FaultPlan, ARuleForAnotherStationLeavesTheRandomStrikesAsTheyWere) {
  // A probable rule for station 4 in front of one for every drive: station 2 sees the
  // same strikes as with the second rule alone, as it draws no numbers for the first.
  FaultPlan alone = planOf({"no-reply:p=0.5"});
  // Over 64 calls station 2 must see both sent and dropped replies, so p=0.5 really does both with
  // the default seed.
  FaultPlan withAimed = planOf({"bad-check:p=0.5,station=4", "no-reply:p=0.5"});
  std::string aloneSent;
  std::string aimedSent;
  for (int i = 0; i < 64; ++i) {
    aloneSent +=
        alone.shape(kReply, kException, kRefusal, ReplyFraming::Serial, 2).send ? '1' : '0';
    aimedSent +=
        withAimed.shape(kReply, kException, kRefusal, ReplyFraming::Serial, 2).send ? '1' : '0';
  }
  EXPECT_EQ(aimedSent, aloneSent);
  EXPECT_NE(aloneSent.find('0'), std::string::npos);
  EXPECT_NE(aloneSent.find('1'), std::string::npos);
}

TEST(FaultPlan, ProbabilityIsRepeatableForASeed) {
  // A plan built with the same seed repeats the same 64-call pattern.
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
