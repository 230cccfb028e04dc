#include "link/reply_step.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "hex.h"
#include "link/crc16.h"
#include "link/model_registers.h"
#include "link/reply_values.h"
#include "link/request_frames.h"
#include "link/silent_interval.h"

namespace tarvo::link {
namespace {

constexpr RtuModelRegisters kKv300Registers{26, 2000, {10, 5}, 900};

// A reply frame from its hex text, with the Modbus check appended (low byte first).
std::vector<std::uint8_t> withCrc(std::string_view hex) {
  std::vector<std::uint8_t> frame = test::fromHex(hex);
  const std::uint16_t crc = crc16(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFFU));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8U));
  return frame;
}

std::vector<std::uint8_t> withBadCrc(std::string_view hex) {
  std::vector<std::uint8_t> frame = withCrc(hex);
  frame.back() ^= 0x01U;
  return frame;
}

// The last complete reply the receive step left behind.
std::vector<std::uint8_t> lastReply(const TransactionState& state) {
  return {state.reply.begin(),
          state.reply.begin() + static_cast<std::ptrdiff_t>(state.replyLength)};
}

// Makes `frame` the outstanding request, as the bus does when it sends a frame.
// The bus sends only on a quiet line: after an error step it waits for one first.
void setRequest(TransactionState& state, std::span<const std::uint8_t> frame) {
  lineWentQuiet(state);
  std::copy(frame.begin(), frame.end(), state.request.begin());
  state.requestLength = frame.size();
  state.requestOutstanding = true;  // as the bus does when it sends the frame
}

// What a write or command step makes of the chunk: acknowledged when the reply was
// handled and is not an exception.
bool acknowledged(const ReceiveReport& report, const TransactionState& state) {
  return report.outcome == ReplyOutcome::Handled && exceptionCodeOf(lastReply(state)) == 0;
}

class ReplyStepTest : public ::testing::Test {
 protected:
  static constexpr std::uint8_t kStation = 1;

  // Builds and "sends" a read request, as the bus step does before waiting.
  void requestRead(std::uint16_t registerAddress, std::uint16_t count) {
    setRequest(state, buildReadRequest(kStation, registerAddress, count));
  }

  void requestFrame(std::string_view hex) { setRequest(state, withCrc(hex)); }

  // Feeds one bytes-available event. Like the waiting bus step, the fixture takes the
  // reply only when the receive step reports it handled.
  ReceiveReport feed(const std::vector<std::uint8_t>& bytes) {
    const ReceiveReport report = receiveBytes(state, bytes);
    if (report.outcome == ReplyOutcome::Handled) {
      taken = lastReply(state);
    }
    return report;
  }

  // The line has been quiet for the silent interval.
  ReceiveReport quiet() {
    const ReceiveReport report = lineWentQuiet(state);
    if (report.outcome == ReplyOutcome::Handled) {
      taken = lastReply(state);
    }
    return report;
  }

  // The register values of the reply the waiting step took.
  [[nodiscard]] std::vector<float> takenValues() const { return decodeRegisterValues(taken); }

  TransactionState state;
  std::vector<std::uint8_t> taken;  // the last reply handed to the waiting step
};

TEST_F(ReplyStepTest, ReadReplyDecodesEachRegisterValue) {
  requestRead(10, 3);
  state.badReplies = 3;
  const ReceiveReport report = feed(withCrc("01030C 00000064 C0A00000 3FC00000"));
  EXPECT_EQ(report.outcome, ReplyOutcome::Handled);
  EXPECT_TRUE(report.signalCompletion);
  EXPECT_FALSE(report.flushPort);
  EXPECT_EQ(state.badReplies, 0);
  const std::vector<float> values = takenValues();
  ASSERT_EQ(values.size(), 3U);
  EXPECT_EQ(values[0], 100.0F);
  EXPECT_EQ(values[1], -5.0F);
  EXPECT_EQ(values[2], 1.5F);
  EXPECT_EQ(state.replyLength, 17U);
  EXPECT_TRUE(state.collected.empty());
}

TEST_F(ReplyStepTest, ReplySplitOverSeveralEventsIsHandledOnceWhenComplete) {
  requestRead(10, 18);
  std::string hex = "010348";
  for (int i = 0; i < 18; ++i) {
    std::array<char, 9> word{};
    std::snprintf(word.data(), word.size(), "%08X", static_cast<unsigned>(i));
    hex += word.data();
  }
  const std::vector<std::uint8_t> reply = withCrc(hex);
  ASSERT_EQ(reply.size(), 77U);
  const std::vector<std::uint8_t> part1(reply.begin(), reply.begin() + 3);
  const std::vector<std::uint8_t> part2(reply.begin() + 3, reply.begin() + 43);
  const std::vector<std::uint8_t> part3(reply.begin() + 43, reply.end());

  EXPECT_EQ(feed(part1).outcome, ReplyOutcome::Incomplete);
  const ReceiveReport middle = feed(part2);
  EXPECT_EQ(middle.outcome, ReplyOutcome::Incomplete);
  EXPECT_FALSE(middle.signalCompletion);
  EXPECT_EQ(state.replyLength, 0U) << "no complete reply yet";
  EXPECT_TRUE(taken.empty());
  const ReceiveReport last = feed(part3);
  EXPECT_EQ(last.outcome, ReplyOutcome::Handled);
  EXPECT_TRUE(last.signalCompletion);
  const std::vector<float> values = takenValues();
  ASSERT_EQ(values.size(), 18U);
  EXPECT_EQ(values[1], 1.0F);
  EXPECT_EQ(values[15], 15.0F);
  EXPECT_EQ(values[17], 17.0F);
}

// Whatever the chunking, the same bytes leave the same state behind.
TEST_F(ReplyStepTest, ByteByByteAndOneChunkGiveTheSameResult) {
  struct Exchange {
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;
  };
  std::vector<Exchange> exchanges = {
      {withCrc("0103000A0003"), withCrc("01030C 00000064 C0A00000 3FC00000")},
      {withCrc("010600643FC00000"), withCrc("010600643FC00000")},  // write acknowledged
      {withCrc("0110012C000208 00000001 00000002"), withCrc("0110012C0002")},
      {withCrc("0103FFFF0001"), withCrc("0183 02")},               // exception
      {withCrc("0150083400000001"), withCrc("0150 04 00000003")},  // present alarm
      {withCrc("0103000A0001"), withBadCrc("01030400000064")},     // bad check
      {withCrc("0103000A0001"), withCrc("0203040000000A")},        // another station
  };
  // A reply followed by the start of the next one.
  exchanges.push_back({withCrc("0110012C000208 00000001 00000002"), withCrc("0110012C0002")});
  exchanges.back().reply.push_back(0x01);
  exchanges.back().reply.push_back(0x03);
  for (const auto& [request, reply] : exchanges) {
    TransactionState oneChunk;
    TransactionState byteWise;
    for (TransactionState* s : {&oneChunk, &byteWise}) {
      setRequest(*s, request);
    }
    const ReceiveReport whole = receiveBytes(oneChunk, reply);
    ReceiveReport merged;
    for (const std::uint8_t byte : reply) {
      const ReceiveReport r = receiveBytes(byteWise, std::span<const std::uint8_t>(&byte, 1));
      merged.signalCompletion = merged.signalCompletion || r.signalCompletion;
      merged.flushPort = merged.flushPort || r.flushPort;
      // Bytes after the reply are dropped as unrequested, one event each; the chunk's
      // last event is the reply's.
      if (r.outcome != ReplyOutcome::Incomplete && r.outcome != ReplyOutcome::Unrequested) {
        merged.outcome = r.outcome;
      }
    }
    const std::string frame = test::toHex(reply);
    EXPECT_EQ(whole.outcome, merged.outcome) << frame;
    EXPECT_EQ(whole.signalCompletion, merged.signalCompletion) << frame;
    EXPECT_EQ(whole.flushPort, merged.flushPort) << frame;
    EXPECT_EQ(lastReply(oneChunk), lastReply(byteWise)) << frame;
    EXPECT_EQ(decodeRegisterValues(lastReply(oneChunk)), decodeRegisterValues(lastReply(byteWise)))
        << frame;
    EXPECT_EQ(acknowledged(whole, oneChunk), acknowledged(merged, byteWise)) << frame;
    EXPECT_EQ(oneChunk.badReplies, byteWise.badReplies) << frame;
    EXPECT_EQ(oneChunk.collected, byteWise.collected) << frame;
  }
}

TEST_F(ReplyStepTest, IoStatusReadWithCountOneFillsTerminalBits) {
  requestRead(kKv300Registers.ioStatusRegister, 1);
  // d0 = 0A: inputs 9 and 11; d1 = 81: inputs 0 and 7; d2 = 02: output 9;
  // d3 = 41: outputs 0 and 6.
  EXPECT_EQ(feed(withCrc("010304 0A810241")).outcome, ReplyOutcome::Handled);
  const std::array<std::uint8_t, 12> inputs{1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1};
  const std::array<std::uint8_t, 11> outputs{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
  const TerminalBits bits = decodeTerminalBits(taken);
  EXPECT_EQ(bits.inputs, inputs);
  EXPECT_EQ(bits.outputs, outputs);
}

TEST_F(ReplyStepTest, IoStatusRegisterReadWithCountTwoDecodesValues) {
  requestRead(kKv300Registers.ioStatusRegister, 2);
  EXPECT_EQ(feed(withCrc("010308 00000005 00000006")).outcome, ReplyOutcome::Handled);
  EXPECT_EQ(takenValues(), (std::vector<float>{5.0F, 6.0F}));
}

TEST_F(ReplyStepTest, AlarmReadAlwaysDecodesValues) {
  // Even for an alarm read of a register numbered like the I/O status register.
  requestFrame("0150001A00000001");
  EXPECT_EQ(feed(withCrc("015004 0000000C")).outcome, ReplyOutcome::Handled);
  EXPECT_EQ(takenValues(), std::vector<float>{12.0F});
}

TEST_F(ReplyStepTest, CommandAndWriteEchoesAreAcknowledged) {
  for (const char* hex :
       {"0147000000000001", "010600643FC00000", "0146000000000002", "0149083500000002"}) {
    requestFrame(hex);  // acknowledged by its echo
    const ReceiveReport report = feed(withCrc(hex));
    EXPECT_EQ(report.outcome, ReplyOutcome::Handled) << hex;
    EXPECT_TRUE(acknowledged(report, state)) << hex;
    EXPECT_EQ(taken, withCrc(hex)) << hex;
  }
}

TEST_F(ReplyStepTest, BlockWriteAndExceptionRepliesAreHandled) {
  struct Case {
    const char* request;
    const char* reply;
    std::uint8_t exceptionCode;  // 0: not an exception
  };
  for (const Case& c : {Case{"0110012C000208000000010000000264", "0110012C0002", 0},
                        Case{"0103FFFF0001", "018302", 2}, Case{"0106FFFF00000001", "018603", 3},
                        Case{"0110FFFF000104000000FF", "019002", 2}}) {
    requestFrame(c.request);
    state.badReplies = 4;
    const ReceiveReport report = feed(withCrc(c.reply));
    EXPECT_EQ(report.outcome, ReplyOutcome::Handled) << c.reply;
    EXPECT_TRUE(report.signalCompletion) << c.reply;
    EXPECT_EQ(state.badReplies, 0) << c.reply;
    EXPECT_EQ(exceptionCodeOf(taken), c.exceptionCode) << c.reply;
    EXPECT_EQ(acknowledged(report, state), c.exceptionCode == 0) << c.reply;
  }
}

TEST_F(ReplyStepTest, BadCheckRunsTheErrorStepAndWakesTheWaiter) {
  requestRead(10, 1);
  std::vector<std::uint8_t> bytes = withBadCrc("010304 00000064");
  bytes.push_back(0x01);  // still in the port's input: flushed with it
  const ReceiveReport report = feed(bytes);
  EXPECT_EQ(report.outcome, ReplyOutcome::BadCheck);
  EXPECT_TRUE(report.signalCompletion);
  EXPECT_TRUE(report.flushPort);
  EXPECT_FALSE(report.errorLimitReached);
  EXPECT_EQ(state.badReplies, 1);
  EXPECT_TRUE(state.collected.empty());
  EXPECT_TRUE(taken.empty()) << "the waiter gets no reply to decode";
}

// Each bad reply ends its transaction; the bus sends the next request before the next
// reply comes, and the count runs on across requests.
TEST_F(ReplyStepTest, SeventhBadReplyInARowReachesTheLimit) {
  const auto bad = withBadCrc("010304 00000064");
  for (int i = 1; i <= 6; ++i) {
    requestRead(10, 1);
    EXPECT_FALSE(feed(bad).errorLimitReached) << i;
  }
  EXPECT_EQ(state.badReplies, 6);
  requestRead(10, 1);
  const ReceiveReport seventh = feed(bad);
  EXPECT_TRUE(seventh.errorLimitReached);
  EXPECT_EQ(state.badReplies, 0);
}

TEST_F(ReplyStepTest, GoodReplyAfterSixBadOnesStartsTheCountAgain) {
  const auto bad = withBadCrc("010304 00000064");
  for (int i = 0; i < 6; ++i) {
    requestRead(10, 1);
    feed(bad);
  }
  requestRead(10, 1);
  feed(withCrc("010304 00000064"));
  EXPECT_EQ(state.badReplies, 0);
  for (int i = 0; i < 6; ++i) {
    requestRead(10, 1);
    EXPECT_FALSE(feed(bad).errorLimitReached);
  }
}

TEST_F(ReplyStepTest, UnknownFunctionIsDiscardedWithoutWakingTheWaiter) {
  EXPECT_EQ(feed(test::fromHex("0107")).outcome, ReplyOutcome::Incomplete);
  const ReceiveReport report = feed(test::fromHex("00 11 22"));
  EXPECT_EQ(report.outcome, ReplyOutcome::UnknownFunctionDiscarded);
  EXPECT_FALSE(report.signalCompletion);
  EXPECT_TRUE(report.flushPort);
  EXPECT_EQ(state.badReplies, 1);
  EXPECT_TRUE(state.collected.empty());
}

TEST_F(ReplyStepTest, ReplyThatCannotFitTheBufferIsDiscarded) {
  requestRead(10, 1);
  const ReceiveReport report = feed(test::fromHex("0103C4"));  // 196 data bytes: 201 in all
  EXPECT_EQ(report.outcome, ReplyOutcome::Overflow);
  EXPECT_FALSE(report.signalCompletion);
  EXPECT_EQ(state.badReplies, 1);
  EXPECT_TRUE(state.collected.empty());
}

TEST_F(ReplyStepTest, LargestReplyFitsTheBuffer) {
  requestRead(0, 48);
  std::string hex = "0103C0";
  for (int i = 0; i < 48; ++i) {
    hex += "00000030";
  }
  const ReceiveReport report = feed(withCrc(hex));
  EXPECT_EQ(report.outcome, ReplyOutcome::Handled);
  EXPECT_EQ(state.replyLength, 197U);
  const std::vector<float> values = takenValues();
  ASSERT_EQ(values.size(), 48U);
  EXPECT_EQ(values[47], 48.0F);
}

TEST_F(ReplyStepTest, ReadReplyOfTheWrongSizeIsNotDecoded) {
  requestRead(10, 2);
  EXPECT_EQ(feed(withCrc("010306 00000064 0000")).outcome, ReplyOutcome::NotForThisRequest);
  EXPECT_TRUE(taken.empty()) << "the waiter gets no reply to decode";
}

TEST_F(ReplyStepTest, PartialGroupOfAnAlarmReplyIsNotDecoded) {
  requestFrame("0150083600000003");
  EXPECT_EQ(feed(withCrc("015006 0000000C 0000")).outcome, ReplyOutcome::Handled);
  EXPECT_EQ(takenValues(), std::vector<float>{12.0F}) << "only the whole group is a value";
}

// The reply to the outstanding request wins: a stray frame after it in the same chunk,
// or bytes after it in a later one, are dropped and count against nothing.
TEST_F(ReplyStepTest, WhatFollowsTheAwaitedReplyIsDropped) {
  requestRead(10, 1);
  std::vector<std::uint8_t> bytes = withCrc("010304 0000000A");
  const auto stray = withCrc("0206000A00000001");
  bytes.insert(bytes.end(), stray.begin(), stray.end());
  const ReceiveReport report = feed(bytes);
  EXPECT_EQ(report.outcome, ReplyOutcome::Handled);
  EXPECT_TRUE(report.signalCompletion);
  EXPECT_EQ(takenValues(), std::vector<float>{10.0F});
  EXPECT_TRUE(state.collected.empty());
  EXPECT_EQ(state.badReplies, 0);

  const ReceiveReport late = feed(withBadCrc("01030400000064"));
  EXPECT_EQ(late.outcome, ReplyOutcome::Unrequested);
  EXPECT_FALSE(late.signalCompletion);
  EXPECT_FALSE(late.flushPort);
  EXPECT_EQ(state.badReplies, 0);
  EXPECT_TRUE(state.collected.empty());
}

TEST_F(ReplyStepTest, AfterATimeoutNothingIsTakenUntilTheNextRequest) {
  requestRead(10, 1);
  noteResponseTimeout(state);
  EXPECT_EQ(feed(withCrc("010304 0000000A")).outcome, ReplyOutcome::Unrequested);
  EXPECT_TRUE(taken.empty()) << "a late reply is never handed to anyone";
  requestRead(10, 1);
  // Out of step after the timeout: the answer is taken once the line goes quiet.
  EXPECT_EQ(feed(withCrc("010304 0000000B")).outcome, ReplyOutcome::ReplyHeld);
  EXPECT_TRUE(taken.empty());
  EXPECT_EQ(quiet().outcome, ReplyOutcome::Handled);
  EXPECT_EQ(takenValues(), std::vector<float>{11.0F});
}

// A port holds bytes back until bytesAwaited() of them have arrived. That must never
// delay anything the step would do: at every point of a reply, fewer bytes than awaited
// leave the step collecting (no wake, no error step), and chunks of the awaited size end
// the same way as byte-by-byte delivery, in a couple of chunks rather than one per byte.
TEST_F(ReplyStepTest, HoldingBackTheAwaitedBytesNeverDelaysAnOutcome) {
  struct Case {
    const char* what;
    const char* request;  // without its check
    std::vector<std::uint8_t> reply;
    std::size_t mostChunks;
  };
  const std::vector<Case> cases{
      {"status block read", "010300 0A0012", withCrc("010348" + std::string(144, '1')), 2},
      {"single write echo", "010600 CA4148 0000", withCrc("010600 CA4148 0000"), 2},
      {"exception", "010327 0F0001", withCrc("018302"), 2},
      {"bad check", "010300 0A0001", withBadCrc("010304 0000000A"), 2},
      {"another station", "010300 0A0001", withCrc("020304 0000000A"), 2},
      {"unknown function", "010300 0A0001", withCrc("014404 0000000A"), 1},
      {"block write echo", "011000 C8000204 00000001", withCrc("011000 C80002"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    requestFrame(c.request);
    TransactionState byteByByte = state;
    ReceiveReport lastOfBytes;
    for (const std::uint8_t byte : c.reply) {
      const ReceiveReport report = receiveBytes(byteByByte, std::span(&byte, 1));
      if (report.outcome != ReplyOutcome::Incomplete) {
        lastOfBytes = report;
      }
      if (!byteByByte.requestOutstanding || byteByByte.discardingUntilQuiet) {
        break;  // answered, or dropping the rest
      }
    }

    std::size_t offset = 0;
    std::size_t chunks = 0;
    ReceiveReport lastOfChunks;
    while (offset < c.reply.size() && state.requestOutstanding && !state.discardingUntilQuiet) {
      const std::size_t awaited = bytesAwaited(state);
      ASSERT_GE(awaited, 1U);
      const std::size_t rest = c.reply.size() - offset;
      for (std::size_t fewer = 1; fewer < std::min(awaited, rest + 1); ++fewer) {
        TransactionState probe = state;
        const ReceiveReport report = receiveBytes(probe, std::span(c.reply).subspan(offset, fewer));
        EXPECT_EQ(report.outcome, ReplyOutcome::Incomplete) << fewer << " of " << awaited;
        EXPECT_FALSE(report.signalCompletion || report.flushPort);
      }
      const std::size_t chunk = std::min(awaited, rest);
      const ReceiveReport report = receiveBytes(state, std::span(c.reply).subspan(offset, chunk));
      if (report.outcome != ReplyOutcome::Incomplete) {
        lastOfChunks = report;
      }
      offset += chunk;
      ++chunks;
    }
    EXPECT_EQ(lastOfChunks.outcome, lastOfBytes.outcome);
    EXPECT_EQ(lastOfChunks.signalCompletion, lastOfBytes.signalCompletion);
    EXPECT_EQ(state.replyLength, byteByByte.replyLength);
    EXPECT_LE(chunks, c.mostChunks);
  }
}

// The length a request's answer has when the drive answers as asked: what the port may
// sleep through at once. It must be the length of that answer exactly (a read's values
// at 4 bytes a register, a write's echo), and 0 where only the reply can tell.
TEST(AnswerLength, IsTheLengthOfTheAnswerAsAsked) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> request;
    std::size_t length;
  } cases[] = {
      {"status block read", buildReadRequest(1, 10, 18),
       withCrc("010348" + std::string(144, '1')).size()},
      {"one register", buildReadRequest(7, 900, 1), withCrc("070304 0000000A").size()},
      {"single write", withCrc("010600 CA4148 0000"), withCrc("010600 CA4148 0000").size()},
      {"block write", withCrc("011000 C8000204 00000001"), withCrc("011000 C80002").size()},
      {"alarm read", withCrc("015000 000001"), 0},
      {"station query", {0xFF}, 0},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answerLength(c.request), c.length) << c.what;
  }
}

// Where a byte or the silence after it matters on its own, nothing is held back.
TEST_F(ReplyStepTest, EveryByteWakesWhereOneAloneMatters) {
  state.requestOutstanding = false;  // as the bus starts
  EXPECT_EQ(bytesAwaited(state), 1U) << "nothing asked";
  requestRead(10, 1);
  EXPECT_EQ(bytesAwaited(state), 3U) << "in step: the bytes that tell the reply's length";
  state.stationQueryPending = true;
  EXPECT_EQ(bytesAwaited(state), 1U) << "the station query's one-byte answer";
  state.stationQueryPending = false;
  feed(withBadCrc("010304 0000000A"));
  EXPECT_EQ(bytesAwaited(state), 1U) << "dropping until the line is quiet";
  requestRead(10, 1);
  noteResponseTimeout(state);
  requestRead(10, 1);
  EXPECT_EQ(bytesAwaited(state), 1U) << "out of step after a timeout";
  feed(withCrc("010304 0000000B"));
  EXPECT_TRUE(state.holdingReply);
  EXPECT_EQ(bytesAwaited(state), 1U) << "a held reply waits for the quiet line";
}

TEST_F(ReplyStepTest, StationByteIsTakenOnlyWhileTheQueryIsPending) {
  state.stationAnswer = 1;
  const ReceiveReport waiting = feed({0x07});
  EXPECT_EQ(waiting.outcome, ReplyOutcome::Incomplete);
  EXPECT_FALSE(waiting.signalCompletion);
  EXPECT_EQ(state.collected.size(), 1U);
  EXPECT_EQ(state.stationAnswer, 1);

  state.collected.clear();
  state.stationQueryPending = true;
  const ReceiveReport answered = feed({0x07});
  EXPECT_EQ(answered.outcome, ReplyOutcome::StationByteTaken);
  EXPECT_TRUE(answered.signalCompletion);
  EXPECT_EQ(state.stationAnswer, 7);
  EXPECT_FALSE(state.stationQueryPending);
  EXPECT_TRUE(state.collected.empty());
}

// A late reply to an earlier request, or a reply from another station, is not the
// answer the bus step waits for.
TEST_F(ReplyStepTest, ReplyToAnotherRequestIsRefused) {
  requestRead(10, 1);
  struct Case {
    const char* reply;
    const char* why;
  };
  for (const Case& c :
       {Case{"0206000A00000001", "another function"}, Case{"0203040000000A", "another station"},
        Case{"0110000A0001", "a block write reply"},
        Case{"010308 0000000A 0000000B", "a read of another count"}}) {
    state.badReplies = 0;
    const ReceiveReport report = feed(withCrc(c.reply));
    EXPECT_EQ(report.outcome, ReplyOutcome::NotForThisRequest) << c.why;
    EXPECT_FALSE(report.signalCompletion) << c.why;
    EXPECT_FALSE(report.flushPort) << c.why;
    EXPECT_EQ(state.badReplies, 1) << c.why;
    EXPECT_TRUE(taken.empty()) << c.why;
  }
  requestFrame("0106012C00000001");
  EXPECT_EQ(feed(withCrc("0106012D00000001")).outcome, ReplyOutcome::NotForThisRequest)
      << "the echo of a write to another register";
  requestRead(10, 1);
  // The right reply is still taken, also when it follows the stray one in one chunk.
  std::vector<std::uint8_t> chunk = withCrc("0206000A00000001");
  const auto awaited = withCrc("010304 0000000A");
  chunk.insert(chunk.end(), awaited.begin(), awaited.end());
  EXPECT_EQ(feed(chunk).outcome, ReplyOutcome::Handled);
  EXPECT_EQ(takenValues(), std::vector<float>{10.0F});
  EXPECT_EQ(state.badReplies, 0);
}

// Frame boundaries by the line's silence. Each case is a script of what the bus does
// (send a request, time out, hear the line go quiet) and what arrives, with the outcome
// the receive step must report for every arrival, the reply taken in the end and the
// bad-reply count.
struct LineStep {
  enum class Kind : std::uint8_t { Request, Timeout, Bytes, Quiet } kind;
  std::vector<std::uint8_t> bytes;                   // Request: the frame; Bytes: the chunk
  ReplyOutcome expected = ReplyOutcome::Incomplete;  // Bytes and Quiet
};

struct FramingCase {
  const char* name;
  std::vector<LineStep> steps;
  std::vector<float> taken;  // values of the reply handed to the waiter, empty: none
  std::int32_t badReplies;
};

std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST_F(ReplyStepTest, FrameBoundariesFollowTheSilentInterval) {
  using K = LineStep::Kind;
  using O = ReplyOutcome;
  const auto read1 = buildReadRequest(kStation, 10, 1);
  const auto read2 = buildReadRequest(kStation, 20, 2);
  const auto value7 = withCrc("010304 00000007");
  const auto value8 = withCrc("010304 00000008");
  const auto twoValues = withCrc("010308 00000001 00000002");
  const auto garbage = test::fromHex("01 77 33");
  const auto tail = test::fromHex("0304 0000");  // the middle of a frame
  const std::vector<FramingCase> cases{
      {"the tail of a broken frame is dropped until the line is quiet, uncounted",
       {{K::Request, read1},
        {K::Bytes, garbage, O::UnknownFunctionDiscarded},
        {K::Bytes, joined({test::fromHex("01 03 04"), value7}), O::DiscardedUntilQuiet},
        {K::Quiet, {}, O::Incomplete},
        {K::Request, read1},
        {K::Bytes, value8, O::Handled}},
       {8.0F},
       0},
      {"a bad check drops what follows it in the same burst",
       {{K::Request, read1},
        {K::Bytes, withBadCrc("010304 00000007"), O::BadCheck},
        {K::Bytes, tail, O::Unrequested},  // the bad reply ended the transaction
        {K::Quiet, {}, O::Incomplete},
        {K::Request, read1},
        {K::Bytes, value8, O::Handled}},
       {8.0F},
       0},
      {"bytes while nothing is asked are dropped and the next request starts clean",
       {{K::Request, read1},
        {K::Bytes, value7, O::Handled},
        {K::Bytes, tail, O::Unrequested},
        {K::Quiet, {}, O::Incomplete},
        {K::Request, read1},
        {K::Bytes, value8, O::Handled}},
       {8.0F},
       0},
      {"after a timeout the last matching frame of the burst is the answer",
       {{K::Request, read1},
        {K::Timeout, {}},
        {K::Request, read2},
        {K::Timeout, {}},
        {K::Request, read1},
        // The late replies to the first two requests arrive ahead of the third's.
        {K::Bytes, value7, O::ReplyHeld},
        {K::Bytes, twoValues, O::NotForThisRequest},
        {K::Bytes, value8, O::ReplyHeld},
        {K::Quiet, {}, O::Handled}},
       {8.0F},
       0},
      {"a burst that ends in a broken frame gives no answer",
       {{K::Request, read1},
        {K::Timeout, {}},
        {K::Request, read1},
        {K::Bytes, value7, O::ReplyHeld},
        {K::Bytes, withBadCrc("010304 00000008"), O::BadCheck},
        {K::Quiet, {}, O::Incomplete}},
       {},
       1},
      {"in step a good reply is taken at once and a frame after it is dropped",
       {{K::Request, read1},
        {K::Bytes, joined({value7, withCrc("010304 00000009")}), O::Handled},
        {K::Bytes, value8, O::Unrequested}},
       {7.0F},
       0},
  };
  for (const FramingCase& c : cases) {
    state = TransactionState{};
    taken.clear();
    std::size_t index = 0;
    for (const LineStep& step : c.steps) {
      ++index;
      switch (step.kind) {
        case K::Request:
          setRequest(state, step.bytes);
          break;
        case K::Timeout:
          noteResponseTimeout(state);
          break;
        case K::Bytes:
          EXPECT_EQ(feed(step.bytes).outcome, step.expected) << c.name << ", step " << index;
          break;
        case K::Quiet:
          EXPECT_EQ(quiet().outcome, step.expected) << c.name << ", step " << index;
          break;
      }
    }
    if (c.taken.empty()) {
      EXPECT_TRUE(taken.empty()) << c.name;
    } else {
      EXPECT_EQ(takenValues(), c.taken) << c.name;
    }
    EXPECT_EQ(state.badReplies, c.badReplies) << c.name;
  }
}

// The silent interval: 3.5 characters of 11 bits, a fixed 1.75 ms above 19200 baud,
// never below the USB adapters' floor.
TEST(SilentInterval, FollowsTheBaudRateAboveTheAdaptersFloor) {
  using std::chrono::microseconds;
  const struct {
    int baud;
    microseconds characters;
    microseconds interval;
  } cases[]{{1200, microseconds(32084), microseconds(32084)},
            {2400, microseconds(16042), microseconds(20000)},
            {9600, microseconds(4011), microseconds(20000)},
            {19200, microseconds(2006), microseconds(20000)},
            {38400, microseconds(1750), microseconds(20000)},
            {115200, microseconds(1750), microseconds(20000)}};
  for (const auto& c : cases) {
    EXPECT_EQ(threeAndAHalfCharacters(c.baud), c.characters) << c.baud;
    EXPECT_EQ(silentInterval(c.baud), c.interval) << c.baud;
  }
}

TEST(ResponseWait, ThirdTimeoutInARowLosesTheLink) {
  TransactionState state;
  EXPECT_FALSE(noteResponseTimeout(state));
  EXPECT_FALSE(noteResponseTimeout(state));
  EXPECT_FALSE(state.linkLost);
  EXPECT_TRUE(noteResponseTimeout(state));
  EXPECT_TRUE(state.linkLost);
  EXPECT_EQ(state.timeouts, 3);
  EXPECT_TRUE(noteResponseTimeout(state));  // stays lost until reported
  noteResponseArrived(state);
  EXPECT_EQ(state.timeouts, 0);
  EXPECT_FALSE(state.linkLost);
}

TEST(ResponseWait, AnArrivalBetweenTimeoutsStartsTheCountAgain) {
  TransactionState state;
  noteResponseTimeout(state);
  noteResponseTimeout(state);
  noteResponseArrived(state);
  EXPECT_FALSE(noteResponseTimeout(state));
  EXPECT_FALSE(noteResponseTimeout(state));
  EXPECT_FALSE(state.linkLost);
}

}  // namespace
}  // namespace tarvo::link
