// How the loader's side of the serial line performs against the simulated drive.
//
// StatusCycleRealtime/BAUD: the KV-300 status loop (StatusReader over the register-protocol
// drive link on ComPort) against an in-process simulator that paces its replies at BAUD. Reports
// the cycles per second reached, the cycles per second the wire allows, and their ratio.
// Transaction/loader, Transaction/libmodbus: one 18-register read of the status block,
// not paced, through RtuBus::readRegisters and through a libmodbus RTU client on the same drive;
// median time per transaction of each and their ratio.
// Kv100StatusCycleRealtime/9600: the same for the KV-100 status loop over the character
// link (eleven St items, the I/O text and the present alarm, one request each, and the
// loader's acknowledge after every data reply); the wire's bytes are those the loader
// sent and received.
// StatusPollingCpu/BAUD: CPU time this process spends while the status loop polls a
// kv-drive-sim process at BAUD, as a share of one core.
// PacedReadCpu/loader/BAUD, PacedReadCpu/libmodbus/BAUD: CPU time per status block read
// from a kv-drive-sim process pacing its bytes at BAUD, through the loader's bus and
// through libmodbus, and the loader's over libmodbus's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libmodbus_status_read.h"
#include "link/request_frames.h"
#include "models/model_profile.h"
#include "qt_benchmark_main.h"
#include "runtime/drivelinks/make_drive_link.h"
#include "runtime/link/com_port.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/rtu_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "sim/simulated_drive.h"
#include "simulator_process.h"
#include "status/status_reader.h"

namespace {

using namespace tarvo;
using namespace tarvo::bench;
using Clock = std::chrono::steady_clock;
using bench::SimulatorProcess;

// A read reply of the drive's extended protocol: station, function, byte count, four
// bytes per register, CRC.
constexpr std::size_t replyBytes(std::uint16_t count) {
  return 5 + 4 * std::size_t{count};
}
// Longest wait for one status cycle before the run is declared broken; the 216 bytes of
// a cycle take 225 ms on a 9600-baud line.
constexpr std::chrono::milliseconds kCycleLimit{5000};
constexpr std::chrono::seconds kPollingTime{5};
constexpr int kTransactions = 1000;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double medianOf(std::vector<double> samples) {
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// Times this process gave up the processor to wait (each wake-up of the event loop ends
// one such wait).
long voluntaryWaits() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The loader's end of the line as the loader of `model` sets it up: port, drive link,
// status loop, with the station already known. Counts the cycles the loop reports and
// when the last one ended.
class LoaderSide {
 public:
  LoaderSide(const std::string& device, int baud, models::Model model = models::Model::Kv300)
      : m_profile(models::modelProfile(model)),
        m_drive(link::makeDriveLink(m_profile, m_port)),
        m_reader(m_profile, *m_drive) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(device);
    settings.baud = baud;
    m_opened = m_port.open(settings);
    m_drive->setStation(kStation);
    QObject::connect(&m_reader, &status::StatusReader::cycleCompleted, &m_reader,
                     [this](const status::StatusCycle&) {
                       ++m_cycles;
                       m_lastCycleEnd = Clock::now();
                       if (onCycle) {
                         onCycle();
                       }
                     });
  }

  ~LoaderSide() { link::runAndWait(m_reader.stop()); }

  LoaderSide(const LoaderSide&) = delete;
  LoaderSide& operator=(const LoaderSide&) = delete;

  [[nodiscard]] bool opened() const { return m_opened; }
  [[nodiscard]] QString portError() const { return m_port.lastError(); }
  [[nodiscard]] int cycles() const { return m_cycles; }
  [[nodiscard]] Clock::time_point lastCycleEnd() const { return m_lastCycleEnd; }
  [[nodiscard]] std::uint64_t bytesReceived() const {
    return m_drive->lineActivity().bytesReceived;
  }

  void start() { m_reader.start(); }
  void stop() { link::runAndWait(m_reader.stop()); }

  // Serves the event loop until `count` cycles in all have been reported; false when
  // `limit` passed first.
  bool waitForCycles(int count, std::chrono::milliseconds limit) {
    if (m_cycles >= count) {
      return true;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto reached = QObject::connect(&m_reader, &status::StatusReader::cycleCompleted, &loop,
                                          [this, count, &loop](const status::StatusCycle&) {
                                            if (m_cycles >= count) {
                                              loop.quit();
                                            }
                                          });
    deadline.start(limit);
    loop.exec();
    QObject::disconnect(reached);
    return m_cycles >= count;
  }

  // Runs after the count of each reported cycle has been taken.
  std::function<void()> onCycle;

 private:
  const models::ModelProfile& m_profile;
  link::ComPort m_port;
  std::unique_ptr<link::DriveLink> m_drive;
  status::StatusReader m_reader;
  bool m_opened = false;
  int m_cycles = 0;
  Clock::time_point m_lastCycleEnd;
};

// Runs the status loop for the benchmark's iterations, one cycle each, and gives the
// seconds they took; none (the run marked with the error) when a cycle did not complete.
// The first cycle is not measured: it also reads the present alarm, because the alarm
// output's state is taken from the terminal bits of the previous cycle's I/O read, and
// the first cycle has none yet.
std::optional<double> timeCycles(benchmark::State& run, LoaderSide& loader) {
  loader.start();
  if (!loader.waitForCycles(1, kCycleLimit)) {
    run.SkipWithError("the first status cycle did not complete");
    return std::nullopt;
  }
  const auto started = loader.lastCycleEnd();
  auto cycleStart = started;
  for (auto _ : run) {
    if (!loader.waitForCycles(loader.cycles() + 1, kCycleLimit)) {
      run.SkipWithError("a status cycle did not complete");
      break;
    }
    run.SetIterationTime(std::chrono::duration<double>(loader.lastCycleEnd() - cycleStart).count());
    cycleStart = loader.lastCycleEnd();
  }
  loader.stop();
  if (run.error_occurred()) {
    return std::nullopt;
  }
  return std::chrono::duration<double>(loader.lastCycleEnd() - started).count();
}

// --- StatusCycleRealtime -------------------------------------------------------------

// Bytes a cycle puts on a real line: each logged request plus the reply it gets. Every
// request of a cycle without an alarm is a register read, answered with replyBytes(count).
std::optional<std::size_t> wireBytes(const std::vector<std::vector<std::uint8_t>>& requests) {
  std::size_t bytes = 0;
  for (const auto& request : requests) {
    if (request.size() != 8 || request[1] != link::kReadRegisters) {
      return std::nullopt;
    }
    const auto count = static_cast<std::uint16_t>((request[4] << 8) | request[5]);
    bytes += request.size() + replyBytes(count);
  }
  return bytes;
}

// "The rate the wire allows" is the number of cycles per second a line at BAUD could
// carry if it were never idle: BAUD/10 bytes per second (start bit, 8 data bits, stop
// bit) divided by the request and reply bytes of one cycle. The pseudo-terminal carries
// our requests at once and only the simulator's replies are paced, so the measured rate
// is spared the requests' wire time; `ratio` compares it with the whole wire anyway, as
// a real line would carry the requests too. `ratio_replies_only` compares it with the
// replies alone, i.e. with what the pty actually paces: it shows how much of a cycle is
// spent outside the paced bytes (turnaround in the loader and the simulator, event loop).
void StatusCycleRealtime(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  sim::SimulatorOptions options;
  options.realtime = true;
  options.baud = baud;
  options.turnaroundMs = 0;
  sim::SimulatedDrive drive(options);
  // Requests answered when each cycle ended, taken as it ends (before the next cycle's
  // first request goes out), so later traffic cannot blur the count.
  std::vector<std::uint64_t> answeredAtCycle;
  LoaderSide loader(drive.devicePath(), baud);
  if (!loader.opened()) {
    run.SkipWithError(("cannot open the simulator: " + loader.portError()).toStdString().c_str());
    return;
  }
  loader.onCycle = [&drive, &answeredAtCycle] { answeredAtCycle.push_back(drive.transactions()); };

  drive.clearRequestLog();
  const std::optional<double> timed = timeCycles(run, loader);
  if (!timed) {
    return;
  }
  const double seconds = *timed;

  // Every request is answered (no faults are set), so the log, cleared before the first
  // request, holds the measured cycles' requests between the counts at their ends.
  auto requests = drive.requests();
  const auto first = static_cast<std::size_t>(answeredAtCycle.front());
  const auto last =
      static_cast<std::size_t>(answeredAtCycle.at(static_cast<std::size_t>(run.iterations())));
  if (requests.size() < last) {
    run.SkipWithError("the simulator's request log is shorter than the cycles counted");
    return;
  }
  requests = {requests.begin() + static_cast<std::ptrdiff_t>(first),
              requests.begin() + static_cast<std::ptrdiff_t>(last)};
  const auto bytes = wireBytes(requests);
  if (!bytes) {
    run.SkipWithError("a cycle sent something other than register reads (alarm active?)");
    return;
  }
  std::size_t requestBytes = 0;
  for (const auto& request : requests) {
    requestBytes += request.size();
  }
  const double iterations = static_cast<double>(run.iterations());
  const double bytesPerCycle = static_cast<double>(*bytes) / iterations;
  const double replyBytesPerCycle = static_cast<double>(*bytes - requestBytes) / iterations;
  const double bytesPerSecond = baud / 10.0;
  const double measured = iterations / seconds;
  const double wire = bytesPerSecond / bytesPerCycle;
  run.counters["bytes_per_cycle"] = bytesPerCycle;
  run.counters["cycles_per_s"] = measured;
  run.counters["wire_cycles_per_s"] = wire;
  run.counters["ratio"] = measured / wire;
  run.counters["ratio_replies_only"] = measured / (bytesPerSecond / replyBytesPerCycle);
}
BENCHMARK(StatusCycleRealtime)
    ->Arg(9600)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StatusCycleRealtime)
    ->Arg(57600)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- Kv100StatusCycleRealtime -------------------------------------------------------

// Bytes the loader has sent: every request the simulator logged, the acknowledge frames
// included.
std::uint64_t bytesSent(const sim::SimulatedDrive& drive) {
  std::uint64_t bytes = 0;
  for (const auto& request : drive.requests()) {
    bytes += request.size();
  }
  return bytes;
}

void Kv100StatusCycleRealtime(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  sim::SimulatorOptions options;
  options.model = models::Model::Kv100;
  options.realtime = true;
  options.baud = baud;
  options.turnaroundMs = 0;
  sim::SimulatedDrive drive(options);
  LoaderSide loader(drive.devicePath(), baud, models::Model::Kv100);
  if (!loader.opened()) {
    run.SkipWithError(("cannot open the simulator: " + loader.portError()).toStdString().c_str());
    return;
  }
  // The bytes both ways, and the replies' alone, when each cycle ended, taken as it ends.
  std::vector<std::uint64_t> wireAtCycle;
  std::vector<std::uint64_t> repliesAtCycle;
  loader.onCycle = [&drive, &loader, &wireAtCycle, &repliesAtCycle] {
    wireAtCycle.push_back(bytesSent(drive) + loader.bytesReceived());
    repliesAtCycle.push_back(loader.bytesReceived());
  };
  const std::optional<double> timed = timeCycles(run, loader);
  if (!timed) {
    return;
  }
  const double seconds = *timed;
  const double iterations = static_cast<double>(run.iterations());
  const auto measuredCycles = static_cast<std::size_t>(run.iterations());
  const double bytesPerCycle =
      static_cast<double>(wireAtCycle.at(measuredCycles) - wireAtCycle.front()) / iterations;
  const double replyBytesPerCycle =
      static_cast<double>(repliesAtCycle.at(measuredCycles) - repliesAtCycle.front()) / iterations;
  const double measured = iterations / seconds;
  const double wire = baud / 10.0 / bytesPerCycle;
  run.counters["bytes_per_cycle"] = bytesPerCycle;
  run.counters["cycles_per_s"] = measured;
  run.counters["wire_cycles_per_s"] = wire;
  run.counters["ratio"] = measured / wire;
  // As for the register protocol: the pseudo-terminal paces only the drive's replies.
  run.counters["ratio_replies_only"] = measured / (baud / 10.0 / replyBytesPerCycle);
}
BENCHMARK(Kv100StatusCycleRealtime)
    ->Arg(9600)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- Transaction ---------------------------------------------------------------------

// The drive both clients of the Transaction pair talk to, one after the other. It is
// released by the libmodbus half and before the CPU measurement, which must not count
// a simulator thread of this process.
std::unique_ptr<sim::SimulatedDrive> g_transactionDrive;
std::optional<double> g_loaderMedianUs;

sim::SimulatedDrive& transactionDrive() {
  if (!g_transactionDrive) {
    g_transactionDrive = std::make_unique<sim::SimulatedDrive>(sim::SimulatorOptions{});
  }
  return *g_transactionDrive;
}

void reportMedian(benchmark::State& run, const std::vector<double>& samples) {
  const double median = medianOf(samples) * 1e6;
  run.counters["median_us"] = median;
  run.counters["min_us"] = *std::min_element(samples.begin(), samples.end()) * 1e6;
  run.counters["max_us"] = *std::max_element(samples.begin(), samples.end()) * 1e6;
}

void TransactionLoader(benchmark::State& run) {
  sim::SimulatedDrive& drive = transactionDrive();
  link::ComPort port;
  link::PortSettings settings;
  settings.device = QString::fromStdString(drive.devicePath());
  if (!port.open(settings)) {
    run.SkipWithError(("cannot open the simulator: " + port.lastError()).toStdString().c_str());
    return;
  }
  link::RtuBus bus(port);
  bus.setStation(kStation);

  std::vector<double> samples;
  samples.reserve(kTransactions);
  // Each transaction as a button handler runs it: runAndWait with its own event loop.
  for (auto _ : run) {
    const auto start = Clock::now();
    const auto reply = link::runAndWait(bus.readRegisters(kStatusBlock, kStatusCount));
    const double seconds = secondsSince(start);
    if (!reply.ok()) {
      run.SkipWithError("the status block read got no valid reply");
      break;
    }
    run.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  if (run.error_occurred()) {
    return;
  }
  reportMedian(run, samples);
  g_loaderMedianUs = medianOf(samples) * 1e6;
}

// libmodbus sends the same frame (it adds only the CRC to the raw request) and takes the
// reply as a confirmation, whose length it works out from the function code and the
// reply's own byte count. It does not hold the reply against the request, so the
// drive's four bytes per register (byte count 72 for 18 registers, where standard
// Modbus would have 36) arrive whole and CRC-checked. The checked read functions
// (modbus_read_registers) would refuse that reply, so the raw pair is the fair match
// for RtuBus::readRegisters, which collects and checks the reply the same way.
void TransactionLibmodbus(benchmark::State& run) {
  sim::SimulatedDrive& drive = transactionDrive();
  const std::unique_ptr<modbus_t, ModbusContextDeleter> context(
      modbus_new_rtu(drive.devicePath().c_str(), 9600, 'N', 8, 1));
  if (!context || modbus_set_slave(context.get(), kStation) != 0 ||
      modbus_connect(context.get()) != 0) {
    run.SkipWithError(
        (std::string("libmodbus cannot open the simulator: ") + modbus_strerror(errno)).c_str());
    g_transactionDrive.reset();
    return;
  }
  std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];

  std::vector<double> samples;
  samples.reserve(kTransactions);
  for (auto _ : run) {
    const auto start = Clock::now();
    const int sent = modbus_send_raw_request(context.get(), kStatusBlockRequest.data(),
                                             kStatusBlockRequest.size());
    const int length = sent > 0 ? modbus_receive_confirmation(context.get(), reply) : -1;
    const double seconds = secondsSince(start);
    if (length != static_cast<int>(replyBytes(kStatusCount)) || reply[2] != 4 * kStatusCount) {
      run.SkipWithError((std::string("libmodbus did not take the status block reply: ") +
                         (length < 0 ? modbus_strerror(errno) : "unexpected length"))
                            .c_str());
      break;
    }
    run.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  g_transactionDrive.reset();
  if (run.error_occurred()) {
    return;
  }
  reportMedian(run, samples);
  if (g_loaderMedianUs) {
    run.counters["loader_over_libmodbus"] = *g_loaderMedianUs / medianOf(samples) / 1e6;
  }
}

BENCHMARK(TransactionLoader)
    ->Name("Transaction/loader")
    ->Iterations(kTransactions)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TransactionLibmodbus)
    ->Name("Transaction/libmodbus")
    ->Iterations(kTransactions)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// --- StatusPollingCpu ----------------------------------------------------------------

void StatusPollingCpu(benchmark::State& run) {
  g_transactionDrive.reset();
  const int baud = static_cast<int>(run.range(0));
  SimulatorProcess simulator(baud);
  if (simulator.device().empty()) {
    run.SkipWithError("kv-drive-sim did not start");
    return;
  }
  LoaderSide loader(simulator.device(), baud);
  if (!loader.opened()) {
    run.SkipWithError(("cannot open the simulator: " + loader.portError()).toStdString().c_str());
    return;
  }
  loader.start();
  // The link is up once a first cycle has come back; the measurement starts from there.
  if (!loader.waitForCycles(1, kCycleLimit)) {
    run.SkipWithError("the first status cycle did not complete");
    return;
  }

  for (auto _ : run) {
    const int cyclesBefore = loader.cycles();
    const long waitsBefore = voluntaryWaits();
    const double cpuBefore = processCpuSeconds();
    const auto wallStart = Clock::now();
    // The measurement itself: the loop polls for a fixed wall time.
    QEventLoop loop;
    QTimer::singleShot(kPollingTime, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = secondsSince(wallStart);
    const double cpu = processCpuSeconds() - cpuBefore;
    const long waits = voluntaryWaits() - waitsBefore;
    run.SetIterationTime(wall);
    run.counters["wall_s"] = wall;
    run.counters["cpu_ms"] = cpu * 1e3;
    run.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    run.counters["cycles_per_s"] = (loader.cycles() - cyclesBefore) / wall;
    run.counters["wakeups_per_s"] = static_cast<double>(waits) / wall;
  }
  loader.stop();
}
BENCHMARK(StatusPollingCpu)
    ->Arg(9600)
    ->Arg(57600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- PacedReadCpu --------------------------------------------------------------------

// Reads of the status block (18 registers, a 77-byte reply) from a kv-drive-sim process
// that sends its bytes at the line's pace, one after the other, first through the loader's
// bus and then through a libmodbus client on the same pseudo-terminal. Counted is this
// process's CPU time per read (user and system); the simulator runs in its own process.
constexpr int kPacedReads = 400;

struct PacedReads {
  double cpuSecondsPerRead = 0.0;
  double wallSecondsPerRead = 0.0;
  double wakeupsPerRead = 0.0;
};
std::optional<double> g_loaderCpuPerRead;

template <typename Read>
std::optional<PacedReads> timeReads(Read&& read) {
  const double cpuBefore = processCpuSeconds();
  const long waitsBefore = voluntaryWaits();
  const auto start = Clock::now();
  for (int i = 0; i < kPacedReads; ++i) {
    if (!read()) {
      return std::nullopt;
    }
  }
  PacedReads result;
  result.wallSecondsPerRead = secondsSince(start) / kPacedReads;
  result.cpuSecondsPerRead = (processCpuSeconds() - cpuBefore) / kPacedReads;
  result.wakeupsPerRead = static_cast<double>(voluntaryWaits() - waitsBefore) / kPacedReads;
  return result;
}

void reportPaced(benchmark::State& run, const PacedReads& reads) {
  run.SetIterationTime(reads.wallSecondsPerRead * kPacedReads);
  run.counters["cpu_us_per_read"] = reads.cpuSecondsPerRead * 1e6;
  run.counters["wall_us_per_read"] = reads.wallSecondsPerRead * 1e6;
  run.counters["waits_per_read"] = reads.wakeupsPerRead;
}

void PacedReadCpuLoader(benchmark::State& run) {
  g_transactionDrive.reset();
  const int baud = static_cast<int>(run.range(0));
  SimulatorProcess simulator(baud);
  if (simulator.device().empty()) {
    run.SkipWithError("kv-drive-sim did not start");
    return;
  }
  link::ComPort port;
  link::PortSettings settings;
  settings.device = QString::fromStdString(simulator.device());
  settings.baud = baud;
  if (!port.open(settings)) {
    run.SkipWithError(("cannot open the simulator: " + port.lastError()).toStdString().c_str());
    return;
  }
  link::RtuBus bus(port);
  bus.setStation(kStation);
  const auto readOnce = [&bus] {
    return link::runAndWait(bus.readRegisters(kStatusBlock, kStatusCount)).ok();
  };
  for (auto _ : run) {
    if (!readOnce()) {  // the line proves it is in step first
      run.SkipWithError("the first read got no valid reply");
      return;
    }
    const auto reads = timeReads(readOnce);
    if (!reads) {
      run.SkipWithError("a read got no valid reply");
      return;
    }
    reportPaced(run, *reads);
    g_loaderCpuPerRead = reads->cpuSecondsPerRead;
  }
}

void PacedReadCpuLibmodbus(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  SimulatorProcess simulator(baud);
  if (simulator.device().empty()) {
    run.SkipWithError("kv-drive-sim did not start");
    return;
  }
  const std::unique_ptr<modbus_t, ModbusContextDeleter> context(
      modbus_new_rtu(simulator.device().c_str(), baud, 'N', 8, 1));
  if (!context || modbus_set_slave(context.get(), kStation) != 0 ||
      modbus_connect(context.get()) != 0) {
    run.SkipWithError(
        (std::string("libmodbus cannot open the simulator: ") + modbus_strerror(errno)).c_str());
    return;
  }
  std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
  const auto readOnce = [&] {
    return modbus_send_raw_request(context.get(), kStatusBlockRequest.data(),
                                   kStatusBlockRequest.size()) > 0 &&
           modbus_receive_confirmation(context.get(), reply) ==
               static_cast<int>(replyBytes(kStatusCount));
  };
  for (auto _ : run) {
    const auto reads = timeReads(readOnce);
    if (!reads) {
      run.SkipWithError(
          (std::string("libmodbus did not take a reply: ") + modbus_strerror(errno)).c_str());
      return;
    }
    reportPaced(run, *reads);
    if (g_loaderCpuPerRead) {
      run.counters["loader_cpu_over_libmodbus"] = *g_loaderCpuPerRead / reads->cpuSecondsPerRead;
    }
  }
}

BENCHMARK(PacedReadCpuLoader)
    ->Name("PacedReadCpu/loader")
    ->Arg(57600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PacedReadCpuLibmodbus)
    ->Name("PacedReadCpu/libmodbus")
    ->Arg(57600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PacedReadCpuLoader)
    ->Name("PacedReadCpu/loader")
    ->Arg(115200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PacedReadCpuLibmodbus)
    ->Name("PacedReadCpu/libmodbus")
    ->Arg(115200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = tarvo::bench::runBenchmarksInQt(argc, argv);
  g_transactionDrive.reset();
  return result;
}
