#pragma once

#include <QObject>

#include <chrono>

class QSocketNotifier;
class QTimer;

// A one-shot alarm to the microsecond, for waking when a known number of bytes has
// crossed the line: at 57600 baud a byte takes 174 µs, and a timer counted in whole
// milliseconds would wake either while bytes are still coming (each then wakes the
// program again) or up to a millisecond after the reply is in. On Linux it is a timer
// descriptor watched by the event loop; elsewhere a precise Qt timer rounded up to the
// millisecond.
namespace tarvo::link {

class WireAlarm : public QObject {
  Q_OBJECT

 public:
  explicit WireAlarm(QObject* parent = nullptr);
  ~WireAlarm() override;
  WireAlarm(const WireAlarm&) = delete;
  WireAlarm& operator=(const WireAlarm&) = delete;

  // Rings once after `time` (a running alarm is set again).
  void start(std::chrono::microseconds time);
  void stop();
  [[nodiscard]] bool isActive() const { return m_active; }

 Q_SIGNALS:
  void rang();

 private:
  void ring();

  bool m_active = false;
  int m_descriptor = -1;
  QSocketNotifier* m_notifier = nullptr;
  QTimer* m_timer = nullptr;
};

}  // namespace tarvo::link
