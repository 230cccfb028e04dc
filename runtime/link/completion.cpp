#include "runtime/link/completion.h"

namespace tarvo::link {

Completion::Completion(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  // One timer does both jobs: while a wait runs it is the response wait, and once the
  // wait has ended it is restarted at zero to resume the waiter from the event loop's
  // next pass (a zero timer costs the loop no wake-up of its own, where a posted event
  // writes to the loop's event descriptor and reads it back).
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (m_finishing) {
      resumeWaiter();
    } else {
      finish(false);
    }
  });
}

bool Completion::Awaiter::await_ready() {
  if (m_completion.m_signalled) {
    m_completion.m_signalled = false;
    m_completion.m_result = true;
    return true;
  }
  return false;
}

void Completion::Awaiter::await_suspend(std::coroutine_handle<> waiter) {
  m_completion.m_waiter = waiter;
  m_completion.m_finishing = false;
  m_completion.m_timer.start(m_timeout);
}

void Completion::wake() {
  if (m_waiter) {
    finish(true);
  } else {
    m_signalled = true;
  }
}

void Completion::finish(bool woken) {
  if (!m_waiter || m_finishing) {
    return;  // this wait has already ended
  }
  m_finishing = true;
  m_result = woken;
  m_timer.start(0);
}

void Completion::resumeWaiter() {
  m_timer.stop();
  const std::coroutine_handle<> waiter = m_waiter;
  m_waiter = {};
  m_finishing = false;
  if (waiter) {
    waiter.resume();
  }
}

}  // namespace tarvo::link
