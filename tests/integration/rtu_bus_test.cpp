// The loader's bus at run time (port, receive path, completion, response wait) against
// the simulated drive on a pseudo-terminal, inside a Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>
#include <memory>

#include "link/reply_values.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "models/model_profile.h"
#include "runtime/link/com_port.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/run_and_wait.h"
#include "sim/simulated_drive.h"

namespace tarvo::link {
namespace {

using std::chrono::milliseconds;

sim::FaultRule fault(const char* text) {
  const auto parsed = sim::parseFaultRule(text);
  if (!parsed.rule) {
    throw std::invalid_argument(parsed.error);
  }
  return *parsed.rule;
}

class RtuBusTest : public ::testing::Test {
 protected:
  explicit RtuBusTest(models::Model model = models::Model::Kv300)
      : drive(std::make_unique<sim::SimulatedDrive>(optionsFor(model))), bus(port) {
    PortSettings settings;
    settings.device = QString::fromStdString(drive->devicePath());
    EXPECT_TRUE(port.open(settings)) << port.lastError().toStdString();
    bus.setStation(1);
  }

  static sim::SimulatorOptions optionsFor(models::Model model) {
    sim::SimulatorOptions options;
    options.model = model;
    options.station = model == models::Model::Kv300 ? 1 : 7;
    return options;
  }

  std::unique_ptr<sim::SimulatedDrive> drive;
  ComPort port;
  RtuBus bus;
};

TEST_F(RtuBusTest, ReadsTheStatusBlock) {
  const auto values = runAndWait(bus.readRegisters(10, 18));
  ASSERT_TRUE(values.ok()) << describeBusError(values.error());
  ASSERT_EQ(values->size(), 18U);
  for (std::uint16_t i = 0; i < 18; ++i) {
    const auto expected = drive->registerValue(static_cast<std::uint16_t>(10 + i));
    ASSERT_TRUE(expected.has_value());
    EXPECT_FLOAT_EQ((*values)[i], static_cast<float>(*expected)) << "register " << 10 + i;
  }
  EXPECT_FALSE(bus.linkLost());
}

TEST_F(RtuBusTest, WriteIsEchoedAndStored) {
  const auto descriptor = makeDescriptor(202, ValueKind::Float, 0.0F, 300.0F, -1);
  const EncodedValue encoded = encodeForWrite(descriptor, "12.5");
  ASSERT_TRUE(encoded.ok());
  const auto reply = runAndWait(bus.transact(buildWriteRequest(1, 202, *encoded.word)));
  ASSERT_TRUE(reply.ok()) << describeBusError(reply.error());
  EXPECT_EQ((*reply)[1], kWriteRegister);  // acknowledged by the echo of the write
  EXPECT_EQ(drive->registerValue(202), std::optional<double>(12.5));
}

TEST_F(RtuBusTest, ExceptionReplyCompletesButIsNotValid) {
  QElapsedTimer clock;
  clock.start();
  const auto values = runAndWait(bus.readRegisters(9999, 1));
  ASSERT_FALSE(values.ok());
  EXPECT_EQ(values.error().kind, BusErrorKind::DriveException);
  EXPECT_NE(values.error().exceptionCode, 0);
  EXPECT_LT(clock.elapsed(), 900);  // the exception ended the wait, not the timer
  // An exception is a good frame: it does not count towards the bad-reply limit.
  QSignalSpy limit(&bus, &RtuBus::errorLimitReached);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(runAndWait(bus.readRegisters(9999, 1)).ok());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(limit.count(), 0);
}

TEST_F(RtuBusTest, ThreeTimeoutsInARowLoseTheLink) {
  drive->addFault(fault("no-reply:every=1"));
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(bus.linkLost()) << i;
    const auto reply = runAndWait(bus.readRegisters(10, 1));
    ASSERT_FALSE(reply.ok()) << i;
    EXPECT_EQ(reply.error().kind, BusErrorKind::Timeout) << i;
  }
  EXPECT_GE(clock.elapsed(), 3 * 1000 - 50);  // each wait runs its full second
  EXPECT_TRUE(bus.linkLost());
  drive->clearFaults();
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 1)).ok());
  EXPECT_FALSE(bus.linkLost());
}

// A reply that comes after its request timed out must not pass for the next answer.
TEST_F(RtuBusTest, LateReplyIsNotTakenForTheNextRequest) {
  drive->addFault(fault("delay:n=1,ms=1200"));
  const auto late = runAndWait(bus.readRegisters(10, 18));
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error().kind, BusErrorKind::Timeout);
  drive->setServoOn(true);
  const auto next = runAndWait(bus.transact(buildReadRequest(1, 26, 1)));  // I/O status
  ASSERT_TRUE(next.ok()) << describeBusError(next.error());
  EXPECT_EQ(decodeTerminalBits(*next).inputs[0], 1);  // servo-on input, from this reply
}

TEST_F(RtuBusTest, SeventhBadReplyReportsTheLimitOnce) {
  QSignalSpy limit(&bus, &RtuBus::errorLimitReached);
  drive->addFault(fault("bad-check:every=1"));
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 7; ++i) {
    const auto reply = runAndWait(bus.readRegisters(10, 1));
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().kind, BusErrorKind::BadCheck) << i;
  }
  EXPECT_LT(clock.elapsed(), 7 * 900) << "a bad check ends the wait at once";
  ASSERT_TRUE(limit.count() == 1 || limit.wait(1000));
  EXPECT_EQ(limit.count(), 1);
  // The count started again: six more bad replies stay under the limit.
  drive->clearFaults();
  drive->addFault(fault("bad-check:every=1"));
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(runAndWait(bus.readRegisters(10, 1)).ok());
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(limit.count(), 1);
}

TEST_F(RtuBusTest, SplitReplyIsCollected) {
  drive->addFault(fault("split:every=1,chunks=4,gap=30"));
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 18)).ok());
}

// The port holds a reply's bytes back until the bus can act on them: a reply cut short
// below that count still arrives in time to tell the timeout for what it is.
TEST_F(RtuBusTest, AReplyCutShortIsAWrongLengthNotASilence) {
  drive->addFault(fault("truncate:n=1,keep=2"));
  const auto cut = runAndWait(bus.readRegisters(10, 18));
  ASSERT_FALSE(cut.ok());
  EXPECT_EQ(cut.error().kind, BusErrorKind::WrongLength);
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 18)).ok());
}

// On a line paced like a real one the bytes of a reply come one by one. The port sleeps
// while an answer of known length is on the wire and hands it to the bus whole, whether
// the drive answers at once or after a pause of its own; a refusal, shorter than the
// answer, is still taken for what it is.
TEST(RtuBusPacedLine, AnAnswerOfKnownLengthIsHandedToTheBusWhole) {
  for (const int turnaroundMs : {0, 5}) {
    SCOPED_TRACE(turnaroundMs);
    sim::SimulatorOptions options;
    options.realtime = true;
    options.baud = 57600;
    options.turnaroundMs = turnaroundMs;
    sim::SimulatedDrive drive(options);
    ComPort port;
    PortSettings settings;
    settings.device = QString::fromStdString(drive.devicePath());
    settings.baud = options.baud;
    ASSERT_TRUE(port.open(settings)) << port.lastError().toStdString();
    RtuBus bus(port);
    bus.setStation(1);
    ASSERT_TRUE(runAndWait(bus.readRegisters(10, 18)).ok());  // the line proves it is in step

    QSignalSpy wakes(&port, &SerialPort::bytesAvailable);
    constexpr int kReads = 5;
    for (int read = 0; read < kReads; ++read) {
      const auto values = runAndWait(bus.readRegisters(10, 18));  // 77 bytes, 13 ms on the wire
      ASSERT_TRUE(values.ok()) << describeBusError(values.error());
      EXPECT_EQ(values->size(), 18U);
    }
    // Once a reply; a busy machine may leave a reply's last bytes for a second wake.
    EXPECT_LE(wakes.count(), kReads + 2) << "woken for the length, then for the rest";

    drive.addFault(fault("exception:every=1"));
    const auto refused = runAndWait(bus.readRegisters(10, 18));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, BusErrorKind::DriveException);
    drive.clearFaults();
    EXPECT_TRUE(runAndWait(bus.readRegisters(10, 18)).ok());
  }
}

TEST_F(RtuBusTest, PortClosesWhenTheOtherEndGoesAway) {
  QSignalSpy lost(&port, &SerialPort::portLost);
  drive.reset();  // closes the pseudo-terminal
  EXPECT_TRUE(lost.wait(3000));
  EXPECT_FALSE(port.isOpen());
  const auto reply = runAndWait(bus.readRegisters(10, 1));  // fails at once, no wait
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error().kind, BusErrorKind::PortClosed);
}

class RtuBusKv200Test : public RtuBusTest {
 protected:
  RtuBusKv200Test() : RtuBusTest(models::Model::Kv200) {}
};

TEST_F(RtuBusKv200Test, StationQueryFindsTheDrive) {
  bus.setStation(50);
  const auto station = runAndWait(bus.queryStation(kStationQueryKv200));
  ASSERT_TRUE(station.ok());
  EXPECT_EQ(*station, 7);
  EXPECT_EQ(bus.station(), 7);
  EXPECT_TRUE(runAndWait(bus.readRegisters(10, 11)).ok());
}

TEST_F(RtuBusKv200Test, StationQueryOfAnotherModelIsUnanswered) {
  bus.setStation(50);
  const auto station = runAndWait(bus.queryStation(kStationQueryKv200S));
  ASSERT_FALSE(station.ok());
  EXPECT_EQ(station.error().kind, BusErrorKind::Timeout);
  EXPECT_EQ(bus.station(), 50);
}

// The completion event on its own: each wait ends exactly once.
QCoro::Task<bool> waitOnce(Completion* completion, int ms) {
  co_return co_await completion->wait(milliseconds(ms));
}

TEST(Completion, WakeBeforeTheWaitIsKept) {
  Completion completion;
  completion.wake();
  EXPECT_TRUE(runAndWait(waitOnce(&completion, 1000)));
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(runAndWait(waitOnce(&completion, 50)));  // auto-reset: the signal is used up
  EXPECT_GE(clock.elapsed(), 45);
}

TEST(Completion, WakeAndTimeoutTogetherResumeOnce) {
  Completion completion;
  int resumed = 0;
  auto waiter = [](Completion* c, int* count) -> QCoro::Task<> {
    co_await c->wait(milliseconds(1));
    ++*count;
  }(&completion, &resumed);
  // Let the timer expire without running the event loop, then wake as well.
  const auto until = std::chrono::steady_clock::now() + milliseconds(5);
  while (std::chrono::steady_clock::now() < until) {
  }
  completion.wake();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(completion.waiting());
}

// A handler that runs from a queued signal and waits for a coroutine whose wake was
// posted in the same pass (the seventh bad reply: limit report and wake together).
TEST(RunAndWait, FromAQueuedSlotStillDeliversAWakePostedBeforeIt) {
  Completion completion;
  Completion relay;  // woken by the first coroutine once it has resumed
  bool woken = false;
  auto first = [](Completion* c, Completion* next, bool* result) -> QCoro::Task<> {
    *result = co_await c->wait(milliseconds(5000));
    next->wake();
  }(&completion, &relay, &woken);
  bool handled = false;
  QObject context;
  QMetaObject::invokeMethod(
      &context,
      [&relay, &handled] {
        runAndWait(waitOnce(&relay, 5000));
        handled = true;
      },
      Qt::QueuedConnection);
  completion.wake();
  QElapsedTimer clock;
  clock.start();
  while (!handled && clock.elapsed() < 3000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_TRUE(handled);
  EXPECT_TRUE(woken);
  // Stuck, the handler would have waited for the first wait's 5 s timer to stir the loop.
  EXPECT_LT(clock.elapsed(), 2500);
}

}  // namespace
}  // namespace tarvo::link
