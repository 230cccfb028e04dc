#include "monitor/monitor_sampler.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <chrono>

#include "link/port/run_and_wait.h"
#include "monitor/sample_value.h"

namespace tarvo::monitor {
namespace {

// With the port closed every read fails at once: the loop pauses instead of spinning.
constexpr std::chrono::milliseconds kClosedPortPause{200};

}  // namespace

models::ParameterTarget signalTarget(const models::MonitorSignal& signal) {
  models::ParameterTarget target;
  if (signal.itemCode != '\0') {
    // Monitor item "W" 0n of the character link.
    target.letter = 'W';
    target.number = signal.itemCode - '0';
  } else {
    target.descriptor = link::makeDescriptor(signal.registerAddress, link::ValueKind::Float,
                                             -1.0e9F, 1.0e9F, signal.decimals);
  }
  return target;
}

MonitorSampler::MonitorSampler(const models::GraphMonitorProfile& graph, link::DriveLink& drive,
                               SampleStore& store, std::size_t seriesCount, SelectedSignal selected,
                               QObject* parent)
    : QObject(parent),
      m_graph(graph),
      m_drive(drive),
      m_store(store),
      m_seriesCount(seriesCount),
      m_selected(std::move(selected)) {}

MonitorSampler::~MonitorSampler() {
  m_stopRequested = true;  // the loop holds a guarded pointer and ends after its read
}

void MonitorSampler::start() {
  if (m_running) {
    return;
  }
  m_running = true;
  m_stopRequested = false;
  run(QPointer<MonitorSampler>(this));
}

void MonitorSampler::stop() {
  m_stopRequested = true;
  if (!m_running) {
    return;
  }
  link::runAndWait([](MonitorSampler* sampler) -> QCoro::Task<> {
    co_await qCoro(sampler, &MonitorSampler::finished);
  }(this));
}

QCoro::Task<> MonitorSampler::run(QPointer<MonitorSampler> self) {
  link::DriveLink& drive = self->m_drive;
  bool lost = false;
  while (self && !self->m_stopRequested) {
    if (drive.linkLost()) {
      // The user may start again once the line is back.
      drive.clearLinkLoss();
      drive.clearLink();
      lost = true;
      break;
    }
    const bool sampled = co_await self->takeOneSample();
    if (!self) {
      co_return;
    }
    if (sampled) {
      Q_EMIT self->sampleTaken();
    } else if (!drive.port().isOpen()) {
      co_await QCoro::sleepFor(kClosedPortPause);
    }
  }
  if (self) {
    self->m_running = false;
    Q_EMIT self->finished();
    if (lost) {
      Q_EMIT self->linkLost();
    }
  }
}

QCoro::Task<bool> MonitorSampler::takeOneSample() {
  QPointer<MonitorSampler> self(this);
  m_store.nextSample();
  std::vector<models::ParameterTarget> targets;
  std::vector<const models::MonitorSignal*> read;
  if (m_graph.sampling == models::SamplingMode::StatusBlock) {
    for (const models::MonitorSignal& signal : m_graph.signalItems) {
      if (signal.format != models::SignalFormat::Off) {
        targets.push_back(signalTarget(signal));
        read.push_back(&signal);
      }
    }
  } else {
    for (std::size_t series = 0; series < m_seriesCount; ++series) {
      if (const models::MonitorSignal* signal = m_selected(series)) {
        targets.push_back(signalTarget(*signal));
        read.push_back(signal);
      }
    }
  }
  const auto values = co_await m_drive.readParameters(std::move(targets), {});
  if (!self || !values) {
    co_return false;
  }
  for (std::size_t series = 0; series < m_seriesCount; ++series) {
    const models::MonitorSignal* signal = m_selected(series);
    for (std::size_t i = 0; signal != nullptr && i < read.size() && i < values->size(); ++i) {
      if (read[i] == signal) {
        if (const auto value = sampleValue(*signal, (*values)[i])) {
          m_store.append(series, value->number);
        }
        break;
      }
    }
  }
  co_return true;
}

}  // namespace tarvo::monitor
