// The alarm the serial port sleeps on while a reply crosses the line: it rings once, never
// before its time, and not at all once stopped or set again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>

#include "qt_test_support.h"
#include "runtime/link/wire_alarm.h"

namespace tarvo::link {
namespace {

using namespace std::chrono_literals;

TEST(WireAlarm, RingsOnceAndNeverBeforeItsTime) {
  WireAlarm alarm;
  QSignalSpy rang(&alarm, &WireAlarm::rang);
  for (const std::chrono::microseconds time : {1500us, 174us, 30000us}) {
    rang.clear();
    QElapsedTimer clock;
    clock.start();
    alarm.start(time);
    EXPECT_TRUE(alarm.isActive());
    ASSERT_TRUE(test::waitUntil([&] { return rang.count() > 0; }, 2000));
    EXPECT_GE(clock.nsecsElapsed(), std::chrono::nanoseconds(time).count());
    EXPECT_FALSE(alarm.isActive());
    // No second ring for the same setting.
    const auto settle = clock.elapsed() + 40;
    test::waitUntil([&] { return clock.elapsed() > settle; }, 1000);
    EXPECT_EQ(rang.count(), 1);
  }
}

TEST(WireAlarm, AStoppedOrResetAlarmDoesNotRingForItsOldTime) {
  WireAlarm alarm;
  QSignalSpy rang(&alarm, &WireAlarm::rang);
  alarm.start(2ms);
  alarm.stop();
  EXPECT_FALSE(alarm.isActive());
  QElapsedTimer clock;
  clock.start();
  test::waitUntil([&] { return clock.elapsed() > 30; }, 1000);
  EXPECT_EQ(rang.count(), 0);

  // Set again for later: the first setting is forgotten.
  clock.restart();
  alarm.start(1ms);
  alarm.start(25ms);
  ASSERT_TRUE(test::waitUntil([&] { return rang.count() > 0; }, 2000));
  EXPECT_GE(clock.elapsed(), 25);
  EXPECT_EQ(rang.count(), 1);
}

}  // namespace
}  // namespace tarvo::link
