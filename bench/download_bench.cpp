// How close a whole parameter set moves to the wire's own speed, against the simulated
// drive on a pseudo-terminal that paces its bytes at BAUD.
//
// Kv300Upload/BAUD: every group of the KV-300 read as the upload reads them
// (files::readParameterSet).
// Kv300Download/BAUD: that set written back as the download writes it (files::planDownload
// and files::runDownload: nine block writes and the two single writes).
//
// Each reports the seconds one run took, the wire bound for the same bytes (every
// request and every reply, 10 bits a byte, as a real line would carry them) and their
// ratio. The pseudo-terminal carries the loader's requests at once and paces only the
// drive's replies, so `ratio` flatters a run of many long requests (the download);
// `ratio_replies_only` compares the time with the replies alone (what remains above 1
// there is turnaround in the loader, the simulator and the event loop), and
// `ratio_real_line` adds that turnaround to the whole wire: the ratio a real line at BAUD
// would show.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/download_plan.h"
#include "files/download_run.h"
#include "files/parameter_set_read.h"
#include "models/model_profile.h"
#include "models/parameter_group.h"
#include "qt_benchmark_main.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/com_port.h"
#include "runtime/link/run_and_wait.h"
#include "sim/simulated_drive.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

constexpr models::Model kModel = models::Model::Kv300;
constexpr std::uint8_t kStation = 1;

// The loader's end of the line, set up as the loader sets it up, with the station known.
class LoaderLine {
 public:
  LoaderLine(const std::string& device, int baud)
      : m_profile(models::modelProfile(kModel)), m_drive(link::makeDriveLink(m_profile, m_port)) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(device);
    settings.baud = baud;
    m_opened = m_port.open(settings);
    m_drive->setStation(kStation);
  }

  [[nodiscard]] bool opened() const { return m_opened; }
  [[nodiscard]] QString portError() const { return m_port.lastError(); }
  [[nodiscard]] link::DriveLink& drive() { return *m_drive; }
  [[nodiscard]] const models::FileProfile& files() const { return m_profile.files; }

 private:
  const models::ModelProfile& m_profile;
  link::ComPort m_port;
  std::unique_ptr<link::DriveLink> m_drive;
  bool m_opened = false;
};

// A paced simulated drive of the model with Motor ID 0, so the set holds every value.
std::unique_ptr<sim::SimulatedDrive> pacedDrive(int baud) {
  sim::SimulatorOptions options;
  options.model = kModel;
  options.station = kStation;
  options.realtime = true;
  options.baud = baud;
  options.turnaroundMs = 0;
  auto drive = std::make_unique<sim::SimulatedDrive>(options);
  const models::ParameterGroup* motor = models::findGroup(kModel, 1);
  drive->setRegister(motor->rows[0].descriptor.registerAddress, 0.0);
  return drive;
}

// What the line carried during one run.
struct WireCount {
  std::uint64_t requestBytes = 0;
  std::uint64_t replyBytes = 0;
};

// Times `operation` (false: it failed) once per iteration and reports the wire bound for
// the bytes it moved.
void timeAgainstWire(benchmark::State& run, int baud, sim::SimulatedDrive& simulator,
                     LoaderLine& line, const std::function<bool()>& operation) {
  WireCount total;
  double seconds = 0.0;
  for (auto _ : run) {
    simulator.clearRequestLog();
    const std::uint64_t receivedBefore = line.drive().lineActivity().bytesReceived;
    const auto start = Clock::now();
    const bool done = operation();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!done) {
      run.SkipWithError("the operation did not complete");
      return;
    }
    run.SetIterationTime(elapsed);
    seconds += elapsed;
    for (const auto& request : simulator.requests()) {
      total.requestBytes += request.size();
    }
    total.replyBytes += line.drive().lineActivity().bytesReceived - receivedBefore;
  }
  const double iterations = static_cast<double>(run.iterations());
  const double bitsPerSecond = baud;
  const double wireSeconds = static_cast<double>(total.requestBytes + total.replyBytes) * 10.0 /
                             bitsPerSecond / iterations;
  const double replySeconds =
      static_cast<double>(total.replyBytes) * 10.0 / bitsPerSecond / iterations;
  const double measured = seconds / iterations;
  run.counters["bytes"] = static_cast<double>(total.requestBytes + total.replyBytes) / iterations;
  run.counters["elapsed_s"] = measured;
  run.counters["wire_s"] = wireSeconds;
  run.counters["ratio"] = measured / wireSeconds;
  run.counters["ratio_replies_only"] = measured / replySeconds;
  // On a real line the requests take their wire time too and the loader's and drive's
  // turnaround comes on top: the whole wire plus what the run spent beyond the paced
  // replies.
  run.counters["ratio_real_line"] = (wireSeconds + measured - replySeconds) / wireSeconds;
}

void Kv300Upload(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  const auto simulator = pacedDrive(baud);
  LoaderLine line(simulator->devicePath(), baud);
  if (!line.opened()) {
    run.SkipWithError(("cannot open the simulator: " + line.portError()).toStdString().c_str());
    return;
  }
  timeAgainstWire(run, baud, *simulator, line, [&line] {
    const files::ParameterSetRead read =
        link::runAndWait(files::readParameterSet(kModel, line.drive(), {}));
    return read.texts.has_value();
  });
}

void Kv300Download(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  const auto simulator = pacedDrive(baud);
  LoaderLine line(simulator->devicePath(), baud);
  if (!line.opened()) {
    run.SkipWithError(("cannot open the simulator: " + line.portError()).toStdString().c_str());
    return;
  }
  // The drive's own set: every value in range, the station ID its own station.
  const files::ParameterSetRead read =
      link::runAndWait(files::readParameterSet(kModel, line.drive(), {}));
  if (!read.texts) {
    run.SkipWithError("the parameter set to download could not be read");
    return;
  }
  const std::vector<files::DownloadStep> plan = files::planDownload(line.files(), *read.texts);
  timeAgainstWire(run, baud, *simulator, line, [&line, &plan] {
    const files::DownloadOutcome outcome =
        link::runAndWait(files::runDownload(kModel, plan, line.drive(), {}, {}));
    return outcome.completed;
  });
}

BENCHMARK(Kv300Upload)->Arg(9600)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Kv300Upload)->Arg(57600)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Kv300Download)->Arg(9600)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Kv300Download)
    ->Arg(57600)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tarvo::bench::runBenchmarksInQt(argc, argv);
}
