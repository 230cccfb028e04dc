#pragma once

#include <QStringList>

#include <vector>

#include "models/parameter_target.h"
#include "testop/read_loop.h"

// Several values read back to back, in one request where the link allows it, while a
// window shows them live (the jog window's motor speed and position).
namespace tarvo::testop {

class LiveValuesReader : public ReadLoop {
  Q_OBJECT

 public:
  LiveValuesReader(link::DriveLink& drive, std::vector<models::ParameterTarget> targets,
                   QObject* parent = nullptr);

  // Readings since the reader was made.
  [[nodiscard]] int readings() const { return m_readings; }

 Q_SIGNALS:
  // The values as a page shows them, in the targets' order; not emitted once a stop was
  // asked for.
  void valuesRead(const QStringList& texts);

 protected:
  QCoro::Task<bool> readOnce() override;

 private:
  std::vector<models::ParameterTarget> m_targets;
  int m_readings = 0;
};

}  // namespace tarvo::testop
