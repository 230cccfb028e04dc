#include "models/monitor_profile.h"

namespace tarvo::models::kv200 {
namespace {

// Status registers 10..19 (St-01 to St-10), read as one block per sample. The items keep
// the decimals of their status item, except the two load rates, which are whole numbers.
constexpr std::array<MonitorSignal, 10> kSignals{{
    {"Motor Speed[RPM]", SignalFormat::Rounded, -1, 10, '\0'},
    {"CMD Speed[RPM]", SignalFormat::Rounded, -1, 11, '\0'},
    {"CMD Pulse", SignalFormat::Rounded, -1, 12, '\0'},
    {"Feedback Pulse", SignalFormat::Rounded, -1, 13, '\0'},
    {"Pulse ERR", SignalFormat::Rounded, -1, 14, '\0'},
    {"Speed Limit[RPM]", SignalFormat::Rounded, -1, 15, '\0'},
    {"Torque Limit[%]", SignalFormat::Rounded, 0, 16, '\0'},
    {"Load Rate[%]", SignalFormat::WholeNumber, 0, 17, '\0'},
    {"Max Load Rate[%]", SignalFormat::WholeNumber, 0, 18, '\0'},
    {"Inertia Ratio", SignalFormat::Rounded, 0, 19, '\0'},
}};

constexpr MonitorProfile kProfile{
    .graph =
        {
            .captions = {.window = "Monitoring Window",
                         .start = "Start",
                         .stop = "Stop",
                         .close = "Close",
                         .saveChart1 = "Chart1 Save",
                         .saveChart2 = "Chart2 Save"},
            .signalItems = kSignals,
            // "Motor Speed[RPM]", "CMD Pulse", "Load Rate[%]", "Max Load Rate[%]"
            .defaultSelection = {0, 2, 7, 8},
            .sampling = SamplingMode::StatusBlock,
            .sampleBlock = {10, 10},
            .readRequestPrefix = "",
            .linkLostMessage = "Check Comport and Cable!",
            .seriesCanBeOff = false,
            .noSignalMessage = "",
            .padSeriesOnStart = false,
            .zoomAfterStart = false,
            .clearOnClose = true,
        },
    .tuning = {},
};

}  // namespace

const MonitorProfile& monitorProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
