#pragma once

#include <string_view>

#include "models/monitor_profile.h"

// The graph monitor texts of the English loaders (KV-200S, KV-200, KV-100).
namespace tarvo::models::english_loaders {

inline constexpr std::string_view kMonitorLinkLostMessage = "Check Comport and Cable!";

// The captions, under the model's window caption.
constexpr MonitorCaptions monitorCaptions(std::string_view window) {
  return MonitorCaptions{.window = window,
                         .start = "Start",
                         .stop = "Stop",
                         .close = "Close",
                         .saveChart1 = "Chart1 Save",
                         .saveChart2 = "Chart2 Save"};
}

}  // namespace tarvo::models::english_loaders
