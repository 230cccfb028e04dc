#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>

// The hand-off between the receive path and the bus step waiting for its reply: an
// auto-reset event with a timeout. The reply (wake) and the timer share one path that
// ends a wait exactly once, and the waiting coroutine is resumed from the event loop (a
// zero timer), never from inside the serial port's readyRead handler.
namespace tarvo::link {

class Completion : public QObject {
  Q_OBJECT

 public:
  explicit Completion(QObject* parent = nullptr);

  class Awaiter {
   public:
    Awaiter(Completion& completion, std::chrono::milliseconds timeout)
        : m_completion(completion), m_timeout(timeout) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> waiter);
    bool await_resume() const { return m_completion.m_result; }

   private:
    Completion& m_completion;
    std::chrono::milliseconds m_timeout;
  };

  // co_await completion.wait(timeout): true when woken, false when the time ran out.
  Awaiter wait(std::chrono::milliseconds timeout) { return {*this, timeout}; }

  // Signals the event: ends the current wait, or the next one if nobody waits.
  void wake();
  // Forgets a signal nobody waited for (a reply that came too late).
  void reset() { m_signalled = false; }
  [[nodiscard]] bool waiting() const { return static_cast<bool>(m_waiter); }
  // The wait in progress has run out, and its waiter has not resumed yet: whatever
  // arrives now is too late for it.
  [[nodiscard]] bool timedOut() const { return m_waiter && m_finishing && !m_result; }

 private:
  void finish(bool woken);
  void resumeWaiter();

  QTimer m_timer;
  std::coroutine_handle<> m_waiter;
  bool m_signalled = false;
  bool m_finishing = false;
  bool m_result = false;
};

}  // namespace tarvo::link
