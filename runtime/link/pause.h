#pragma once

#include <QCoroTask>
#include <QCoroTimer>

#include <chrono>

// A pause of at least the given time. Qt's default timers may fire up to 5 % early; a
// pause the drive needs (after parameter initialisation, between connection steps) must
// never be shorter than asked, so the remainder is waited out.
namespace tarvo::link {

inline QCoro::Task<> pauseAtLeast(std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    co_await QCoro::sleepFor(std::chrono::ceil<std::chrono::milliseconds>(end - now));
  }
}

}  // namespace tarvo::link
