/*
 * Builds a monitor signal's drive address and takes one sample of the graph monitor's loop.
 * readOnce moves the store's counter, reads the chosen signals in one readParameters call, gives
 * each series its signal's value, stamps the rows with the reply's arrival time and signals
 * sampleTaken. `targets` and `read` are filled side by side, so reply entry i belongs to read[i].
 */
#include "monitor/monitor_sampler.h"

#include "monitor/sample_value.h"

namespace tarvo::monitor {

models::ParameterTarget signalTarget(const models::MonitorSignal& signal) {
  models::ParameterTarget target;
  if (signal.itemCode != '\0') {
    // Monitor item "W" 0n of the character link.
    target.letter = 'W';
    // A digit code gives its number: '3' becomes 3.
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
    : ReadLoop(drive, true, parent),
      m_graph(graph),
      m_store(store),
      m_seriesCount(seriesCount),
      m_selected(std::move(selected)) {}

QCoro::Task<bool> MonitorSampler::readOnce() {
  // The sampler may be deleted while the read is awaited; the guard tells whether it still exists.
  QPointer<MonitorSampler> self(this);
  // The counter moves before the read, whatever the reply brings.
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
  const auto values = co_await drive().readParameters(std::move(targets), {});
  if (!self || !values) {
    co_return false;
  }
  for (std::size_t series = 0; series < m_seriesCount; ++series) {
    const models::MonitorSignal* signal = m_selected(series);
    for (std::size_t i = 0; signal != nullptr && i < read.size() && i < values->size(); ++i) {
      // Matched by pointer, so the selected signal must be the very object that was read; two
      // series on one signal each find it.
      if (read[i] == signal) {
        if (const auto value = sampleValue(*signal, (*values)[i])) {
          m_store.append(series, value->number);
        }
        break;
      }
    }
  }
  m_store.stampRows(SampleTimes::Clock::now());
  Q_EMIT sampleTaken();
  co_return true;
}

}  // namespace tarvo::monitor
