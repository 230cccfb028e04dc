// The link watch's decision after its sampling ticks.
#include <gtest/gtest.h>

#include <string>

#include "link/link_watch.h"

namespace tarvo::link {
namespace {

// The KV-300 watch: decided after more than 14 ticks, lost with more than 10 silent.
LinkWatchVerdict runTicks(const std::string& pattern) {
  LinkWatchCounter watch(14, 10);
  LinkWatchVerdict verdict = LinkWatchVerdict::KeepWatching;
  for (const char tick : pattern) {
    verdict = watch.tick(tick == '.');
  }
  return verdict;
}

TEST(LinkWatchCounter, DecidesAfterTheFifteenthTick) {
  struct Case {
    std::string ticks;  // '.' silent, '#' a reply arrived
    LinkWatchVerdict expected;
  };
  const Case cases[] = {
      {"..............", LinkWatchVerdict::KeepWatching},   // 14 silent ticks: not yet
      {"...............", LinkWatchVerdict::LinkLost},      // 15 silent
      {"###############", LinkWatchVerdict::LinkAlive},     // all answered
      {"#####..........", LinkWatchVerdict::KeepWatching},  // exactly 10 silent
      {"#####...........", LinkWatchVerdict::LinkLost},     // the 11th silent tick decides
      {"######.........", LinkWatchVerdict::LinkAlive},     // 9 silent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runTicks(c.ticks), c.expected) << c.ticks;
  }
}

TEST(LinkWatchCounter, RestartBeginsANewWatch) {
  LinkWatchCounter watch(14, 10);
  for (int i = 0; i < 14; ++i) {
    watch.tick(true);
  }
  watch.restart();
  EXPECT_EQ(watch.ticks(), 0);
  EXPECT_EQ(watch.emptyTicks(), 0);
  EXPECT_EQ(watch.tick(true), LinkWatchVerdict::KeepWatching);
}

}  // namespace
}  // namespace tarvo::link
