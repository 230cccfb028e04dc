#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include "runtime/link/drive_link.h"

// A read repeated back to back, without a pause, for as long as a window wants it live
// (the simulation page's speed, the teaching window's position, the monitor's samples).
// It shares the link with the window's commands: a command stops it, which returns once
// the read in progress is over, and starts it again afterwards.
namespace tarvo::testop {

class ReadLoop : public QObject {
  Q_OBJECT

 public:
  // With `endsOnLostLink` a lost link ends the loop; its loss flag is then cleared, so
  // that the user may start again once the line is back.
  ReadLoop(link::DriveLink& drive, bool endsOnLostLink, QObject* parent);
  // The loop holds only a guarded pointer: it ends by itself after its read.
  ~ReadLoop() override;

  // Starts the loop; nothing while it runs.
  void start();
  // Asks the loop to end and returns once it has finished the read it is in.
  void stop();
  [[nodiscard]] bool running() const { return m_running; }

 Q_SIGNALS:
  void finished();
  // The loop ended because the link was lost (after finished).
  void linkLost();

 protected:
  // One read; false when nothing was read. It must guard itself: the loop may be
  // deleted while the read waits.
  virtual QCoro::Task<bool> readOnce() = 0;
  [[nodiscard]] link::DriveLink& drive() { return m_drive; }
  [[nodiscard]] bool stopRequested() const { return m_stopRequested; }

 private:
  static QCoro::Task<> run(QPointer<ReadLoop> self);

  link::DriveLink& m_drive;
  bool m_endsOnLostLink;
  bool m_running = false;
  bool m_stopRequested = false;
};

}  // namespace tarvo::testop
