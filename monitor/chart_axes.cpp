#include "monitor/chart_axes.h"

#include <algorithm>

namespace tarvo::monitor {

void followNewestPoint(ChartAxes& axes, std::span<const double> firstSeries, bool followMode) {
  if (firstSeries.empty()) {
    return;
  }
  const auto newestIndex = static_cast<double>(firstSeries.size() - 1);
  if (newestIndex > axes.sample.maximum) {
    axes.sample.scroll(1.0);
  }
  const double newest = firstSeries.back();
  if (newest != axes.value.centre()) {
    if (followMode) {
      axes.value.scroll(newest - axes.lastFollowed);
    }
    axes.lastFollowed = newest;
  }
}

void zoomToNewest(ChartAxes& axes, std::span<const double> series, double sampleRange,
                  double valueRange) {
  if (series.empty()) {
    return;
  }
  axes.autoValue = false;
  axes.value = {series.back() - valueRange, series.back() + valueRange};
  axes.sample.minimum = static_cast<double>(series.size() - 1) - sampleRange;
}

void autoScale(ChartAxes& axes, std::span<const double> series, double sampleRange) {
  if (series.empty()) {
    return;
  }
  axes.autoValue = true;
  axes.sample.minimum = static_cast<double>(series.size() - 1) - sampleRange;
}

std::optional<AxisRange> valueBounds(std::span<const double> first,
                                     std::span<const double> second) {
  std::optional<AxisRange> bounds;
  for (const std::span<const double> series : {first, second}) {
    if (series.empty()) {
      continue;
    }
    const auto [low, high] = std::minmax_element(series.begin(), series.end());
    if (!bounds) {
      bounds = AxisRange{*low, *high};
    } else {
      bounds->minimum = std::min(bounds->minimum, *low);
      bounds->maximum = std::max(bounds->maximum, *high);
    }
  }
  return bounds;
}

}  // namespace tarvo::monitor
