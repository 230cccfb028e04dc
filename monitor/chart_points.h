#pragma once

#include <cstddef>
#include <vector>

#include "monitor/chart_axes.h"
#include "monitor/sample_series.h"

// What a chart is given to draw one series: only the points of the sample range in view,
// so the chart holds a screenful however long the recording. Where more than two points
// fall on one pixel column, the column keeps its first, lowest, highest and last point:
// the line covers the same pixels as the line through every point, and a one-sample
// spike stays visible.
namespace tarvo::monitor {

struct ChartLine {
  std::vector<double> samples;  // a point's sample-axis position: its index
  std::vector<double> values;
};

// The points of `series` to draw on a chart `columns` pixels wide whose sample axis shows
// `sampleAxis`: those in the range and the nearest one outside it on either side (the
// line runs on to the frame), reduced per pixel column as above when there are more than
// two points per column. In ascending sample order.
ChartLine pointsToDraw(const SampleSeries& series, const AxisRange& sampleAxis, int columns);

}  // namespace tarvo::monitor
