// How close `tarvo upload` comes to the wire's own speed: the program run as a process
// (start-up, port opening and the file save included) against the simulated drive on a
// pseudo-terminal that paces its replies at BAUD.
//
// TarvoUpload/BAUD reports the seconds one run took, the wire bound for the bytes it
// moved (every request and every reply, 10 bits a byte) and their ratio. The reply
// lengths follow from the requests: the upload sends only register reads (function 3),
// whose reply carries four bytes per register asked for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "models/model_profile.h"
#include "models/parameter_group.h"
#include "program_process.h"
#include "sim/simulated_drive.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

constexpr models::Model kModel = models::Model::Kv300;
constexpr std::uint8_t kReadFunction = 3;
// Station, function, byte count and CRC around a read reply's data.
constexpr std::uint64_t kReadReplyFrameBytes = 5;
constexpr std::uint64_t kBytesPerRegister = 4;

std::unique_ptr<sim::SimulatedDrive> pacedDrive(int baud) {
  sim::SimulatorOptions options;
  options.model = kModel;
  options.station = 1;
  options.realtime = true;
  options.baud = baud;
  options.turnaroundMs = 0;
  auto drive = std::make_unique<sim::SimulatedDrive>(options);
  // Motor ID 0: the whole set is read and written, motor constants included.
  const models::ParameterGroup* motor = models::findGroup(kModel, 1);
  drive->setRegister(motor->rows[0].descriptor.Register(), 0.0);
  return drive;
}

void TarvoUpload(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  const auto simulator = pacedDrive(baud);
  const std::string file =
      (std::filesystem::temp_directory_path() / "tarvo-cli-bench.lpa").string();
  std::uint64_t wireBytes = 0;
  double seconds = 0.0;
  for (auto _ : run) {
    simulator->clearRequestLog();
    const auto start = Clock::now();
    const test::ProgramRun upload =
        test::runProgram(TARVO_PATH,
                         {"upload", file, "--model", "KV-300", "--port", simulator->devicePath(),
                          "--baud", std::to_string(baud)},
                         {}, std::chrono::seconds(60));
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (upload.exitCode != 0) {
      run.SkipWithError(("tarvo upload failed: " + upload.errors).c_str());
      return;
    }
    run.SetIterationTime(elapsed);
    seconds += elapsed;
    for (const auto& request : simulator->requests()) {
      if (request.size() < 6 || request[1] != kReadFunction) {
        run.SkipWithError("the upload sent a request other than a register read");
        return;
      }
      const std::uint64_t registers = (std::uint64_t{request[4]} << 8U) | request[5];
      wireBytes += request.size() + kReadReplyFrameBytes + kBytesPerRegister * registers;
    }
  }
  std::filesystem::remove(file);
  const double iterations = static_cast<double>(run.iterations());
  const double wireSeconds = static_cast<double>(wireBytes) * 10.0 / baud / iterations;
  const double measured = seconds / iterations;
  run.counters["bytes"] = static_cast<double>(wireBytes) / iterations;
  run.counters["elapsed_s"] = measured;
  run.counters["wire_s"] = wireSeconds;
  run.counters["ratio"] = measured / wireSeconds;
}

BENCHMARK(TarvoUpload)->Arg(57600)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TarvoUpload)->Arg(9600)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
