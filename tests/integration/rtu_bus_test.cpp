// The loader's bus at run time (port, receive path, completion, response wait) against
// the simulated drive on a pseudo-terminal, inside a Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>
#include <memory>

#include "link/port/rtu_bus.h"
#include "link/port/run_and_wait.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "models/model_profile.h"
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
      : drive(std::make_unique<sim::SimulatedDrive>(optionsFor(model))),
        bus(*models::modelProfile(model).link.rtuRegisters, port) {
    PortSettings settings;
    settings.device = QString::fromStdString(drive->devicePath());
    EXPECT_TRUE(port.open(settings)) << port.lastError().toStdString();
    bus.state().StationQueryPending = false;
    bus.state().StationAddress = 1;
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
  const BusReply reply = runAndWait(bus.read(10, 18));
  EXPECT_TRUE(reply.completed);
  EXPECT_TRUE(reply.valid);
  for (std::uint16_t i = 0; i < 18; ++i) {
    const auto expected = drive->registerValue(static_cast<std::uint16_t>(10 + i));
    ASSERT_TRUE(expected.has_value());
    EXPECT_FLOAT_EQ(bus.state().Values[i], static_cast<float>(*expected)) << "register " << 10 + i;
  }
  EXPECT_EQ(bus.state().TimeoutCount, 0);
}

TEST_F(RtuBusTest, WriteIsEchoedAndStored) {
  TransactionState& state = bus.state();
  state.CurrentDescriptor = makeDescriptor(202, ValueKind::Float, 0.0F, 300.0F, -1);
  state.Register = 202;
  ASSERT_TRUE(convertForWrite(state, "12.5"));
  const BusReply reply = runAndWait(bus.request(kWriteRegister));
  EXPECT_TRUE(reply.valid);
  EXPECT_TRUE(state.CommandAcknowledged);
  EXPECT_EQ(drive->registerValue(202), std::optional<double>(12.5));
}

TEST_F(RtuBusTest, ExceptionReplyCompletesButIsNotValid) {
  bus.state().Values.fill(4.0F);
  const BusReply reply = runAndWait(bus.read(9999, 1));
  EXPECT_TRUE(reply.completed);
  EXPECT_FALSE(reply.valid);
  EXPECT_EQ(bus.state().Values[0], 4.0F);
  EXPECT_EQ(bus.state().ErrorCount, 0);
}

TEST_F(RtuBusTest, ThreeTimeoutsInARowLoseTheLink) {
  drive->addFault(fault("no-reply:every=1"));
  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= 3; ++i) {
    const BusReply reply = runAndWait(bus.read(10, 1));
    EXPECT_FALSE(reply.completed) << i;
    EXPECT_EQ(bus.state().TimeoutCount, i);
  }
  EXPECT_GE(clock.elapsed(), 3 * 1000 - 50);  // each wait runs its full second
  EXPECT_TRUE(bus.state().LinkLost);
  drive->clearFaults();
  EXPECT_TRUE(runAndWait(bus.read(10, 1)).valid);
  EXPECT_FALSE(bus.state().LinkLost);
  EXPECT_EQ(bus.state().TimeoutCount, 0);
}

// A reply that comes after its request timed out must not pass for the next answer.
TEST_F(RtuBusTest, LateReplyIsNotTakenForTheNextRequest) {
  drive->addFault(fault("delay:n=1,ms=1200"));
  EXPECT_FALSE(runAndWait(bus.read(10, 18)).completed);
  drive->setServoOn(true);
  const BusReply next = runAndWait(bus.read(26, 1));  // the I/O status register
  ASSERT_TRUE(next.valid);
  EXPECT_EQ(bus.state().InputBits[0], 1);  // servo-on input, from this reply's bits
}

TEST_F(RtuBusTest, SeventhBadReplyReportsTheLimitOnce) {
  QSignalSpy limit(&bus, &RtuBus::errorLimitReached);
  drive->addFault(fault("bad-check:every=1"));
  for (int i = 0; i < 7; ++i) {
    const BusReply reply = runAndWait(bus.read(10, 1));
    EXPECT_TRUE(reply.completed) << "a bad check ends the wait at once";
    EXPECT_FALSE(reply.valid);
  }
  ASSERT_TRUE(limit.wait(1000) || limit.count() == 1);
  EXPECT_EQ(limit.count(), 1);
  EXPECT_EQ(bus.state().ErrorCount, 0);
}

TEST_F(RtuBusTest, SplitReplyIsCollected) {
  drive->addFault(fault("split:every=1,chunks=4,gap=30"));
  EXPECT_TRUE(runAndWait(bus.read(10, 18)).valid);
}

TEST_F(RtuBusTest, PortClosesWhenTheOtherEndGoesAway) {
  QSignalSpy lost(&port, &ComPort::portLost);
  drive.reset();  // closes the pseudo-terminal
  EXPECT_TRUE(lost.wait(3000));
  EXPECT_FALSE(port.isOpen());
  const BusReply reply = runAndWait(bus.read(10, 1));  // fails at once, no wait
  EXPECT_FALSE(reply.completed);
}

class RtuBusKv200Test : public RtuBusTest {
 protected:
  RtuBusKv200Test() : RtuBusTest(models::Model::Kv200) {}
};

TEST_F(RtuBusKv200Test, StationQueryFindsTheDrive) {
  bus.state().StationAddress = 50;
  EXPECT_TRUE(runAndWait(bus.queryStation(kStationQueryKv200)));
  EXPECT_EQ(bus.state().StationAddress, 7);
  EXPECT_TRUE(runAndWait(bus.read(10, 11)).valid);
}

TEST_F(RtuBusKv200Test, StationQueryOfAnotherModelIsUnanswered) {
  EXPECT_FALSE(runAndWait(bus.queryStation(kStationQueryKv200S)));
  EXPECT_TRUE(bus.state().StationQueryPending);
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
