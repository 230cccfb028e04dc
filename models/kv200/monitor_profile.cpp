#include "models/kv200_family/monitor_profile.h"
#include "models/model_folders.h"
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

// "Motor Speed[RPM]", "CMD Pulse", "Load Rate[%]", "Max Load Rate[%]" when the window opens.
constexpr MonitorProfile kProfile = kv200_family::graphMonitorFor(kSignals, {0, 2, 7, 8}, {10, 10});

}  // namespace

const MonitorProfile& monitorProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv200
