#pragma once

#include <optional>
#include <string>

#include "link/drive_value.h"
#include "models/monitor_profile.h"

// How one sampled drive value becomes what the graph monitor shows: the text of the value
// grid, and the number the chart plots, which is that text read back (so the rounding
// shows in the curve as it does in the grid).
namespace tarvo::monitor {

struct SampleValue {
  std::string text;
  double number = 0.0;
};

// None for a switched-off series, or when the drive's value holds no number (the sample
// is then skipped for that series).
std::optional<SampleValue> sampleValue(const models::MonitorSignal& signal,
                                       const link::DriveValue& value);

// The signal of selector item `index`; none for "*None" or an index without an item.
const models::MonitorSignal* signalAt(const models::GraphMonitorProfile& graph, int index);

}  // namespace tarvo::monitor
