// The graph monitor with long recordings: what one redraw costs with a long recording
// stored (the window redraws every 40 ms with the samples that came in since), what the
// value grid costs to print the rows in view, and the memory a sample takes with the grid
// and the charts attached as in the window, measured from the process' resident size.
// Run by scripts/bench on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include "models/monitor_profile.h"
#include "monitor/chart_axes.h"
#include "monitor/chart_controls.h"
#include "monitor/sample_grid_model.h"
#include "monitor/sample_grid_view.h"
#include "monitor/sample_store.h"
#include "monitor/spill_file.h"
#include "monitor/tform_chart.h"
#include "ui/chart_view.h"

namespace {

using tarvo::monitor::ChartAxes;
using tarvo::monitor::SampleStore;
namespace gm = tarvo::models::graph_monitor;

// Samples the window draws at once at the fastest sampling: about 600 samples a second
// at 57600 baud, one redraw every 40 ms.
constexpr std::size_t kBatch = 25;

double wave(std::size_t index, std::size_t series) {
  // Rounded, as the window plots values read back from their shown text.
  return std::round(1000.0 * std::sin(static_cast<double>(index + series * 7) / 50.0));
}

void takeSample(SampleStore& store) {
  const auto index = static_cast<std::size_t>(store.nextSample() - 1);
  for (std::size_t series = 0; series < SampleStore::kSeriesCount; ++series) {
    store.append(series, wave(index, series));
  }
  // Stamped as the sampler stamps each reply: here one every 12 ms, as at 57600 baud.
  static const auto start = tarvo::monitor::SampleTimes::Clock::now();
  store.stampRows(start + std::chrono::milliseconds(12 * static_cast<long long>(index)));
}

// What the graph monitor window shows of a recording: two charts of two series each and
// the value grid, laid out and set up as TForm_Chart does, redrawn as it redraws.
class MonitorView {
 public:
  explicit MonitorView(const SampleStore& store) : m_store(store) {
    auto* layout = new QHBoxLayout(&m_window);
    auto* charts = new QVBoxLayout;
    for (std::size_t chart = 0; chart < m_charts.size(); ++chart) {
      m_charts.at(chart) = new tarvo::ui::ChartView(2, &m_window);
      charts->addWidget(m_charts.at(chart), 1);
      m_axes.at(chart).sample = {gm::kInitialSampleAxisMinimum, 0.0};
      m_axes.at(chart).value = {gm::kInitialValueAxisMinimum, gm::kInitialValueAxisMaximum};
    }
    layout->addLayout(charts, 1);
    m_grid = tarvo::monitor::makeSampleGrid(store, &m_window);
    layout->addWidget(m_grid.view);
    m_window.resize(1000, 640);
    m_window.show();
    QCoreApplication::processEvents();
  }

  // Per sample, as the window's sampleTaken: the axes follow the newest point.
  void follow() {
    for (std::size_t chart = 0; chart < m_charts.size(); ++chart) {
      tarvo::monitor::followNewestPoint(m_axes.at(chart), m_store.series(chart * 2), true);
    }
  }

  // As the window's redrawNow, and the event loop's pass that paints it.
  void redraw() {
    for (std::size_t chart = 0; chart < m_charts.size(); ++chart) {
      tarvo::monitor::drawChart(*m_charts.at(chart), m_axes.at(chart), m_store.series(chart * 2),
                                m_store.series(chart * 2 + 1));
    }
    tarvo::monitor::followSamples(m_grid, m_store.sampleCount());
    QCoreApplication::processEvents();
  }

  // As the window's "Clear", once the store was cleared.
  void cleared() {
    m_grid.model->refresh();
    tarvo::monitor::renewRowHeader(m_grid);
    redraw();
  }

  ChartAxes& axes(std::size_t chart) { return m_axes.at(chart); }
  [[nodiscard]] std::size_t pointsHeld() const {
    std::size_t points = 0;
    for (const tarvo::ui::ChartView* chart : m_charts) {
      points += chart->pointCount(0) + chart->pointCount(1);
    }
    return points;
  }

 private:
  const SampleStore& m_store;
  QWidget m_window;
  std::array<tarvo::ui::ChartView*, 2> m_charts{};
  std::array<ChartAxes, 2> m_axes{};
  tarvo::monitor::SampleGrid m_grid;
};

// The process' resident memory, after the allocator has given back what it can.
double residentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// `samples` samples taken and drawn as the window takes and draws them.
void sampleAndDraw(SampleStore& store, MonitorView& view, std::size_t samples) {
  for (std::size_t i = 0; i < samples; ++i) {
    takeSample(store);
    view.follow();
    if (store.longestSeries() % kBatch == 0) {
      view.redraw();
    }
  }
  view.redraw();
}

// The memory a sample of four signals takes: `range(0)` samples taken and drawn as the
// window takes and draws them, every row kept in memory, the resident size measured
// before and after, and again after "Clear".
void MonitorMemoryPerSample(benchmark::State& state) {
  const auto samples = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    SampleStore store;
    MonitorView view(store);
    view.redraw();
    const double before = residentBytes();
    sampleAndDraw(store, view, samples);
    const double after = residentBytes();
    state.counters["bytes_per_sample"] = (after - before) / static_cast<double>(samples);
    state.counters["growth_MB"] = (after - before) / 1e6;
    state.counters["chart_points"] = static_cast<double>(view.pointsHeld());
    store.clear();
    view.cleared();
    state.counters["after_clear_MB"] = (residentBytes() - before) / 1e6;
  }
}
BENCHMARK(MonitorMemoryPerSample)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kSecond);

// A long recording as the window keeps it: the recent rows in memory, older ones written
// to the temporary file (`range(1)` rows kept, the window's bound). `range(0)` samples
// taken and drawn; the resident size measured
// once the rows in memory reached the window's bound and again at the end: beyond the
// bound a recording grows its file, not the process.
void MonitorMemoryBoundedRecording(benchmark::State& state) {
  const auto samples = static_cast<std::size_t>(state.range(0));
  const auto kBound = static_cast<std::size_t>(state.range(1));
  for (auto _ : state) {
    SampleStore store;
    store.keepRecentRows(kBound, std::make_unique<tarvo::monitor::SpillFile>());
    MonitorView view(store);
    view.redraw();
    const double before = residentBytes();
    sampleAndDraw(store, view, kBound);
    const double atBound = residentBytes();
    const std::size_t halfway = (samples - kBound) / 2;
    sampleAndDraw(store, view, halfway);
    const double atHalfway = residentBytes();
    sampleAndDraw(store, view, samples - kBound - halfway);
    const double after = residentBytes();
    state.counters["growth_at_bound_MB"] = (atBound - before) / 1e6;
    state.counters["growth_MB"] = (after - before) / 1e6;
    state.counters["growth_beyond_bound_MB"] = (after - atBound) / 1e6;
    // Growth over the last stretch: none when the memory stays bounded (the grid's row
    // header list settles at twice the rows in memory once, from then on it is reused).
    state.counters["growth_second_half_MB"] = (after - atHalfway) / 1e6;
    state.counters["rows_in_memory"] =
        static_cast<double>(store.longestSeries() - store.firstKeptRow());
    state.counters["archived_rows"] = static_cast<double>(store.firstKeptRow());
    state.counters["archive_failed"] = store.archiveFailed() ? 1.0 : 0.0;
  }
}
BENCHMARK(MonitorMemoryBoundedRecording)
    ->Args({3'000'000, static_cast<std::int64_t>(tarvo::monitor::TForm_Chart::kRowsInMemory)})
    ->Args({600'000, 65'536})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// One redraw as the window makes it while sampling, with `range(0)` samples stored
// before: a 40 ms batch taken, the axes following the newest point, both charts and the
// grid drawn.
void ChartRedrawWithRecording(benchmark::State& state) {
  const auto stored = static_cast<std::size_t>(state.range(0));
  SampleStore store;
  MonitorView view(store);
  for (std::size_t i = 0; i < stored; ++i) {
    takeSample(store);
    view.follow();
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < kBatch; ++i) {
      takeSample(store);
      view.follow();
    }
    view.redraw();
  }
  state.counters["points"] = static_cast<double>(store.longestSeries());
}
BENCHMARK(ChartRedrawWithRecording)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// A redraw with the whole recording of `range(0)` samples in view on both charts, value
// axes fitted ("Auto"): the reduction per pixel column reads the block summaries.
void ChartRedrawWholeRecordingInView(benchmark::State& state) {
  const auto stored = static_cast<std::size_t>(state.range(0));
  SampleStore store;
  MonitorView view(store);
  for (std::size_t i = 0; i < stored; ++i) {
    takeSample(store);
  }
  for (std::size_t chart = 0; chart < 2; ++chart) {
    view.axes(chart).sample = {0.0, static_cast<double>(stored)};
    view.axes(chart).autoValue = true;
  }
  for (auto _ : state) {
    view.redraw();
  }
  state.counters["chart_points"] = static_cast<double>(view.pointsHeld());
}
BENCHMARK(ChartRedrawWholeRecordingInView)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// The grid prints the rows in view from the stored numbers: 30 rows of 5 cells.
void GridRowsInView(benchmark::State& state) {
  SampleStore store;
  const auto stored = static_cast<int>(state.range(0));
  for (int i = 0; i < stored; ++i) {
    store.nextSample();
    for (std::size_t series = 0; series < SampleStore::kSeriesCount; ++series) {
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
