// The loader as the user runs it, on-line and idle: the TV-300 main window (offscreen
// platform) connected to a kv-drive-sim process that sends its bytes at the pace of a
// BAUD line, the status cycle running back to back at the wire's rate.
//
// IdleOnLine/BAUD: this process's CPU time (every thread, user and system) over a fixed
// time, as a share of one core, with the status cycles per second.
// GraphMonitorSampling/BAUD: the same with the graph monitor open and sampling four
// signals (the status cycle rests while a page owns the link), with its samples per second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "apps/loader/tform_main.h"
#include "models/model_profile.h"
#include "models/monitor_profile.h"
#include "monitor/tform_chart.h"
#include "qt_benchmark_main.h"
#include "runtime/link/com_port.h"
#include "simulator_process.h"
#include "ui/scripted_dialogs.h"
#include "ui/text.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;
namespace gm = models::graph_monitor;

constexpr std::chrono::seconds kMeasuredTime{10};
constexpr std::chrono::seconds kConnectLimit{15};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Serves the event loop until `done` holds or `limit` has passed; whether it holds.
bool serveUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done() && Clock::now() < deadline) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

// Serves the event loop for `time`, measuring this process's CPU time meanwhile.
double cpuShareOver(std::chrono::milliseconds time) {
  const double before = processCpuSeconds();
  const auto start = Clock::now();
  QEventLoop loop;
  QTimer::singleShot(time, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return (processCpuSeconds() - before) / wall;
}

// The TV-300 window on-line to the simulator at station 1, as a user connects it: the
// "On-Line" button, then the station dialog answered with 1.
class OnLineLoader {
 public:
  OnLineLoader(const std::string& device, int baud)
      : m_environment{
            .dialogs = m_dialogs,
            .programFolder = m_programFolder.path(),
            .openUrl = [](const QUrl&) { return true; },
            .startSimulator = [](int) { return QString(); },
            .listPorts = [] { return QList<loader::PortEntry>(); },
            .makePort = [] { return std::make_unique<link::ComPort>(); },
            .responseWait = link::kResponseWait,
        },
        m_window(models::modelProfile(models::Model::Kv300), m_environment) {
    loader::PortChoice choice;
    choice.devicePath = device;
    choice.settings.baudRate = static_cast<std::uint32_t>(baud);
    m_window.setPortChoice(choice);
    QObject::connect(&m_window.session(), &loader::LoaderSession::cycleCompleted, &m_window,
                     [this](const status::StatusCycle&) { ++m_cycles; });
    m_window.show();
  }

  bool connect() {
    // The station dialog is modal: answered from the event loop once it is up.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr || dialog->objectName() != QStringLiteral("TForm_ID")) {
        return;
      }
      dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_ID"))
          ->setEditText(QStringLiteral("1"));
      dialog->findChild<QAbstractButton*>(QStringLiteral("Btn_Confirm"))->click();
    });
    answer.start(10);
    auto* onLine = m_window.findChild<QAbstractButton*>(QStringLiteral("BtnON_Line"));
    if (onLine == nullptr) {
      return false;
    }
    QTimer::singleShot(0, onLine, &QAbstractButton::click);
    return serveUntil([this] { return m_cycles >= 3; }, kConnectLimit);
  }

  // Opens the graph monitor from its menu and starts sampling the model's first four
  // signals; whether samples come.
  bool startGraphMonitor() {
    auto* action = m_window.findChild<QAction*>(QStringLiteral("Monitor1"));
    if (action == nullptr) {
      return false;
    }
    action->trigger();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* chart = qobject_cast<monitor::TForm_Chart*>(widget)) {
        m_chart = chart;
      }
    }
    if (m_chart == nullptr) {
      return false;
    }
    for (std::size_t series = 0; series < gm::kSelectors.size(); ++series) {
      auto* selector = m_chart->findChild<QComboBox*>(ui::qtText(gm::kSelectors.at(series)));
      if (selector == nullptr || selector->count() < 5) {
        return false;
      }
      selector->setCurrentIndex(static_cast<int>(series) + 1);  // item 0 is "none"
    }
    auto* start = m_chart->findChild<QAbstractButton*>(ui::qtText(gm::kStartButton));
    if (start == nullptr) {
      return false;
    }
    start->click();
    return serveUntil([this] { return m_chart->samples().sampleCount() >= 10; }, kConnectLimit);
  }

  [[nodiscard]] int cycles() const { return m_cycles; }
  [[nodiscard]] int samples() const { return m_chart ? m_chart->samples().sampleCount() : 0; }

 private:
  ui::ScriptedDialogs m_dialogs;
  QTemporaryDir m_programFolder;
  loader::LoaderEnvironment m_environment;
  loader::TForm_Main m_window;
  monitor::TForm_Chart* m_chart = nullptr;
  int m_cycles = 0;
};

// What a measurement counts besides the CPU share: its name and the running total.
struct CountedEvents {
  const char* counter;
  std::function<int()> total;
};

// The CPU share over kMeasuredTime of the loader on-line to a simulator at the run's baud,
// once `prepare` (what the user does first) has succeeded.
void measureOnLine(benchmark::State& run, const char* failure,
                   const std::function<bool(OnLineLoader&)>& prepare,
                   const std::function<CountedEvents(OnLineLoader&)>& events) {
  const int baud = static_cast<int>(run.range(0));
  bench::SimulatorProcess simulator(baud);
  if (simulator.device().empty()) {
    run.SkipWithError("kv-drive-sim did not start");
    return;
  }
  OnLineLoader loader(simulator.device(), baud);
  if (!loader.connect() || !prepare(loader)) {
    run.SkipWithError(failure);
    return;
  }
  const CountedEvents counted = events(loader);
  for (auto _ : run) {
    const int before = counted.total();
    const double share = cpuShareOver(kMeasuredTime);
    const auto seconds = static_cast<double>(kMeasuredTime.count());
    run.SetIterationTime(seconds);
    run.counters["cpu_percent_of_one_core"] = 100.0 * share;
    run.counters[counted.counter] = static_cast<double>(counted.total() - before) / seconds;
  }
}

void IdleOnLine(benchmark::State& run) {
  measureOnLine(
      run, "the loader did not come on-line", [](OnLineLoader&) { return true; },
      [](OnLineLoader& loader) {
        return CountedEvents{"cycles_per_s", [&loader] { return loader.cycles(); }};
      });
}

void GraphMonitorSampling(benchmark::State& run) {
  measureOnLine(
      run, "the graph monitor did not start sampling",
      [](OnLineLoader& loader) { return loader.startGraphMonitor(); },
      [](OnLineLoader& loader) {
        return CountedEvents{"samples_per_s", [&loader] { return loader.samples(); }};
      });
}

BENCHMARK(IdleOnLine)
    ->Arg(57600)
    ->Arg(9600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(GraphMonitorSampling)
    ->Arg(57600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return tarvo::bench::runBenchmarksInQt<QApplication>(argc, argv);
}
