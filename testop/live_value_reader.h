#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include "link/port/drive_link.h"
#include "models/parameter_target.h"

// One value read back to back, without a pause, for as long as a page wants it live
// (the motor speed of the simulation page, the position of the teaching window). The
// reader shares the link with the page's commands: a command stops it, which waits for
// the read in progress, and starts it again afterwards.
namespace tarvo::testop {

class LiveValueReader : public QObject {
  Q_OBJECT

 public:
  LiveValueReader(link::DriveLink& drive, models::ParameterTarget target,
                  QObject* parent = nullptr);
  // The loop holds only a guarded pointer: it ends by itself after its read.
  ~LiveValueReader() override;

  // Starts the loop; nothing while it runs.
  void start();
  // Asks the loop to end and returns once it has finished the read it is in.
  void stop();
  [[nodiscard]] bool running() const { return m_running; }
  // Values read since the reader was made.
  [[nodiscard]] int valuesRead() const { return m_valuesRead; }

 Q_SIGNALS:
  // A value as a page shows it; not emitted once a stop was asked for.
  void valueRead(const QString& text);
  void finished();

 private:
  static QCoro::Task<> run(QPointer<LiveValueReader> self);

  link::DriveLink& m_drive;
  models::ParameterTarget m_target;
  bool m_running = false;
  bool m_stopRequested = false;
  int m_valuesRead = 0;
};

}  // namespace tarvo::testop
