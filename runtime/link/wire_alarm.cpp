/*
 * One-shot microsecond alarm. On Linux it arms a non-blocking monotonic timer descriptor; a
 * notifier, enabled only while armed, calls ring() when the descriptor turns readable. If the
 * descriptor cannot be made, a single-shot precise QTimer is used instead. m_active is the state
 * all paths share: start sets it, stop clears it, and ring emits rang only while it is still set.
 */
#include "runtime/link/wire_alarm.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace tarvo::link {

WireAlarm::WireAlarm(QObject* parent) : QObject(parent) {
#ifdef __linux__
  m_descriptor = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  // On failure this falls through to the QTimer path, and a non-null m_timer is what start and
  // stop test to choose their path.
  if (m_descriptor >= 0) {
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
      std::uint64_t expirations = 0;
      // Reading empties the descriptor; the count itself does not matter.
      [[maybe_unused]] const auto count = ::read(m_descriptor, &expirations, sizeof expirations);
      ring();
    });
    return;
  }
#endif
  // No timer descriptor: a Qt timer, never early.
  m_timer = new QTimer(this);
  m_timer->setSingleShot(true);
  m_timer->setTimerType(Qt::PreciseTimer);
  connect(m_timer, &QTimer::timeout, this, &WireAlarm::ring);
}

WireAlarm::~WireAlarm() {
#ifdef __linux__
  if (m_descriptor >= 0) {
    delete m_notifier;
    ::close(m_descriptor);
  }
#endif
}

void WireAlarm::start(std::chrono::microseconds time) {
  m_active = true;
  if (m_timer != nullptr) {
    m_timer->start(std::chrono::ceil<std::chrono::milliseconds>(time));
    return;
  }
#ifdef __linux__
  // A zero time would disarm the descriptor: the shortest wait is a microsecond.
  const auto wait = std::max(time, std::chrono::microseconds(1));
  itimerspec setting{};
  // For example, 2500 µs gives 0 s and 2,500,000 ns; it_interval stays zero, so it fires once.
  setting.it_value.tv_sec = static_cast<time_t>(wait.count() / 1'000'000);
  setting.it_value.tv_nsec = static_cast<long>(wait.count() % 1'000'000) * 1000;
  ::timerfd_settime(m_descriptor, 0, &setting, nullptr);
  m_notifier->setEnabled(true);
#endif
}

void WireAlarm::stop() {
  m_active = false;
  if (m_timer != nullptr) {
    m_timer->stop();
    return;
  }
#ifdef __linux__
  const itimerspec disarmed{};
  ::timerfd_settime(m_descriptor, 0, &disarmed, nullptr);
  m_notifier->setEnabled(false);
#endif
}

void WireAlarm::ring() {
  if (m_notifier != nullptr) {
    // Disabled on every wake so the loop is not woken again until start re-enables it.
    m_notifier->setEnabled(false);
  }
  // A wake already pending when stop ran still arrives here; the flag keeps it from ringing.
  if (!m_active) {
    return;
  }
  m_active = false;
  Q_EMIT rang();
}

}  // namespace tarvo::link
