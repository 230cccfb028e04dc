#include "testop/live_value_reader.h"

#include "params/page_logic.h"
#include "ui/language.h"

namespace tarvo::testop {

LiveValueReader::LiveValueReader(link::DriveLink& drive, models::ParameterTarget target,
                                 QObject* parent)
    : ReadLoop(drive, false, parent), m_target(target) {}

QCoro::Task<bool> LiveValueReader::readOnce() {
  QPointer<LiveValueReader> self(this);
  const models::ParameterTarget target = m_target;
  const auto value = co_await drive().readParameter(target);
  if (!self || !value) {
    co_return false;
  }
  if (!stopRequested()) {
    ++m_valuesRead;
    Q_EMIT valueRead(ui::shownText(params::valueText(target.descriptor, *value)));
  }
  co_return true;
}

}  // namespace tarvo::testop
