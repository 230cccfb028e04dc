/*
 * Defines the KV-100 monitor graph as one constant profile: a list of seven selectable series,
 * where entry 0 turns a series off and each other entry carries the code character its own read
 * request ends with. The graph settings sample every active series with a separate request, and
 * the accessor hands out a reference to that constant.
 */
#include "models/english_loaders/monitor_profile.h"
#include "models/model_folders.h"
#include "models/monitor_profile.h"

namespace tarvo::models::kv100 {
namespace {

// Each active series is read by itself over the character link as the status item
// 'W' '0' <code>; "*None" switches a series off.
constexpr std::array<MonitorSignal, 7> kSignals{{
    {"*None", SignalFormat::Off, 0, 0, '\0'},
    {"Motor Speed[RPM]", SignalFormat::AsReceived, 0, 0, '1'},
    {"CMD Speed[RPM]", SignalFormat::AsReceived, 0, 0, '2'},
    {"CMD Pulse", SignalFormat::AsReceived, 0, 0, '3'},
    {"Feedback Pulse", SignalFormat::AsReceived, 0, 0, '4'},
    {"Load Rate[%]", SignalFormat::AsReceived, 0, 0, '8'},
    {"Max Load Rate[%]", SignalFormat::AsReceived, 0, 0, '9'},
}};

// The four entries of defaultSelection are all index 0 into kSignals, so every series starts on
// "*None"; seriesCanBeOff allows a series to stay there, and tuning is left empty.
constexpr MonitorProfile kProfile{
    .graph =
        {
            .captions = english_loaders::monitorCaptions("Form_Chart"),
            .signalItems = kSignals,
            .defaultSelection = {0, 0, 0, 0},
            .sampling = SamplingMode::PerSignalRequests,
            .sampleBlock = {0, 0},
            .readRequestPrefix = "PRW0",
            .linkLostMessage = english_loaders::kMonitorLinkLostMessage,
            .seriesCanBeOff = true,
            .noSignalMessage = "No Parameter is Choosen.",
            .padSeriesOnStart = true,
            .zoomAfterStart = true,
            .clearOnClose = false,
        },
    .tuning = {},
};

}  // namespace

// The reference points at a namespace-scope constant, so it stays valid for the whole run of the
// program.
const MonitorProfile& monitorProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv100
