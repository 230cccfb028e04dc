// What a chart is given of a long recording: the series' chunks and block summaries (the
// extremes of any stretch, as a point-by-point scan finds them) and the points in view,
// reduced per pixel column without losing a peak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "monitor/chart_points.h"
#include "monitor/sample_series.h"
#include "sample_series_of.h"

namespace tarvo::monitor {
namespace {

using Points = std::vector<std::pair<double, double>>;

Points pointsOf(const ChartLine& line) {
  EXPECT_EQ(line.samples.size(), line.values.size());
  Points points;
  for (std::size_t i = 0; i < line.samples.size() && i < line.values.size(); ++i) {
    points.emplace_back(line.samples[i], line.values[i]);
  }
  return points;
}

// A wavy series with sharp single-point spikes and repeated values: its extremes are
// often shared by several points, and every so often lie alone in one block.
SampleSeries wavySeries(std::size_t count, std::vector<double>& values) {
  SampleSeries series;
  for (std::size_t i = 0; i < count; ++i) {
    double value = std::round(100.0 * std::sin(static_cast<double>(i) / 37.0));
    if (i % 997 == 500) {
      value = (i % 2 == 0 ? 1.0 : -1.0) * (1000.0 + static_cast<double>(i));
    }
    values.push_back(value);
    series.append(value);
  }
  return series;
}

TEST(SampleSeries, KeepsEveryPointAcrossChunksAndFindsTheExtremesOfAnyStretch) {
  std::vector<double> values;
  const std::size_t count = 2 * SampleSeries::kChunkPoints + 300;
  const SampleSeries series = wavySeries(count, values);
  ASSERT_EQ(series.size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(series[i], values[i]) << i;
  }
  EXPECT_EQ(series.newest(), values.back());

  const std::size_t chunk = SampleSeries::kChunkPoints;
  const std::size_t block = SampleSeries::kBlockPoints;
  const std::pair<std::size_t, std::size_t> stretches[]{
      {0, count},                       // the whole series
      {0, 1},                           // one point
      {3, block - 2},                   // inside one block
      {block, 2 * block},               // exactly one block
      {block - 1, 3 * block + 1},       // blocks with a point either side
      {chunk - 70, chunk + 70},         // across a chunk's end
      {chunk, 2 * chunk},               // exactly one chunk
      {chunk - 70, count},              // points, a block, a whole chunk, blocks
      {480, 530},                       // a spike in a partial stretch
      {2 * chunk + 100, count + 1000},  // past the end: clamped
  };
  for (const auto& [first, last] : stretches) {
    const std::size_t end = std::min(last, count);
    const auto lowest = std::min_element(values.begin() + first, values.begin() + end);
    const auto highest = std::max_element(values.begin() + first, values.begin() + end);
    const auto extremes = series.extremes(first, last);
    ASSERT_TRUE(extremes.has_value()) << first << ".." << last;
    EXPECT_EQ(extremes->lowest, static_cast<std::size_t>(lowest - values.begin()))
        << first << ".." << last << ": the first of the lowest";
    EXPECT_EQ(extremes->highest, static_cast<std::size_t>(highest - values.begin()))
        << first << ".." << last << ": the first of the highest";
  }
  EXPECT_FALSE(series.extremes(10, 10).has_value()) << "an empty stretch";
  EXPECT_FALSE(series.extremes(count, count + 5).has_value()) << "beyond the end";
}

TEST(SampleSeries, ClearAndPad) {
  SampleSeries series = seriesOf({4.0, -1.0});
  series.pad(3);
  EXPECT_EQ(series.size(), 5U);
  EXPECT_EQ(series[4], 0.0);
  series.clear();
  EXPECT_TRUE(series.empty());
  EXPECT_FALSE(series.extremes(0, 10).has_value());
  series.append(7.5);
  EXPECT_EQ(series.newest(), 7.5) << "usable again after clear";
}

TEST(ChartPoints, AreThePointsInViewWithTheirNeighboursReducedPerPixelColumn) {
  SampleSeries spike;
  for (int i = 0; i < 40; ++i) {
    spike.append(i == 17 ? 9.0 : 0.0);
  }
  SampleSeries ramp;
  for (int i = 0; i < 100; ++i) {
    ramp.append(i);
  }
  const SampleSeries empty;
  const SampleSeries five = seriesOf({1, 2, 3, 4, 5});
  const struct {
    std::string what;
    const SampleSeries& series;
    AxisRange axis;
    int columns;
    Points expected;
  } cases[]{
      {"fewer points than columns: all of them",
       five,
       {0, 4},
       100,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {"the neighbour outside either end", five, {1.5, 2.5}, 100, {{1, 2}, {2, 3}, {3, 4}}},
      {"the first samples on the initial axis", five, {-100, 0}, 100, {{0, 1}, {1, 2}}},
      {"a range beyond the data: only the last point, nothing in view",
       five,
       {10, 20},
       100,
       {{4, 5}}},
      {"an empty series", empty, {0, 100}, 100, {}},
      {"a spike inside a column survives",
       spike,
       {0, 39},
       4,
       {{0, 0}, {9, 0}, {10, 0}, {17, 9}, {19, 0}, {20, 0}, {29, 0}, {30, 0}, {39, 0}}},
      {"a ramp keeps each column's ends, and the neighbours",
       ramp,
       {10, 49.5},
       5,
       {{9, 9},
        {10, 10},
        {17, 17},
        {18, 18},
        {25, 25},
        {26, 26},
        {33, 33},
        {34, 34},
        {41, 41},
        {42, 42},
        {49, 49},
        {50, 50}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointsOf(pointsToDraw(c.series, c.axis, c.columns)), c.expected) << c.what;
  }
}

// Over a long recording, every pixel column of the reduced line reaches exactly the
// lowest and highest value of its points, so the line covers the pixels the line through
// every point covers; and the chart gets a few points per column, not the recording.
TEST(ChartPoints, EachColumnKeepsItsLowestAndHighestValue) {
  std::vector<double> values;
  const SampleSeries series = wavySeries(100'000, values);
  const AxisRange axis{1234.5, 98765.25};
  const int columns = 613;
  const ChartLine line = pointsToDraw(series, axis, columns);
  ASSERT_LE(line.samples.size(), 4U * columns + 2U);
  ASSERT_TRUE(std::is_sorted(line.samples.begin(), line.samples.end()));
  ASSERT_TRUE(std::adjacent_find(line.samples.begin(), line.samples.end()) == line.samples.end())
      << "no point twice";
  EXPECT_EQ(line.samples.front(), 1234.0) << "the neighbour before the range";
  EXPECT_EQ(line.samples.back(), 98766.0) << "the neighbour after it";
  // A point's column, from the columns' left edges as positions on the sample axis.
  const double width = (axis.maximum - axis.minimum) / columns;
  std::vector<double> edges;
  for (int column = 0; column < columns; ++column) {
    edges.push_back(axis.minimum + column * width);
  }
  const auto columnOf = [&edges](double sample) {
    return static_cast<std::size_t>(std::upper_bound(edges.begin(), edges.end(), sample) -
                                    edges.begin() - 1);
  };
  struct Extent {
    double lowest = INFINITY;
    double highest = -INFINITY;
    void take(double value) {
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  };
  std::vector<Extent> every(edges.size());
  std::vector<Extent> drawn(edges.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto sample = static_cast<double>(i);
    if (sample >= axis.minimum && sample <= axis.maximum) {
      every[columnOf(sample)].take(values[i]);
    }
  }
  for (std::size_t i = 1; i + 1 < line.samples.size(); ++i) {
    ASSERT_EQ(line.values[i], values.at(static_cast<std::size_t>(line.samples[i])));
    drawn[columnOf(line.samples[i])].take(line.values[i]);
  }
  for (std::size_t column = 0; column < every.size(); ++column) {
    EXPECT_EQ(drawn[column].lowest, every[column].lowest) << "column " << column;
    EXPECT_EQ(drawn[column].highest, every[column].highest) << "column " << column;
  }
}

}  // namespace
}  // namespace tarvo::monitor
