// The bus's line discipline against a scripted port: no reply counts as data until the
// line has proved it is in step with a read no other request can be answered by.
#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <vector>

#include "link/bus_error.h"
#include "link/crc16.h"
#include "link/request_frames.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/run_and_wait.h"
#include "scripted_port.h"
#include "sealed_frame.h"

namespace tarvo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr LineSyncRead kSync{.firstRegister = 10, .count = 5};

using test::sealed;

// A reply of station 1 to a read of `values.size()` registers holding `values`.
Bytes readReply(const std::vector<std::uint8_t>& values) {
  Bytes body{0x01, kReadRegisters, static_cast<std::uint8_t>(4 * values.size())};
  for (const std::uint8_t value : values) {
    body.insert(body.end(), {0x00, 0x00, 0x00, value});
  }
  return sealed(body);
}

Bytes syncReply() {
  return readReply(std::vector<std::uint8_t>(kSync.count, 0));
}

test::ScriptedPort::Responder answer(Bytes bytes) {
  return [bytes](std::span<const std::uint8_t>) { return bytes; };
}

class LineSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(port.open(PortSettings{}));
    bus.setStation(1);
    bus.setResponseWait(100ms);
    bus.setLineSync(kSync);
  }
  [[nodiscard]] Bytes syncRequest() const {
    return buildReadRequest(1, kSync.firstRegister, kSync.count);
  }

  test::ScriptedPort port;
  RtuBus bus{port};
};

// A session starts on a line where an earlier program's read may still be answered: the
// first request is the sync read, and the stale reply that comes before its answer is
// never taken for this session's read of the same length.
TEST_F(LineSyncTest, AStaleReplyBeforeTheSyncIsNeverTakenAsData) {
  port.deliverLater(readReply({99}), 10ms);
  port.answerNext(answer(syncReply()), 60ms);
  port.answerNext(answer(readReply({20})));
  const auto value = runAndWait(bus.readRegisters(208, 1));
  ASSERT_TRUE(value.ok()) << describeBusError(value.error());
  EXPECT_EQ(*value, std::vector<float>{20.0F});
  ASSERT_EQ(port.sent.size(), 2U);
  EXPECT_EQ(port.sent[0], syncRequest());
  EXPECT_EQ(port.sent[1], buildReadRequest(1, 208, 1));
  EXPECT_TRUE(bus.inStep());
}

// After a timeout the line proves itself again; while it is in step no sync goes out.
TEST_F(LineSyncTest, ATimeoutPutsTheLineOutOfStepUntilTheSyncIsAnswered) {
  port.answerNext(answer(syncReply()));
  port.answerNext(answer(readReply({7})));
  ASSERT_TRUE(runAndWait(bus.readRegisters(207, 1)).ok());
  port.answerNext(answer(readReply({8})));
  ASSERT_TRUE(runAndWait(bus.readRegisters(208, 1)).ok());
  EXPECT_EQ(port.sent.size(), 3U) << "no sync while in step";

  // Unanswered within its wait; its reply (150) comes late, ahead of the sync's answer.
  port.answerNext(answer(readReply({150})), 130ms);
  EXPECT_EQ(runAndWait(bus.readRegisters(207, 1)).error().kind, BusErrorKind::Timeout);
  EXPECT_FALSE(bus.inStep());
  port.answerNext(answer(syncReply()), 40ms);
  port.answerNext(answer(readReply({20})));
  const auto next = runAndWait(bus.readRegisters(208, 1));
  ASSERT_TRUE(next.ok()) << describeBusError(next.error());
  EXPECT_EQ(*next, std::vector<float>{20.0F}) << "the late reply passed for this one";
  ASSERT_EQ(port.sent.size(), 6U);
  EXPECT_EQ(port.sent[4], syncRequest());
}

// A sync never answered in its own shape (silence, or only replies of another read)
// fails the request after a few attempts, and nothing of the data read is sent.
TEST_F(LineSyncTest, ALineThatNeverProvesItselfFailsTheRequest) {
  for (int i = 0; i < kLineSyncAttempts; ++i) {
    port.answerNext(answer(readReply({1})));  // another read's reply, never the sync's
  }
  const auto value = runAndWait(bus.readRegisters(208, 1));
  ASSERT_FALSE(value.ok());
  EXPECT_EQ(port.sent.size(), static_cast<std::size_t>(kLineSyncAttempts));
  for (const Bytes& sent : port.sent) {
    EXPECT_EQ(sent, syncRequest());
  }
  EXPECT_FALSE(bus.inStep());
}

// A read of the sync's count goes out as two reads, so that the sync's reply stays the
// only one of its length; the values come back as one read's would.
TEST_F(LineSyncTest, AReadOfTheSyncsCountIsSplit) {
  port.answerNext(answer(syncReply()));
  port.answerNext(answer(readReply({1, 2, 3, 4})));
  port.answerNext(answer(readReply({5})));
  const auto values = runAndWait(bus.readRegisters(300, kSync.count));
  ASSERT_TRUE(values.ok()) << describeBusError(values.error());
  EXPECT_EQ(*values, (std::vector<float>{1, 2, 3, 4, 5}));
  ASSERT_EQ(port.sent.size(), 3U);
  EXPECT_EQ(port.sent[1], buildReadRequest(1, 300, kSync.count - 1));
  EXPECT_EQ(port.sent[2], buildReadRequest(1, 300 + kSync.count - 1, 1));
}

// clearLink starts a new connection: the line proves itself again.
TEST_F(LineSyncTest, ClearingTheLinkAsksForTheSyncAgain) {
  port.answerNext(answer(syncReply()));
  port.answerNext(answer(readReply({7})));
  ASSERT_TRUE(runAndWait(bus.readRegisters(207, 1)).ok());
  bus.clearLink();
  EXPECT_FALSE(bus.inStep());
  port.answerNext(answer(syncReply()));
  port.answerNext(answer(readReply({7})));
  ASSERT_TRUE(runAndWait(bus.readRegisters(207, 1)).ok());
  ASSERT_EQ(port.sent.size(), 4U);
  EXPECT_EQ(port.sent[2], syncRequest());
}

}  // namespace
}  // namespace tarvo::link
