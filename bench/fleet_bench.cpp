// A plant backed up at once: `tarvo backup` of LINES lines, each a kv-drive-sim process
// with DRIVES KV-300 drives on one pseudo-terminal, pacing its bytes at 57600 baud as a
// real line does. The lines run in parallel, the drives of a line one after another, so
// the whole backup can take no less than one line's wire time: DRIVES uploads' bytes,
// 10 bits a byte (the upload's bytes come from one reference upload, see
// reference_upload.h). FleetBackup/LINES/DRIVES reports the seconds the backup took,
// that bound and their ratio, and the largest resident size any process of the backup
// reached (each drive is read by a `tarvo upload` of its own, so it must not grow with
// the drives per line).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program_process.h"
#include "reference_upload.h"

namespace {

using namespace tarvo;
using namespace tarvo::bench;
using Clock = std::chrono::steady_clock;

constexpr int kBaud = 57600;
constexpr std::chrono::minutes kBackupLimit{10};

// Times the word "saved" stands as a drive's outcome in the manifest.
int savedDrives(const std::string& manifest) {
  int saved = 0;
  const std::string outcome = "\"outcome\":\"saved\"";
  for (auto at = manifest.find(outcome); at != std::string::npos;
       at = manifest.find(outcome, at + outcome.size())) {
    ++saved;
  }
  return saved;
}

void FleetBackup(benchmark::State& run) {
  const auto lines = static_cast<int>(run.range(0));
  const auto drives = static_cast<int>(run.range(1));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarvo-fleet-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const ReferenceUpload reference = referenceUpload((folder / "reference.lpa").string(), kBaud);
  if (!reference.failure.empty()) {
    run.SkipWithError(reference.failure.c_str());
    return;
  }
  // One simulator process per line, every drive's Motor ID 0 from the start as in the
  // reference upload.
  std::vector<std::unique_ptr<test::ProgramProcess>> simulators;
  std::string inventory = "{\"lines\": [";
  for (int line = 0; line < lines; ++line) {
    auto& simulator = simulators.emplace_back(std::make_unique<test::ProgramProcess>(
        KV_DRIVE_SIM_PATH,
        std::vector<std::string>{"--model", "KV-300", "--stations", "1-" + std::to_string(drives),
                                 "--realtime", "--baud", std::to_string(kBaud), "--turnaround", "0",
                                 "--no-link"}));
    const std::optional<std::string> device =
        simulator->readLine(test::ProgramClock::now() + std::chrono::seconds(10));
    if (!device || device->empty()) {
      run.SkipWithError("kv-drive-sim did not start");
      return;
    }
    inventory += std::string(line > 0 ? ", " : "") + "{\"name\": \"line" + std::to_string(line) +
                 "\", \"port\": \"" + *device + "\", \"baud\": " + std::to_string(kBaud) +
                 ", \"drives\": [";
    for (int station = 1; station <= drives; ++station) {
      inventory += std::string(station > 1 ? ", " : "") +
                   "{\"station\": " + std::to_string(station) + ", \"model\": \"KV-300\"}";
    }
    inventory += "]}";
  }
  inventory += "]}";
  const std::filesystem::path inventoryFile = folder / "inventory.json";
  std::ofstream(inventoryFile) << inventory;
  const std::filesystem::path out = folder / "backup";
  double seconds = 0.0;
  for (auto _ : run) {
    std::filesystem::remove_all(out);
    const auto start = Clock::now();
    const test::ProgramRun backup = test::runProgram(
        TARVO_PATH, {"backup", "--inventory", inventoryFile.string(), "--out", out.string()}, {},
        kBackupLimit);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (backup.exitCode != 0) {
      run.SkipWithError(("tarvo backup failed: " + backup.errors).c_str());
      return;
    }
    if (savedDrives(readFile((out / "manifest.json").string())) != lines * drives) {
      run.SkipWithError("the manifest does not record every drive saved");
      return;
    }
    run.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  const double lineWireSeconds =
      static_cast<double>(drives) * static_cast<double>(reference.wireBytes) * 10.0 / kBaud;
  const double measured = seconds / static_cast<double>(run.iterations());
  run.counters["elapsed_s"] = measured;
  run.counters["line_wire_s"] = lineWireSeconds;
  run.counters["ratio"] = measured / lineWireSeconds;
  run.counters["largest_process_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(folder);
}

BENCHMARK(FleetBackup)
    ->Args({8, 4})
    ->Args({8, 1})
    ->Args({1, 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
