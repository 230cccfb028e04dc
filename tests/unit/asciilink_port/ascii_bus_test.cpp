// The character-link bus against a scripted port: each kind of request, its wait and
// what the bus sends back, with the link's waits scaled to a tenth.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <string>
#include <vector>

#include "character_frames.h"
#include "qt_test_support.h"
#include "runtime/asciilink/ascii_bus.h"
#include "runtime/link/run_and_wait.h"
#include "scripted_port.h"

namespace tarvo::asciilink {
namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

constexpr double kScale = 0.1;  // acknowledge 10 ms, read 50 ms, write 200 ms

Bytes frameOf(const std::string& body) {
  return test::characterFrame(body);
}

Bytes shortReply(std::uint8_t code) {
  return test::shortReplyFrame(code);
}

test::ScriptedPort::Responder answer(Bytes bytes) {
  return [bytes](std::span<const std::uint8_t>) { return bytes; };
}

class AsciiBusTest : public ::testing::Test {
 protected:
  AsciiBusTest() {
    EXPECT_TRUE(port.open(link::PortSettings{}));
    bus.setWaitScale(kScale);
  }

  // How many acknowledge frames the bus sent.
  [[nodiscard]] std::size_t acknowledgesSent() const {
    std::size_t count = 0;
    for (const auto& frame : port.sent) {
      count += Bytes(frame.begin(), frame.end()) ==
                       Bytes(kAcknowledgeFrame.begin(), kAcknowledgeFrame.end())
                   ? 1
                   : 0;
    }
    return count;
  }

  test::ScriptedPort port;
  AsciiBus bus{port};
  const AsciiAddress address = parameterAddress('R', 'M', 1);
};

TEST_F(AsciiBusTest, TheLinkCheckIsAcknowledgedOrTimesOut) {
  port.answerNext(answer(shortReply(kAcknowledgeCode)), milliseconds(2));
  EXPECT_TRUE(link::runAndWait(bus.checkLink()).ok());
  EXPECT_EQ(Bytes(port.sent.at(0).begin(), port.sent.at(0).end()),
            Bytes(kLinkCheckFrame.begin(), kLinkCheckFrame.end()));
  const auto silent = link::runAndWait(bus.checkLink());
  ASSERT_FALSE(silent.ok());
  EXPECT_EQ(silent.error().kind, link::BusErrorKind::Timeout);
  EXPECT_EQ(acknowledgesSent(), 0U) << "a short acknowledge is not acknowledged";
}

TEST_F(AsciiBusTest, AReadReturnsTheValueFieldAndIsAcknowledged) {
  port.answerNext(answer(frameOf("PRM01      12.3")), milliseconds(2));
  const auto value = link::runAndWait(bus.read(address));
  ASSERT_TRUE(value.ok()) << link::describeBusError(value.error());
  EXPECT_EQ(*value, "      12.3");
  const AsciiRequest request = buildReadRequest(address);
  EXPECT_EQ(Bytes(port.sent.at(0).begin(), port.sent.at(0).end()),
            Bytes(request.frame().begin(), request.frame().end()));
  EXPECT_EQ(acknowledgesSent(), 1U);
}

TEST_F(AsciiBusTest, AWriteIsTakenOrRefusedAndEitherAnswerIsAcknowledged) {
  const AsciiParameterRecord record{0.0, 100.0, 1};
  const WriteBuildResult built = buildWriteRequest(parameterAddress('W', 'M', 1), "12.5", record);
  ASSERT_EQ(built.error, WriteBuildError::None);
  port.answerNext(answer(shortReply(kWriteAcceptedCode)), milliseconds(2));
  const auto taken = link::runAndWait(bus.write(built.request));
  ASSERT_TRUE(taken.ok());
  EXPECT_TRUE(*taken);
  port.answerNext(answer(shortReply(kWriteRefusedCode)), milliseconds(2));
  const auto refused = link::runAndWait(bus.write(built.request));
  ASSERT_TRUE(refused.ok());
  EXPECT_FALSE(*refused);
  EXPECT_EQ(acknowledgesSent(), 2U);
  const auto unanswered = link::runAndWait(bus.write(built.request));
  ASSERT_FALSE(unanswered.ok());
  EXPECT_EQ(unanswered.error().kind, link::BusErrorKind::Timeout);
  EXPECT_TRUE(bus.writeFailFlag());
}

TEST_F(AsciiBusTest, TheFourthUnansweredReadInARowLosesTheLink) {
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(link::runAndWait(bus.read(address)).ok());
    EXPECT_FALSE(bus.linkLost()) << i;
  }
  EXPECT_FALSE(link::runAndWait(bus.read(address)).ok());
  EXPECT_TRUE(bus.linkLost());
  bus.clearLinkLoss();
  EXPECT_FALSE(bus.linkLost());
}

// A reply carries no echo of its request: one that comes after its read timed out must
// never be taken as the answer to the next read. The next read waits until the line has
// settled after the late reply. (Real waits here: the settling time must stand well
// clear of the timers' jitter on a loaded machine.)
TEST_F(AsciiBusTest, ALateReplyIsNeverTakenForTheNextRead) {
  bus.setWaitScale(1.0);
  // Answered 560 ms after it was sent, 60 ms after its 500 ms wait ended.
  port.answerNext(answer(frameOf("PRM01      11.1")), milliseconds(560));
  EXPECT_FALSE(link::runAndWait(bus.read(address)).ok());
  // The late reply comes while nothing waits: acknowledged (that send takes no scripted
  // answer) and dropped.
  ASSERT_TRUE(test::waitUntil([this] { return bus.state().dataRepliesDropped == 1; }));
  port.answerNext(answer(frameOf("PRM01      22.2")), milliseconds(10));
  const auto next = link::runAndWait(bus.read(address));
  ASSERT_TRUE(next.ok()) << link::describeBusError(next.error());
  EXPECT_EQ(*next, "      22.2");
  // The second read went out only after the late reply and the settling time.
  std::vector<std::chrono::steady_clock::time_point> reads;
  for (std::size_t i = 0; i < port.sent.size(); ++i) {
    if (port.sent[i].size() > kAcknowledgeFrame.size()) {
      reads.push_back(port.sentAt[i]);
    }
  }
  ASSERT_EQ(reads.size(), 2U);
  EXPECT_GE(reads[1] - reads[0], milliseconds(560) + settlingTime(9600));
}

TEST_F(AsciiBusTest, ElevenRefusalsInARowAreToldOnce) {
  QSignalSpy told(&bus, &AsciiBus::tooManyRefusals);
  for (int i = 1; i <= 12; ++i) {
    port.answerNext(answer(shortReply(kRefusalCode)), milliseconds(1));
    const auto refused = link::runAndWait(bus.read(address));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, link::BusErrorKind::DriveException) << i;
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(told.count(), 1);
}

}  // namespace
}  // namespace tarvo::asciilink
