// The graph monitor's arithmetic: values as the grid shows and the chart plots them, the
// axes following the newest point, "Zoom", the grid's rows and the CSV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "models/model_profile.h"
#include "monitor/chart_axes.h"
#include "monitor/sample_grid_model.h"
#include "monitor/sample_store.h"
#include "monitor/sample_times.h"
#include "monitor/sample_value.h"
#include "sample_series_of.h"

namespace tarvo::monitor {
namespace {

const models::MonitorSignal& kv300Signal(std::string_view text) {
  const auto& items = models::monitorProfile(models::Model::Kv300).graph.signalItems;
  const auto found = std::find_if(items.begin(), items.end(),
                                  [text](const auto& signal) { return signal.text == text; });
  EXPECT_NE(found, items.end()) << text;
  return *found;
}

link::DriveValue number(float value) {
  return link::DriveValue{value, {}};
}

TEST(SampleValue, EachSignalIsShownWithItsPrecisionAndPlottedAsShown) {
  const struct {
    std::string_view signal;
    float value;
    std::string text;
  } cases[]{
      {"CMD Pulse", 1234.6F, "1235"},
      {"Feedback Pulse", -20.4F, "-20"},
      {"Pulse ERR", 3.0F, "3"},
      {"Command Torque[%]", 12.34F, "12.3"},
      {"Motor Speed[RPM]", 1500.0F, "1500"},
      {"Load Rate[%]", 0.25F, "0.2"},  // halves to even
  };
  for (const auto& c : cases) {
    const auto value = sampleValue(kv300Signal(c.signal), number(c.value));
    ASSERT_TRUE(value.has_value()) << c.signal;
    EXPECT_EQ(value->text, c.text) << c.signal;
    EXPECT_DOUBLE_EQ(value->number, std::stod(c.text)) << c.signal;
  }
}

TEST(SampleValue, OffSeriesAndValuesWithoutANumberGiveNothing) {
  models::MonitorSignal off{"*None", models::SignalFormat::Off, 0, 0, '\0'};
  EXPECT_FALSE(sampleValue(off, number(1.0F)).has_value());
  EXPECT_FALSE(sampleValue(kv300Signal("CMD Pulse"), link::DriveValue{}).has_value());
  models::MonitorSignal asReceived{"Motor Speed[RPM]", models::SignalFormat::AsReceived, 0, 0, '1'};
  const auto text = sampleValue(asReceived, link::DriveValue{-12.5F, "-12.5"});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->text, "-12.5");
  EXPECT_FALSE(sampleValue(asReceived, link::DriveValue{0.0F, "ERR"}).has_value());
}

TEST(ChartAxes, FollowModeMovesTheValueAxisByTheChange) {
  ChartAxes axes{.sample = {-50, 0}, .value = {-100, 100}};
  SampleSeries series = seriesOf({50});
  followNewestPoint(axes, series, true);
  EXPECT_EQ(axes.value, (AxisRange{-50, 150})) << "centred on the first value";
  series.append(80);
  followNewestPoint(axes, series, true);
  EXPECT_EQ(axes.value, (AxisRange{-20, 180})) << "up by 30";

  // Off: the axis stays, but the value followed moves on, so that turning follow mode on
  // later moves the axis only by changes after that.
  series.append(130);
  followNewestPoint(axes, series, false);
  EXPECT_EQ(axes.value, (AxisRange{-20, 180}));
  series.append(140);
  followNewestPoint(axes, series, true);
  EXPECT_EQ(axes.value, (AxisRange{-10, 190}));
}

TEST(ChartAxes, TheSampleAxisScrollsWithTheNewestPoint) {
  ChartAxes axes{.sample = {-100, 0}, .value = {-100, 100}};
  SampleSeries series = seriesOf({0});
  followNewestPoint(axes, series, true);
  EXPECT_EQ(axes.sample, (AxisRange{-100, 0})) << "index 0 is inside";
  series.append(0);
  followNewestPoint(axes, series, true);
  EXPECT_EQ(axes.sample, (AxisRange{-99, 1}));
}

TEST(ChartAxes, ZoomFramesTheNewestValue) {
  ChartAxes axes{.sample = {-100, 0}, .value = {-100, 100}, .autoValue = true};
  SampleSeries series;
  for (std::size_t i = 0; i < 199; ++i) {
    series.append(1000.0);
  }
  series.append(1500.0);
  zoomToNewest(axes, series, 50, 100);
  EXPECT_EQ(axes.value, (AxisRange{1400, 1600}));
  EXPECT_EQ(axes.sample.minimum, 149.0);
  EXPECT_FALSE(axes.autoValue);
  const ChartAxes before = axes;
  zoomToNewest(axes, SampleSeries{}, 50, 100);
  EXPECT_EQ(axes.value, before.value) << "no point, no change";
  autoScale(axes, series, 100);
  EXPECT_TRUE(axes.autoValue);
  EXPECT_EQ(axes.sample.minimum, 99.0);
  EXPECT_EQ(valueBounds(series, seriesOf({-5.0})), (AxisRange{-5.0, 1500.0}));
}

TEST(SampleGrid, GainsARowPerSampleFromTheTwelfth) {
  EXPECT_EQ(SampleGridModel::rowsFor(0), 15);
  EXPECT_EQ(SampleGridModel::rowsFor(11), 15);
  EXPECT_EQ(SampleGridModel::rowsFor(12), 16);
  EXPECT_EQ(SampleGridModel::rowsFor(100), 104);
}

TEST(SampleStore, CsvHasTheTimeTheSeriesNamesAndOneLinePerRow) {
  SampleStore store;
  const auto start = SampleTimes::Clock::now();
  store.nextSample();
  store.append(0, 1.5);
  store.append(1, -2.0);
  store.stampRows(start + std::chrono::milliseconds(400));  // the first row: time 0
  store.nextSample();
  store.append(0, 1500.25);
  store.stampRows(start + std::chrono::milliseconds(1650));
  store.nextSample();
  store.append(0, 7.0);  // not stamped (yet): no time
  const std::string csv =
      samplesCsv(store, {"Motor Speed[RPM]", "Load Rate[%]", "a,b", "say \"hi\""});
  EXPECT_EQ(csv,
            "Sample,Time [s],Motor Speed[RPM],Load Rate[%],\"a,b\",\"say \"\"hi\"\"\"\r\n"
            "1,0.000,1.5,-2,,\r\n"
            "2,1.250,1500.25,,,\r\n"
            "3,,7,,,\r\n");
  store.clear();
  EXPECT_EQ(store.sampleCount(), 0);
  EXPECT_EQ(store.longestSeries(), 0U);
  store.pad(2, 3);
  EXPECT_EQ(store.series(2).size(), 3U);
}

// A long recording is saved piece by piece: the pieces end at line ends, make up the
// whole file, and a refused piece ends the writing.
TEST(SampleStore, CsvOfALongRecordingGoesOutInPieces) {
  SampleStore store;
  for (int i = 0; i < 20000; ++i) {
    store.nextSample();
    store.append(0, i * 0.25);
    if (i % 3 == 0) {
      store.append(1, -i);
    }
  }
  const std::array<std::string, SampleStore::kSeriesCount> names{"a", "b", "c", "d"};
  std::vector<std::string> pieces;
  EXPECT_TRUE(writeSamplesCsv(store, names, [&pieces](std::string_view piece) {
    pieces.emplace_back(piece);
    return true;
  }));
  ASSERT_GT(pieces.size(), 2U);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_TRUE(piece.ends_with("\r\n"));
    joined += piece;
  }
  EXPECT_TRUE(
      joined.starts_with("Sample,Time [s],a,b,c,d\r\n1,,0,0,,\r\n2,,0.25,-3,,\r\n3,,0.5,-6,,\r\n"));
  EXPECT_TRUE(joined.ends_with("\r\n20000,,4999.75,,,\r\n"));
  EXPECT_EQ(std::count(joined.begin(), joined.end(), '\n'), 20001);

  int offered = 0;
  EXPECT_FALSE(writeSamplesCsv(store, names, [&offered](std::string_view) {
    ++offered;
    return offered < 2;
  }));
  EXPECT_EQ(offered, 2) << "nothing after the refused piece";
}

// Each row is stamped when its reply came; the sample axis and the time are found from
// each other, between rows in proportion and beyond them at the mean pace.
TEST(SampleTimes, RowsAndSecondsAreFoundFromEachOther) {
  SampleTimes times;
  EXPECT_EQ(times.secondsAtPosition(0.0), std::nullopt);
  const auto start = SampleTimes::Clock::now();
  times.stampUpTo(1, start);
  times.stampUpTo(3, start + std::chrono::milliseconds(100));  // two rows came together
  times.stampUpTo(4, start + std::chrono::milliseconds(400));
  ASSERT_EQ(times.size(), 4U);
  EXPECT_DOUBLE_EQ(times.secondsAt(0), 0.0);
  EXPECT_DOUBLE_EQ(times.secondsAt(2), 0.1);
  EXPECT_DOUBLE_EQ(*times.secondsAtPosition(2.5), 0.25);
  EXPECT_DOUBLE_EQ(*times.secondsAtPosition(5.0), 0.4 + 2 * (0.4 / 3));  // on at the mean
  EXPECT_DOUBLE_EQ(*times.secondsAtPosition(-1.5), -1.5 * (0.4 / 3));
  for (const double position : {0.25, 0.5, 2.5, 3.0, 4.75, -0.5}) {
    const double seconds = *times.secondsAtPosition(position);
    EXPECT_NEAR(*times.positionAt(seconds), position, 1e-9) << position;
  }
  // A stamp older than the start (a clock that went back) counts as the start.
  times.stampUpTo(5, start - std::chrono::seconds(1));
  EXPECT_DOUBLE_EQ(times.secondsAt(4), 0.0);

  times.clear();
  EXPECT_TRUE(times.empty());
  times.stampUpTo(2, start + std::chrono::seconds(7));
  EXPECT_DOUBLE_EQ(times.secondsAt(1), 0.0) << "a new recording starts at 0";
}

// A day of stamps: four bytes a row, across chunks.
TEST(SampleTimes, ManyRowsKeepTheirStampsAcrossChunks) {
  SampleTimes times;
  const auto start = SampleTimes::Clock::now();
  constexpr std::size_t kRows = SampleTimes::kChunkRows * 3 + 17;
  for (std::size_t row = 1; row <= kRows; ++row) {
    times.stampUpTo(row, start + std::chrono::milliseconds(12 * (row - 1)));
  }
  ASSERT_EQ(times.size(), kRows);
  EXPECT_DOUBLE_EQ(times.secondsAt(kRows - 1), 0.012 * static_cast<double>(kRows - 1));
  EXPECT_NEAR(*times.positionAt(0.012 * 20000.5), 20000.5, 1e-6);
}

}  // namespace
}  // namespace tarvo::monitor
