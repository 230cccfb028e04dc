/*
 * A ReadLoop whose every pass reads all its targets in one readParameters call and emits them as
 * display texts in target order.
 */
#include "testop/live_value_reader.h"

#include "params/page_logic.h"
#include "ui/language.h"

namespace tarvo::testop {

LiveValueReader::LiveValueReader(link::DriveLink& drive,
                                 std::vector<models::ParameterTarget> targets, QObject* parent)
    : ReadLoop(drive, false, parent), m_targets(std::move(targets)) {}

QCoro::Task<bool> LiveValueReader::readOnce() {
  QPointer<LiveValueReader> self(this);
  // A copy, so the target list stays fixed across the await.
  const std::vector<models::ParameterTarget> targets = m_targets;
  const auto values = co_await drive().readParameters(targets, {});
  // A missing reply, or one whose length differs from the target count, fails the pass and nothing
  // is emitted.
  if (!self || !values || values->size() != targets.size()) {
    co_return false;
  }
  // After a stop request the reply still counts as a successful pass, but it is neither counted
  // nor emitted.
  if (!stopRequested()) {
    ++m_valuesRead;
    QStringList texts;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      texts.append(ui::shownText(params::valueText(targets[i].descriptor, (*values)[i])));
    }
    Q_EMIT textsRead(texts);
  }
  co_return true;
}

}  // namespace tarvo::testop
