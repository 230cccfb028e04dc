#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "models/english_loaders/monitor_profile.h"
#include "models/monitor_profile.h"

// The graph monitor of the KV-200 and the KV-200S: the English texts, one block of status
// registers per sample, no gain tuning. Each model names its signals.
namespace tarvo::models::kv200_family {

constexpr MonitorProfile graphMonitorFor(
    std::span<const MonitorSignal> signals,
    std::array<std::uint8_t, kMonitorSeriesCount> defaultSelection, MonitorBlockRead sampleBlock) {
  return MonitorProfile{
      .graph = statusBlockMonitor(english_loaders::monitorCaptions("Monitoring Window"), signals,
                                  defaultSelection, sampleBlock,
                                  english_loaders::kMonitorLinkLostMessage),
      .tuning = {},
  };
}

}  // namespace tarvo::models::kv200_family
