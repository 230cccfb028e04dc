#pragma once

#include <QStringList>

#include <vector>

#include "models/parameter_target.h"
#include "testop/read_loop.h"

// Values read back to back while a page shows them live (the simulation page's motor
// speed, the teaching window's position, the jog window's speed and position): all of
// them each time, in one request where the link allows it.
namespace tarvo::testop {

class LiveValueReader : public ReadLoop {
  Q_OBJECT

 public:
  LiveValueReader(link::DriveLink& drive, std::vector<models::ParameterTarget> targets,
                  QObject* parent = nullptr);

  // Readings since the reader was made.
  [[nodiscard]] int valuesRead() const { return m_valuesRead; }

 Q_SIGNALS:
  // The values as a page shows them, in the targets' order; not emitted once a stop was
  // asked for.
  void textsRead(const QStringList& texts);

 protected:
  QCoro::Task<bool> readOnce() override;

 private:
  std::vector<models::ParameterTarget> m_targets;
  int m_valuesRead = 0;
};

}  // namespace tarvo::testop
