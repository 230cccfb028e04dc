// The graph monitor with long recordings: what one redraw costs when the chart already
// holds N points (the window redraws every 40 ms with the samples that came in since),
// what the value grid costs to print the rows in view, and the memory a sample takes.
// Run by scripts/bench on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <cmath>

#include "monitor/sample_grid_model.h"
#include "monitor/sample_store.h"
#include "ui/chart_view.h"

namespace {

// One redraw as the window makes it: the points of one 40 ms batch appended, the axes
// moved, the chart drawn, with `range(0)` points stored before.
void ChartRedrawWithRecording(benchmark::State& state) {
  const auto stored = static_cast<std::size_t>(state.range(0));
  constexpr std::size_t kBatch = 25;  // about 600 samples a second at 57600 baud
  std::vector<double> values;
  values.reserve(stored + kBatch * 10000);
  for (std::size_t i = 0; i < stored; ++i) {
    values.push_back(1000.0 * std::sin(static_cast<double>(i) / 50.0));
  }
  tarvo::ui::ChartView chart(2);
  chart.resize(640, 300);
  chart.show();
  chart.appendPoints(0, values, 0);
  std::size_t drawn = values.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) {
      values.push_back(1000.0 * std::sin(static_cast<double>(values.size()) / 50.0));
    }
    chart.appendPoints(0, values, drawn);
    drawn = values.size();
    const auto newest = static_cast<double>(values.size() - 1);
    chart.setSampleRange(newest - 50.0, newest);
    chart.setValueRange(-1100.0, 1100.0);
    chart.redraw();
    QCoreApplication::processEvents();  // the queued replot happens here
  }
  state.counters["points"] = static_cast<double>(drawn);
}
BENCHMARK(ChartRedrawWithRecording)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// The grid prints the rows in view from the stored numbers: 30 rows of 5 cells.
void GridRowsInView(benchmark::State& state) {
  tarvo::monitor::SampleStore store;
  const auto stored = static_cast<int>(state.range(0));
  for (int i = 0; i < stored; ++i) {
    store.nextSample();
    for (std::size_t series = 0; series < tarvo::monitor::SampleStore::kSeriesCount; ++series) {
      store.append(series, 0.1 * i);
    }
  }
  tarvo::monitor::SampleGridModel model(store);
  model.refresh();
  for (auto _ : state) {
    for (int row = stored - 30; row < stored; ++row) {
      for (int column = 0; column < 5; ++column) {
        benchmark::DoNotOptimize(model.index(row, column).data());
      }
    }
  }
  state.counters["bytes_per_sample"] =
      static_cast<double>(tarvo::monitor::SampleStore::kSeriesCount * sizeof(double));
}
BENCHMARK(GridRowsInView)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
