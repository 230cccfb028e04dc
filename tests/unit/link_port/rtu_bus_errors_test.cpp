// Every way a register-protocol request can fail, and the error the bus step returns for
// it, against a scripted port (no pseudo-terminal, waits of a few milliseconds).
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "link/bus_error.h"
#include "link/crc16.h"
#include "link/request_frames.h"
#include "models/model_profile.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/rtu_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "scripted_port.h"
#include "sealed_frame.h"

namespace tarvo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::sealed;

// The drive's correct answer to a read of one register of station 1: the value 100.
Bytes goodReadReply() {
  return sealed({0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x64});
}

struct BadReplyCase {
  std::string name;
  // What comes back for the read; nullopt: the port is closed before the request.
  std::optional<Bytes> reply;
  BusError expected;
};

class RtuBusErrorsTest : public ::testing::TestWithParam<BadReplyCase> {};

TEST_P(RtuBusErrorsTest, EachBadReplyGivesItsError) {
  const BadReplyCase& badCase = GetParam();
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(30));
  if (badCase.reply) {
    const Bytes reply = *badCase.reply;
    port.answerNext([reply](std::span<const std::uint8_t>) { return reply; });
  } else {
    port.close();
  }

  const auto values = runAndWait(bus.readRegisters(10, 1));

  ASSERT_FALSE(values.ok());
  EXPECT_EQ(values.error(), badCase.expected) << describeBusError(values.error());
  // The next request still gets its answer: nothing of the bad one is left behind.
  if (badCase.reply) {
    port.answerNext([](std::span<const std::uint8_t>) { return goodReadReply(); });
    const auto next = runAndWait(bus.readRegisters(10, 1));
    ASSERT_TRUE(next.ok()) << describeBusError(next.error());
    EXPECT_EQ(*next, std::vector<float>{100.0F});
  }
}

Bytes withBadCheck() {
  Bytes reply = goodReadReply();
  reply.back() ^= 0x01U;
  return reply;
}

Bytes shortReply() {
  Bytes reply = goodReadReply();
  reply.resize(5);
  return reply;
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, RtuBusErrorsTest,
    ::testing::Values(BadReplyCase{"NoReply", Bytes{}, {BusErrorKind::Timeout}},
                      BadReplyCase{"PortClosed", std::nullopt, {BusErrorKind::PortClosed}},
                      BadReplyCase{"BadCrc", withBadCheck(), {BusErrorKind::BadCheck}},
                      BadReplyCase{"ShortReply", shortReply(), {BusErrorKind::WrongLength}},
                      BadReplyCase{"AnotherStation",
                                   sealed({0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x64}),
                                   {BusErrorKind::NotForThisRequest}},
                      BadReplyCase{"AnotherFunction",
                                   sealed({0x01, 0x06, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x64}),
                                   {BusErrorKind::NotForThisRequest}},
                      BadReplyCase{"AnotherCount",
                                   sealed({0x01, 0x03, 0x08, 0, 0, 0, 1, 0, 0, 0, 2}),
                                   {BusErrorKind::NotForThisRequest}},
                      BadReplyCase{"UnknownFunction",
                                   sealed({0x01, 0x2B, 0x00, 0x00}),
                                   {BusErrorKind::NotForThisRequest}},
                      BadReplyCase{"IllegalAddressException",
                                   sealed({0x01, 0x83, 0x02}),
                                   {BusErrorKind::DriveException, 0x02}},
                      BadReplyCase{"DeviceFailureException",
                                   sealed({0x01, 0x83, 0x04}),
                                   {BusErrorKind::DriveException, 0x04}},
                      BadReplyCase{"GatewayPathUnavailable",
                                   sealed({0x01, 0x83, 0x0A}),
                                   {BusErrorKind::GatewayNoAnswer, 0x0A}},
                      BadReplyCase{"GatewayTargetSilent",
                                   sealed({0x01, 0x83, 0x0B}),
                                   {BusErrorKind::GatewayNoAnswer, 0x0B}}),
    [](const ::testing::TestParamInfo<BadReplyCase>& badCase) { return badCase.param.name; });

TEST(RtuBusResults, AcknowledgedWriteAndDecodedTerminalsComeBackAsValues) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(30));
  // A write is acknowledged by its echo.
  port.answerNext(
      [](std::span<const std::uint8_t> request) { return Bytes(request.begin(), request.end()); });
  const auto echo = runAndWait(bus.transact(buildWriteRequest(1, 202, ValueWord{0x4148, 0})));
  ASSERT_TRUE(echo.ok());
  EXPECT_EQ(port.sent.back(), *echo);
  // Values of another station's reply never reach the caller, however they look.
  port.answerNext([](std::span<const std::uint8_t>) {
    return sealed({0x07, 0x03, 0x04, 0x00, 0x00, 0x00, 0x63});
  });
  EXPECT_FALSE(runAndWait(bus.readRegisters(10, 1)).ok());
}

TEST(RtuBusResults, StationQueryReturnsTheAnsweredAddressAndUsesIt) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setResponseWait(std::chrono::milliseconds(30));
  port.answerNext([](std::span<const std::uint8_t>) { return Bytes{0x07}; });
  const auto station = runAndWait(bus.queryStation(kStationQueryKv200));
  ASSERT_TRUE(station.ok());
  EXPECT_EQ(*station, 7);
  EXPECT_EQ(bus.station(), 7);
  EXPECT_EQ(port.sent.back(), Bytes{kStationQueryKv200});
  // Unanswered: a timeout, and the station stays.
  const auto silent = runAndWait(bus.queryStation(kStationQueryKv200));
  ASSERT_FALSE(silent.ok());
  EXPECT_EQ(silent.error().kind, BusErrorKind::Timeout);
  EXPECT_EQ(bus.station(), 7);
}

TEST(RtuBusResults, ThirdTimeoutInARowLosesTheLinkAndAReplyRestoresIt) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(10));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(bus.linkLost()) << i;
    EXPECT_EQ(runAndWait(bus.readRegisters(10, 1)).error().kind, BusErrorKind::Timeout);
  }
  EXPECT_TRUE(bus.linkLost());
  port.answerNext([](std::span<const std::uint8_t>) { return goodReadReply(); });
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 1)).ok());
  EXPECT_FALSE(bus.linkLost());
  // The count started again with the reply: two more timeouts do not lose the link.
  EXPECT_FALSE(runAndWait(bus.readRegisters(10, 1)).ok());
  EXPECT_FALSE(runAndWait(bus.readRegisters(10, 1)).ok());
  EXPECT_FALSE(bus.linkLost());
}

// A gateway that answers for a drive that is gone (exception 11, "target device failed to
// respond") keeps answering: each is the drive's silence, so the third in a row loses the
// link as three timeouts do, where a drive's own refusals never do.
TEST(RtuBusResults, AGatewayAnsweringForASilentDriveLosesTheLinkLikeTimeouts) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(30));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(bus.linkLost()) << i;
    port.answerNext([](std::span<const std::uint8_t>) { return sealed({0x01, 0x83, 0x0B}); });
    EXPECT_EQ(runAndWait(bus.readRegisters(10, 1)).error().kind, BusErrorKind::GatewayNoAnswer);
  }
  EXPECT_TRUE(bus.linkLost());
  port.answerNext([](std::span<const std::uint8_t>) { return goodReadReply(); });
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 1)).ok());
  EXPECT_FALSE(bus.linkLost());
  for (int i = 1; i <= 3; ++i) {
    port.answerNext([](std::span<const std::uint8_t>) { return sealed({0x01, 0x83, 0x02}); });
    EXPECT_EQ(runAndWait(bus.readRegisters(10, 1)).error().kind, BusErrorKind::DriveException);
  }
  EXPECT_FALSE(bus.linkLost()) << "a drive that refuses is there";
}

// A reply that comes after its request timed out never answers the next one: the next
// request waits until the line has been quiet, and bytes while nothing is asked are
// dropped.
TEST(RtuBusResults, ALateReplyIsNotTakenForTheNextRequestOfTheSameShape) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(100));
  const auto readReply = [](std::uint8_t value) {
    const Bytes reply = sealed({0x01, 0x03, 0x04, 0x00, 0x00, 0x00, value});
    return [reply](std::span<const std::uint8_t>) { return reply; };
  };
  // The first read is answered 130 ms after it was sent, 30 ms after its wait ended.
  port.answerNext(readReply(99), std::chrono::milliseconds(130));
  EXPECT_EQ(runAndWait(bus.readRegisters(10, 1)).error().kind, BusErrorKind::Timeout);
  const auto timedOut = std::chrono::steady_clock::now();
  // The next read of the same shape is answered 60 ms after it is sent, within its wait;
  // sent at once, it would see the late reply first.
  bus.setResponseWait(std::chrono::milliseconds(500));
  ASSERT_EQ(bus.settleTime(), std::chrono::milliseconds(50));
  port.answerNext(readReply(100), std::chrono::milliseconds(60));
  const auto next = runAndWait(bus.readRegisters(10, 1));
  ASSERT_TRUE(next.ok()) << describeBusError(next.error());
  EXPECT_EQ(*next, std::vector<float>{100.0F}) << "the late reply passed for this one";
  ASSERT_EQ(port.sentAt.size(), 2U);
  // Sent only once the late reply was in and the line had then been quiet for the
  // settling time.
  EXPECT_GE(port.sentAt[1] - timedOut, std::chrono::milliseconds(20) + bus.settleTime());
}

// A drive that fell behind answers the requests it queued one after another. After the
// timeouts the burst holds a late reply of the same shape as the request now waiting;
// the newest matching frame, the last of the burst, is the answer.
TEST(RtuBusResults, AfterTimeoutsTheNewestReplyOfABurstIsTaken) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(300));
  // Requests go out at about 0, 330 and 660 ms; the burst arrives at 750 ms, while the
  // third (a one-register read like the first) waits.
  port.deliverLater(sealed({0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 99}),
                    std::chrono::milliseconds(750));
  port.deliverLater(sealed({0x01, 0x03, 0x08, 0, 0, 0, 1, 0, 0, 0, 2}),
                    std::chrono::milliseconds(752));
  port.deliverLater(sealed({0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 100}),
                    std::chrono::milliseconds(754));
  EXPECT_EQ(runAndWait(bus.readRegisters(10, 1)).error().kind, BusErrorKind::Timeout);
  EXPECT_EQ(runAndWait(bus.readRegisters(20, 2)).error().kind, BusErrorKind::Timeout);
  const auto third = runAndWait(bus.readRegisters(10, 1));
  ASSERT_TRUE(third.ok()) << describeBusError(third.error());
  EXPECT_EQ(*third, std::vector<float>{100.0F}) << "a late reply passed for this one";
  EXPECT_FALSE(bus.linkLost());
}

// A good reply and a stray frame behind it in one chunk: the reply counts, the stray
// frame is dropped and does not count against the link.
TEST(RtuBusResults, AGoodReplyFollowedByAStrayFrameInOneChunkIsTaken) {
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuBus bus(port);
  bus.setStation(1);
  bus.setResponseWait(std::chrono::milliseconds(200));
  port.answerNext([](std::span<const std::uint8_t>) {
    Bytes chunk = goodReadReply();
    const Bytes stray = sealed({0x01, 0x06, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01});
    chunk.insert(chunk.end(), stray.begin(), stray.end());
    return chunk;
  });
  const auto read = runAndWait(bus.readRegisters(10, 1));
  ASSERT_TRUE(read.ok()) << describeBusError(read.error());
  EXPECT_EQ(*read, std::vector<float>{100.0F});
  port.answerNext([](std::span<const std::uint8_t>) { return goodReadReply(); });
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 1)).ok()) << "the next request starts clean";
}

// An alarm read is answered with exactly the values it asks for: one present alarm code,
// ten history codes. A reply with another count is no answer, whatever it holds.
TEST(RtuDriveLinkAlarms, AlarmReadsTakeOnlyTheByteCountTheyAskFor) {
  const models::ModelProfile& profile = models::modelProfile(models::Model::Kv300);
  test::ScriptedPort port;
  ASSERT_TRUE(port.open(PortSettings{}));
  RtuDriveLink drive(profile, port);
  drive.setStation(1);
  drive.setResponseWait(std::chrono::milliseconds(30));
  const auto alarmReply = [](std::size_t values) {
    Bytes body{0x01, kAlarmRead, static_cast<std::uint8_t>(4 * values)};
    for (std::size_t i = 0; i < values; ++i) {
      body.insert(body.end(), {0x00, 0x00, 0x00, static_cast<std::uint8_t>(3 + i)});
    }
    const Bytes reply = sealed(body);
    return [reply](std::span<const std::uint8_t>) { return reply; };
  };

  // The link proves the line in step before its first request. A reply of the alarm
  // function with another count answers the request (the line stays in step); the link
  // refuses its values.
  const auto syncReply = [](std::span<const std::uint8_t>) {
    Bytes body{0x01, 0x03, 20};
    body.resize(body.size() + 20, 0);
    return sealed(body);
  };
  port.answerNext(syncReply);
  port.answerNext(alarmReply(0));
  const auto empty = runAndWait(drive.readPresentAlarm());
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().kind, BusErrorKind::WrongLength);
  port.answerNext(alarmReply(1));
  const auto present = runAndWait(drive.readPresentAlarm());
  ASSERT_TRUE(present.ok());
  EXPECT_EQ(*present, 3.0F);

  port.answerNext(alarmReply(2));
  EXPECT_EQ(runAndWait(drive.readAlarmHistory()).error().kind, BusErrorKind::WrongLength);
  port.answerNext(alarmReply(models::kAlarmHistoryLength));
  const auto history = runAndWait(drive.readAlarmHistory());
  ASSERT_TRUE(history.ok());
  EXPECT_EQ(history->size(), models::kAlarmHistoryLength);
  EXPECT_EQ(history->back(), 12.0F);
}

}  // namespace
}  // namespace tarvo::link
