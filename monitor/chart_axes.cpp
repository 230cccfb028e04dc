/*
 * Moves a chart's sample and value ranges as samples arrive and when Zoom or Auto is pressed, and
 * finds the value range covering both series. followNewestPoint runs after each plotted sample.
 * zoomToNewest and autoScale only set ranges and the autoValue flag. valueBounds feeds the fit
 * that drawChart applies while autoValue is on.
 */
#include "monitor/chart_axes.h"

#include <algorithm>

namespace tarvo::monitor {

void followNewestPoint(ChartAxes& axes, const SampleSeries& firstSeries, bool followMode) {
  if (firstSeries.empty()) {
    return;
  }
  // With 101 points the newest index is 100, so an axis ending at 99 moves to end at 100. It moves
  // one step per call however far behind it is.
  const auto newestIndex = static_cast<double>(firstSeries.size() - 1);
  if (newestIndex > axes.sample.maximum) {
    axes.sample.scroll(1.0);
  }
  const double newest = firstSeries.newest();
  // The scroll is by the change since lastFollowed, not toward the centre. For example, an axis
  // centred at 50 with lastFollowed 40 and newest 45 moves by 5 and is then centred at 55.
  if (newest != axes.value.centre()) {
    if (followMode) {
      axes.value.scroll(newest - axes.lastFollowed);
    }
    axes.lastFollowed = newest;
  }
}

void zoomToNewest(ChartAxes& axes, const SampleSeries& series, double sampleRange,
                  double valueRange) {
  if (series.empty()) {
    return;
  }
  axes.autoValue = false;
  axes.value = {series.newest() - valueRange, series.newest() + valueRange};
  // Only the minimum moves and sample.maximum is kept: 200 points with range 50 start the axis at
  // 149.
  axes.sample.minimum = static_cast<double>(series.size() - 1) - sampleRange;
}

void autoScale(ChartAxes& axes, const SampleSeries& series, double sampleRange) {
  if (series.empty()) {
    return;
  }
  axes.autoValue = true;
  axes.sample.minimum = static_cast<double>(series.size() - 1) - sampleRange;
}

std::optional<AxisRange> valueBounds(const SampleSeries& first, const SampleSeries& second) {
  std::optional<AxisRange> bounds;
  for (const SampleSeries* series : {&first, &second}) {
    // A series without extremes is skipped, so one empty series leaves the other's bounds alone
    // and two empty series give none.
    const std::optional<SeriesExtremes> extremes = series->extremes(0, series->size());
    if (!extremes) {
      continue;
    }
    const double low = (*series)[extremes->lowest];
    const double high = (*series)[extremes->highest];
    if (!bounds) {
      bounds = AxisRange{low, high};
    } else {
      bounds->minimum = std::min(bounds->minimum, low);
      bounds->maximum = std::max(bounds->maximum, high);
    }
  }
  return bounds;
}

}  // namespace tarvo::monitor
