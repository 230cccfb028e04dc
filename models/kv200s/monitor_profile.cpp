#include "models/kv200_family/monitor_profile.h"
#include "models/model_folders.h"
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

// "CMD Position", "Current Position", "Load Rate[%]", "Max Load Rate[%]" when the window
// opens.
constexpr MonitorProfile kProfile = kv200_family::graphMonitorFor(kSignals, {0, 1, 6, 7}, {10, 8});

}  // namespace

const MonitorProfile& monitorProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200s
