#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <functional>

#include "link/port/drive_link.h"
#include "models/monitor_profile.h"
#include "monitor/sample_store.h"

// The graph monitor's sampling loop, shared by the monitor window and the tuning chart:
// samples back to back, without a pause, as fast as the link answers. One sample is one
// block read of the model's signals, or on the character link one read per active
// series; each series then takes the value of its selected signal into the store. A
// read without a valid reply skips the sample; a lost link ends the loop.
namespace tarvo::monitor {

class MonitorSampler : public QObject {
  Q_OBJECT

 public:
  // The signal series `series` shows now (none: switched off); asked every sample, so a
  // selector change takes effect with the next one.
  using SelectedSignal = std::function<const models::MonitorSignal*(std::size_t series)>;

  MonitorSampler(const models::GraphMonitorProfile& graph, link::DriveLink& drive,
                 SampleStore& store, std::size_t seriesCount, SelectedSignal selected,
                 QObject* parent = nullptr);
  ~MonitorSampler() override;

  // Starts the loop; nothing while it runs.
  void start();
  // Asks the loop to end and returns once it has finished the read it is in.
  void stop();
  [[nodiscard]] bool running() const { return m_running; }

 Q_SIGNALS:
  // A sample was stored (the counter moved, and the series that got a value grew).
  void sampleTaken();
  // The loop ended because the link was lost; the link's loss flag has been cleared.
  void linkLost();
  void finished();

 private:
  static QCoro::Task<> run(QPointer<MonitorSampler> self);
  QCoro::Task<bool> takeOneSample();

  const models::GraphMonitorProfile& m_graph;
  link::DriveLink& m_drive;
  SampleStore& m_store;
  std::size_t m_seriesCount;
  SelectedSignal m_selected;
  bool m_running = false;
  bool m_stopRequested = false;
};

// The drive address of a monitor signal.
models::ParameterTarget signalTarget(const models::MonitorSignal& signal);

}  // namespace tarvo::monitor
