#pragma once

#include <QString>

#include "models/parameter_target.h"
#include "testop/read_loop.h"

// One value read back to back while a page shows it live (the simulation page's motor
// speed, the teaching window's position).
namespace tarvo::testop {

class LiveValueReader : public ReadLoop {
  Q_OBJECT

 public:
  LiveValueReader(link::DriveLink& drive, models::ParameterTarget target,
                  QObject* parent = nullptr);

  // Values read since the reader was made.
  [[nodiscard]] int valuesRead() const { return m_valuesRead; }

 Q_SIGNALS:
  // A value as a page shows it; not emitted once a stop was asked for.
  void valueRead(const QString& text);

 protected:
  QCoro::Task<bool> readOnce() override;

 private:
  models::ParameterTarget m_target;
  int m_valuesRead = 0;
};

}  // namespace tarvo::testop
