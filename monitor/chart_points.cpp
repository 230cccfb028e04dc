#include "monitor/chart_points.h"

#include <algorithm>
#include <cmath>

namespace tarvo::monitor {
namespace {

// Points per pixel column up to which every point is drawn.
constexpr std::size_t kPointsPerColumn = 2;
// What a reduced column keeps at most: its first, lowest, highest and last point.
constexpr std::size_t kKeptPerColumn = 4;

// `position` rounded to a whole index by `round`, kept within [low, limit].
std::size_t clampedIndex(double position, double (*round)(double), std::size_t low,
                         std::size_t limit) {
  const double rounded = round(position);
  if (!(rounded > static_cast<double>(low))) {
    return low;
  }
  return rounded >= static_cast<double>(limit) ? limit : static_cast<std::size_t>(rounded);
}

void addPoint(ChartLine& line, const SampleSeries& series, std::size_t index) {
  line.samples.push_back(static_cast<double>(index));
  line.values.push_back(series[index]);
}

}  // namespace

ChartLine pointsToDraw(const SampleSeries& series, const AxisRange& sampleAxis, int columns) {
  ChartLine line;
  if (series.empty() || !std::isfinite(sampleAxis.minimum) || !std::isfinite(sampleAxis.maximum) ||
      sampleAxis.maximum < sampleAxis.minimum) {
    return line;
  }
  const std::size_t count = series.size();
  // Only the points in memory are drawn: older ones were archived.
  const std::size_t kept = series.firstKept();
  // The points in view, [inFirst, inEnd), and the neighbour on either side.
  const std::size_t inFirst = clampedIndex(sampleAxis.minimum, std::ceil, kept, count);
  const std::size_t inEnd = std::max(
      inFirst, clampedIndex(std::floor(sampleAxis.maximum) + 1.0, std::floor, kept, count));
  const std::size_t first = inFirst > kept ? inFirst - 1 : kept;
  const std::size_t end = std::min(count, inEnd + 1);
  if (first >= end) {
    return line;
  }
  const auto columnCount = static_cast<std::size_t>(std::max(columns, 1));
  if (inEnd - inFirst <= kPointsPerColumn * columnCount) {
    for (std::size_t i = first; i < end; ++i) {
      addPoint(line, series, i);
    }
    return line;
  }
  line.samples.reserve(kKeptPerColumn * columnCount + 2);
  line.values.reserve(kKeptPerColumn * columnCount + 2);
  if (first < inFirst) {
    addPoint(line, series, first);
  }
  // Column c holds the points from the sample position at its left edge up to the next
  // column's; the positions only grow with c, so every point in view is in one column.
  const double width = (sampleAxis.maximum - sampleAxis.minimum) / static_cast<double>(columnCount);
  std::size_t columnStart = inFirst;
  for (std::size_t column = 1; column <= columnCount; ++column) {
    const std::size_t columnEnd =
        column == columnCount
            ? inEnd
            : std::clamp(clampedIndex(sampleAxis.minimum + static_cast<double>(column) * width,
                                      std::ceil, kept, count),
                         columnStart, inEnd);
    if (columnEnd - columnStart <= kKeptPerColumn) {
      for (std::size_t i = columnStart; i < columnEnd; ++i) {
        addPoint(line, series, i);
      }
    } else {
      const SeriesExtremes extremes = *series.extremes(columnStart, columnEnd);
      const std::size_t earlier = std::min(extremes.lowest, extremes.highest);
      const std::size_t later = std::max(extremes.lowest, extremes.highest);
      addPoint(line, series, columnStart);
      std::size_t added = columnStart;
      for (const std::size_t index : {earlier, later}) {
        if (index > added && index < columnEnd - 1) {
          addPoint(line, series, index);
          added = index;
        }
      }
      addPoint(line, series, columnEnd - 1);
    }
    columnStart = columnEnd;
  }
  if (inEnd < end) {
    addPoint(line, series, inEnd);
  }
  return line;
}

}  // namespace tarvo::monitor
