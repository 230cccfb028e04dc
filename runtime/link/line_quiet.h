#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>

// When a line last carried something, and waiting until it has been quiet for a while:
// the buses send the request after a timeout, an error or stray bytes only on a quiet
// line, so the tail of an old frame cannot pass for the new answer.
namespace tarvo::link {

class LineQuiet {
 public:
  using Clock = std::chrono::steady_clock;

  void noteArrival() { m_lastArrival = Clock::now(); }
  void noteTimeout() { m_timedOutAt = Clock::now(); }

  // How long nothing has arrived; with `sinceTimeoutToo`, counted from the last timeout
  // when that came later (a late reply may be on its way).
  [[nodiscard]] Clock::duration quietFor(bool sinceTimeoutToo) const {
    const Clock::time_point since =
        sinceTimeoutToo ? std::max(m_lastArrival, m_timedOutAt) : m_lastArrival;
    return Clock::now() - since;
  }

 private:
  Clock::time_point m_lastArrival{};
  Clock::time_point m_timedOutAt{};
};

// Sleeps until `line` (owned by `owner`) has been quiet for `needed`; bytes that arrive
// meanwhile start the count again. Returns early when `owner` goes away.
inline QCoro::Task<> sleepUntilQuiet(QObject* owner, const LineQuiet& line, bool sinceTimeoutToo,
                                     std::chrono::microseconds needed) {
  QPointer<QObject> self(owner);
  while (self) {
    const auto quiet = line.quietFor(sinceTimeoutToo);
    if (quiet >= needed) {
      break;
    }
    co_await QCoro::sleepFor(std::chrono::ceil<std::chrono::milliseconds>(needed - quiet));
  }
}

}  // namespace tarvo::link
