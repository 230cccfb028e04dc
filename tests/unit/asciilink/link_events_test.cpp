/*
 * Tests how receiveCharacters turns received bytes into a CharacterReceiveReport: the event that
 * ended a wait, how many acknowledges to send, and the refusal warnings. It also tests
 * echoesAnotherRequest and noteReadTimeout. All three work on one CharacterLinkState, which
 * persists between calls. That state holds what is awaited, the outstanding address, the stored
 * reply text and counters for refusals, failed writes, missed reads and dropped data replies.
 * Tests set awaited (and sometimes outstanding) on the state by hand before feeding bytes, because
 * receiving alone never starts a wait.
 */
#include "asciilink/link_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "character_frames.h"

namespace tarvo::asciilink {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A frame as the drive sends it: start byte, body, end byte, check byte.
Bytes frameOf(const std::string& body) {
  return test::characterFrame(body);
}

Bytes shortReply(std::uint8_t code) {
  return test::shortReplyFrame(code);
}

Bytes valueReply(const std::string& value) {
  // A value reply echoes "PRM01" and then carries the value, so a ten-character value gives a
  // 15-character body.
  return frameOf("PRM01" + value);
}

// Each case starts from a fresh state with only awaited set. Short acknowledge and refusal replies
// get no acknowledge back, while write answers and data replies get one even when they end no
// wait.
TEST(LinkEvents, EachReplyEndsOnlyItsOwnWait) {
  const struct {
    const char* why;
    Awaited awaited;
    Bytes received;
    LinkEvent event;
    int acknowledges;
  } cases[]{
      {"link check answered", Awaited::Acknowledge, shortReply(kAcknowledgeCode),
       LinkEvent::Acknowledged, 0},
      {"write taken", Awaited::Write, shortReply(kWriteAcceptedCode), LinkEvent::WriteAccepted, 1},
      {"write refused", Awaited::Write, shortReply(kWriteRefusedCode), LinkEvent::WriteRefused, 1},
      {"read answered", Awaited::Read, valueReply("      12.3"), LinkEvent::ReadAnswered, 1},
      {"refusal ends no wait", Awaited::Read, shortReply(kRefusalCode), LinkEvent::None, 0},
      {"write answer while a read waits", Awaited::Read, shortReply(kWriteAcceptedCode),
       LinkEvent::None, 1},
      {"acknowledge while a write waits", Awaited::Write, shortReply(kAcknowledgeCode),
       LinkEvent::None, 0},
      {"data reply while nothing waits", Awaited::Nothing, valueReply("      12.3"),
       LinkEvent::None, 1},
  };
  for (const auto& c : cases) {
    CharacterLinkState state;
    state.awaited = c.awaited;
    const CharacterReceiveReport report = receiveCharacters(state, c.received);
    EXPECT_EQ(report.event, c.event) << c.why;
    EXPECT_EQ(report.acknowledgesToSend, c.acknowledges) << c.why;
    // awaited returns to Nothing exactly when an event fired, or when it was Nothing to begin
    // with. A reply that ends no wait leaves the wait standing.
    EXPECT_EQ(state.awaited == Awaited::Nothing,
              c.event != LinkEvent::None || c.awaited == Awaited::Nothing)
        << c.why;
  }
}

TEST(LinkEvents, AReadTakesTheTenCharacterValueFieldAndALateReplyIsDropped) {
  CharacterLinkState state;
  state.awaited = Awaited::Read;
  // Delivered byte by byte: the same result as one chunk.
  for (const std::uint8_t byte : valueReply("      12.3")) {
    // One byte per call: the state keeps the partial frame between calls, so the frame completes
    // on its last byte.
    receiveCharacters(state, std::span(&byte, 1));
  }
  EXPECT_EQ(state.replyText, "      12.3");
  // The read has its answer: a second (late) reply is acknowledged but never stored.
  const CharacterReceiveReport late = receiveCharacters(state, valueReply("      99.9"));
  EXPECT_EQ(late.event, LinkEvent::None);
  EXPECT_EQ(late.acknowledgesToSend, 1);
  EXPECT_EQ(state.replyText, "      12.3");
  // The late reply still counts as received, in dataRepliesDropped, rather than replacing the
  // stored answer.
  EXPECT_EQ(state.dataRepliesDropped, 1);
}

// A drive that echoes its request before the value (as the simulator does) lets a reply
// that came too late for an earlier request be told apart from the one awaited.
TEST(LinkEvents, AReplyEchoingAnotherRequestDoesNotAnswerTheRead) {
  CharacterLinkState state;
  // The awaited read is "PRW06". Each late body below echoes something else: "PRW05", an "MA1"
  // reply, or a full-length "MI" status reply.
  state.outstanding = AsciiAddress{'P', 'R', 'W', '0', '6'};
  state.awaited = Awaited::Read;
  for (const std::string& late : {std::string("PRW05         0"), std::string("MA132"),
                                  std::string("MI") + std::string(21, '0')}) {
    const CharacterReceiveReport report = receiveCharacters(state, frameOf(late));
    EXPECT_EQ(report.event, LinkEvent::None) << late;
    EXPECT_EQ(report.acknowledgesToSend, 1) << late << ": acknowledged all the same";
  }
  EXPECT_EQ(state.awaited, Awaited::Read);
  // All three late replies were counted as dropped, and the read still waits for its own answer.
  EXPECT_EQ(state.dataRepliesDropped, 3);
  const CharacterReceiveReport own = receiveCharacters(state, frameOf("PRW06      3000"));
  EXPECT_EQ(own.event, LinkEvent::ReadAnswered);
  EXPECT_EQ(state.replyText, "      3000");
}

TEST(LinkEvents, EchoesAreJudgedOnlyWhereTheReplyHasOne) {
  const AsciiAddress status{'P', 'R', 'W', '1', '2'};
  const AsciiAddress present{'M', 'A', '1', '0', '0'};
  const AsciiAddress parameter{'P', 'R', 'C', '0', '7'};
  // A reply is judged only when it echoes something. A bare value field and "PR" name no request
  // and give false. An "MI" reply belongs to the status address 'P','R','W','1','2', and an "MA1"
  // reply to 'M','A','1','0','0'. An "MA3" reply does not belong to that address.
  EXPECT_FALSE(echoesAnotherRequest("      12.3", parameter)) << "a bare value field";
  EXPECT_FALSE(echoesAnotherRequest("PRC07      12.3", parameter));
  EXPECT_TRUE(echoesAnotherRequest("PRC08      12.3", parameter));
  EXPECT_FALSE(echoesAnotherRequest("MI000000000000000000000", status));
  EXPECT_TRUE(echoesAnotherRequest("MI000000000000000000000", parameter));
  EXPECT_FALSE(echoesAnotherRequest("MA132", present));
  EXPECT_TRUE(echoesAnotherRequest("MA305033232323232323232", present));
  EXPECT_FALSE(echoesAnotherRequest("PR", parameter)) << "too short to name a request";
}

TEST(LinkEvents, ABadCheckIsNotAcknowledgedAndCountsAsARefusal) {
  CharacterLinkState state;
  state.awaited = Awaited::Read;
  Bytes spoilt = valueReply("      12.3");
  // Flipping the lowest bit of the check byte is enough to spoil the frame.
  spoilt.back() ^= 0x01U;
  const CharacterReceiveReport report = receiveCharacters(state, spoilt);
  EXPECT_EQ(report.event, LinkEvent::None);
  EXPECT_EQ(report.acknowledgesToSend, 0);
  EXPECT_TRUE(report.refusedDuringWait);
  EXPECT_EQ(state.refusals, 1);
  // A spoilt frame gets no acknowledge and counts as a refusal, yet the wait stays open.
  EXPECT_EQ(state.awaited, Awaited::Read) << "the read goes on waiting (and times out)";
}

// The too-many messages come once per run: the eleventh refusal in a row, not the
// twelfth; a good short reply starts the run again.
TEST(LinkEvents, TooManyRefusalsOrRefusedWritesAreToldOncePerRun) {
  CharacterLinkState state;
  int told = 0;
  // Refusals 1 to 10 raise nothing, the 11th raises tooManyRefusals once, and 12 to 15 raise
  // nothing more.
  for (int i = 1; i <= 15; ++i) {
    told += receiveCharacters(state, shortReply(kRefusalCode)).tooManyRefusals ? 1 : 0;
    if (i == 10) {
      EXPECT_EQ(told, 0);
    }
  }
  EXPECT_EQ(told, 1);
  // A good short reply sets refusals back to 0, so 11 more refusals raise the warning a second
  // time.
  receiveCharacters(state, shortReply(kAcknowledgeCode));
  EXPECT_EQ(state.refusals, 0);
  for (int i = 1; i <= 11; ++i) {
    told += receiveCharacters(state, shortReply(kRefusalCode)).tooManyRefusals ? 1 : 0;
  }
  EXPECT_EQ(told, 2) << "a new run is told again";

  int writeFailsTold = 0;
  for (int i = 1; i <= 13; ++i) {
    // awaited is set again on every pass because a write answer clears it to Nothing. Without
    // that, later refused writes would not count as write fails.
    state.awaited = Awaited::Write;
    writeFailsTold +=
        receiveCharacters(state, shortReply(kWriteRefusedCode)).tooManyWriteFails ? 1 : 0;
  }
  EXPECT_EQ(writeFailsTold, 1);
  EXPECT_TRUE(state.writeFailFlag);
  state.awaited = Awaited::Write;
  // An accepted write sets the write-fail count back to 0.
  receiveCharacters(state, shortReply(kWriteAcceptedCode));
  EXPECT_EQ(state.writeFails, 0);
}

TEST(LinkEvents, TheFourthUnansweredReadInARowLosesTheLink) {
  CharacterLinkState state;
  // Three timeouts in a row do not lose the link.
  for (int i = 1; i <= 3; ++i) {
    state.awaited = Awaited::Read;
    EXPECT_FALSE(noteReadTimeout(state)) << i;
  }
  state.awaited = Awaited::Read;
  // An answered read sets readMisses back to 0.
  receiveCharacters(state, valueReply("       1.0"));
  EXPECT_EQ(state.readMisses, 0) << "an answer starts the count again";
  // These calls come without awaited being set to Read again, and the fourth one still reports the
  // link lost.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(noteReadTimeout(state)) << i;
  }
  EXPECT_TRUE(noteReadTimeout(state));
  EXPECT_TRUE(state.linkLost);
}

}  // namespace
}  // namespace tarvo::asciilink
