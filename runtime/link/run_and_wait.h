#pragma once

#include <QCoreApplication>
#include <QEventLoop>

#include <QCoroTask>

#include <optional>

// "Started and waited for at once": a button handler runs a bus step to its end while
// the window keeps painting and the port keeps being served, but without user input,
// so nobody can click into the middle of a write.
namespace tarvo::link {

namespace detail {
// A handler may itself run from a posted event (a queued signal). Events posted before
// that delivery began, such as the resumption of a coroutine whose reply came in the
// same pass, are not seen by a nested loop that finds nothing new to wake it; they
// would wait for the outer loop, which waits for this one. Deliver them first.
inline void deliverPendingEvents() {
  QCoreApplication::sendPostedEvents();
}

template <typename T>
QCoro::Task<> finishInto(QCoro::Task<T> task, std::optional<T>* result, QEventLoop* loop) {
  *result = co_await std::move(task);
  loop->quit();
}

inline QCoro::Task<> finishVoid(QCoro::Task<> task, bool* done, QEventLoop* loop) {
  co_await std::move(task);
  *done = true;
  loop->quit();
}
}  // namespace detail

template <typename T>
T runAndWait(QCoro::Task<T> task) {
  QEventLoop loop;
  std::optional<T> result;
  auto runner = detail::finishInto(std::move(task), &result, &loop);
  if (!result) {
    detail::deliverPendingEvents();
  }
  if (!result) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  return *result;
}

inline void runAndWait(QCoro::Task<> task) {
  QEventLoop loop;
  bool done = false;
  auto runner = detail::finishVoid(std::move(task), &done, &loop);
  if (!done) {
    detail::deliverPendingEvents();
  }
  if (!done) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace tarvo::link
