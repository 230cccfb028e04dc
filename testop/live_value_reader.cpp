#include "testop/live_value_reader.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <chrono>

#include "link/port/run_and_wait.h"
#include "params/page_logic.h"

namespace tarvo::testop {
namespace {

// With the port closed every read fails at once: the loop pauses instead of spinning.
constexpr std::chrono::milliseconds kClosedPortPause{200};

}  // namespace

LiveValueReader::LiveValueReader(link::DriveLink& drive, models::ParameterTarget target,
                                 QObject* parent)
    : QObject(parent), m_drive(drive), m_target(target) {}

LiveValueReader::~LiveValueReader() {
  m_stopRequested = true;
}

void LiveValueReader::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  m_stopRequested = false;
  run(QPointer<LiveValueReader>(this));
}

void LiveValueReader::stop() {
  m_stopRequested = true;
  if (!m_running) {
    return;
  }
  link::runAndWait([](LiveValueReader* reader) -> QCoro::Task<> {
    co_await qCoro(reader, &LiveValueReader::finished);
  }(this));
}

QCoro::Task<> LiveValueReader::run(QPointer<LiveValueReader> self) {
  const models::ParameterTarget target = self->m_target;
  link::DriveLink& drive = self->m_drive;
  while (self && !self->m_stopRequested) {
    const auto value = co_await drive.readParameter(target);
    if (!self) {
      co_return;
    }
    if (value && !self->m_stopRequested) {
      ++self->m_valuesRead;
      Q_EMIT self->valueRead(QString::fromStdString(params::valueText(target.descriptor, *value)));
    }
    if (self && !drive.port().isOpen()) {
      co_await QCoro::sleepFor(kClosedPortPause);
    }
  }
  if (self) {
    self->m_running = false;
    Q_EMIT self->finished();
  }
}

}  // namespace tarvo::testop
