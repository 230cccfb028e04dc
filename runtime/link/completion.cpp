#include "runtime/link/completion.h"

namespace tarvo::link {

Completion::Completion(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { finish(false); });
  connect(this, &Completion::resumeRequested, this, &Completion::resumeWaiter,
          Qt::QueuedConnection);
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
  m_timer.stop();
  m_result = woken;
  Q_EMIT resumeRequested();
}

void Completion::resumeWaiter() {
  const std::coroutine_handle<> waiter = m_waiter;
  m_waiter = {};
  m_finishing = false;
  if (waiter) {
    waiter.resume();
  }
}

}  // namespace tarvo::link
