#pragma once

#include <functional>

#include "models/monitor_profile.h"
#include "monitor/sample_store.h"
#include "testop/read_loop.h"

// The graph monitor's sampling loop, shared by the monitor window and the tuning chart:
// samples back to back, without a pause, as fast as the link answers. One sample is one
// block read of the model's signals, or on the character link one read per active
// series; each series then takes the value of its selected signal into the store. A
// read without a valid reply skips the sample; a lost link ends the loop.
namespace tarvo::monitor {

class MonitorSampler : public testop::ReadLoop {
  Q_OBJECT

 public:
  // The signal series `series` shows now (none: switched off); asked every sample, so a
  // selector change takes effect with the next one.
  using SelectedSignal = std::function<const models::MonitorSignal*(std::size_t series)>;

  MonitorSampler(const models::GraphMonitorProfile& graph, link::DriveLink& drive,
                 SampleStore& store, std::size_t seriesCount, SelectedSignal selected,
                 QObject* parent = nullptr);

 Q_SIGNALS:
  // A sample was stored (the counter moved, and the series that got a value grew).
  void sampleTaken();

 protected:
  QCoro::Task<bool> readOnce() override;

 private:
  const models::GraphMonitorProfile& m_graph;
  SampleStore& m_store;
  std::size_t m_seriesCount;
  SelectedSignal m_selected;
};

// The drive address of a monitor signal.
models::ParameterTarget signalTarget(const models::MonitorSignal& signal);

}  // namespace tarvo::monitor
