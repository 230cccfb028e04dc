#include "models/monitor_profile.h"

namespace tarvo::models::kv200s {
namespace {

// Status registers 10..17 (St-01 to St-08), read as one block per sample. Items 1 to 6
// keep the decimals of their status item; the two load rates are whole numbers.
constexpr std::array<MonitorSignal, 8> kSignals{{
    {"CMD Position", SignalFormat::Rounded, -1, 10, '\0'},
    {"Current Position", SignalFormat::Rounded, -1, 11, '\0'},
    {"Position Error", SignalFormat::Rounded, -1, 12, '\0'},
    {"Motor Speed[r/min]", SignalFormat::Rounded, -1, 13, '\0'},
    {"Limit Speed[r/min]", SignalFormat::Rounded, -1, 14, '\0'},
    {"Torque Limit[%]", SignalFormat::Rounded, 0, 15, '\0'},
    {"Load Rate[%]", SignalFormat::WholeNumber, 0, 16, '\0'},
    {"Max Load Rate[%]", SignalFormat::WholeNumber, 0, 17, '\0'},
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
            // "CMD Position", "Current Position", "Load Rate[%]", "Max Load Rate[%]"
            .defaultSelection = {0, 1, 6, 7},
            .sampling = SamplingMode::StatusBlock,
            .sampleBlock = {10, 8},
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

}  // namespace tarvo::models::kv200s
