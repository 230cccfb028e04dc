#pragma once

#include <optional>

#include "monitor/sample_series.h"

// The axes of one graph monitor chart and how they move: the sample axis follows the
// newest point, the value axis follows the chart's first series while follow mode is on,
// and "Zoom" and "Auto" frame the newest points. Pure arithmetic; the chart widget only
// draws what these ranges say.
namespace tarvo::monitor {

struct AxisRange {
  double minimum = 0.0;
  double maximum = 0.0;

  [[nodiscard]] double centre() const { return (maximum + minimum) / 2.0; }
  // Moves the range by `delta`, keeping its width.
  void scroll(double delta) {
    minimum += delta;
    maximum += delta;
  }
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

struct ChartAxes {
  AxisRange sample;
  AxisRange value;
  bool autoValue = false;  // the value axis fits the data ("Auto")
  // The first series' value the value axis last followed. It outlives "Clear" and the
  // window: only the program's start sets it to 0.
  double lastFollowed = 0.0;
};

// After a sample was plotted. `firstSeries` is the chart's first series (series 1 or 3):
// when its newest point lies beyond the sample axis, that axis scrolls on by one; when its
// newest value is off the value axis' centre, the axis scrolls by the change since the
// value it last followed (follow mode on), and that value is remembered either way.
void followNewestPoint(ChartAxes& axes, const SampleSeries& firstSeries, bool followMode);

// "Zoom": the value axis becomes the newest value ± `valueRange`, the sample axis starts
// `sampleRange` points before the newest; automatic value scaling goes off. Nothing
// without a point.
void zoomToNewest(ChartAxes& axes, const SampleSeries& series, double sampleRange,
                  double valueRange);

// "Auto": automatic value scaling on; the sample axis starts `sampleRange` points before
// the newest. Nothing without a point.
void autoScale(ChartAxes& axes, const SampleSeries& series, double sampleRange);

// The value range that shows every point of both series (for automatic scaling), found
// from the series' block summaries; none without a point.
std::optional<AxisRange> valueBounds(const SampleSeries& first, const SampleSeries& second);

}  // namespace tarvo::monitor
