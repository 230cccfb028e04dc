// How close `tarvo upload` comes to the wire's own speed: the program run as a process
// (start-up, port opening and the file save included) against kv-drive-sim in realtime
// mode, itself a process of its own as a drive is a device of its own, pacing its replies
// at BAUD on a pseudo-terminal.
//
// TarvoUpload/BAUD reports the seconds one run took, the wire bound for the bytes it
// moved (every request and every reply, 10 bits a byte) and their ratio; upload_ratio is
// the same for the time tarvo reports itself (port opened to file saved), which leaves
// out what starting and ending any Qt program costs. The bytes come
// from one untimed upload against an unpaced simulated drive in this process, whose
// request log shows every request; the upload sends only register reads (function 3),
// whose reply carries four bytes per register asked for. Every timed run must save the
// same file as that one, so all of them did the same work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_process.h"
#include "reference_upload.h"

namespace {

using namespace tarvo;
using namespace tarvo::bench;
using Clock = std::chrono::steady_clock;

void TarvoUpload(benchmark::State& run) {
  const int baud = static_cast<int>(run.range(0));
  const std::string file =
      (std::filesystem::temp_directory_path() / "tarvo-cli-bench.lpa").string();
  const ReferenceUpload reference = referenceUpload(file, baud);
  if (!reference.failure.empty()) {
    run.SkipWithError(reference.failure.c_str());
    return;
  }
  // The simulated drive's own Motor ID is 0 from the start.
  test::ProgramProcess simulator(KV_DRIVE_SIM_PATH,
                                 {"--model", "KV-300", "--realtime", "--baud", std::to_string(baud),
                                  "--turnaround", "0", "--no-link"});
  const std::optional<std::string> device =
      simulator.readLine(test::ProgramClock::now() + std::chrono::seconds(10));
  if (!device || device->empty()) {
    run.SkipWithError("kv-drive-sim did not start");
    return;
  }
  double seconds = 0.0;
  double reported = 0.0;
  for (auto _ : run) {
    std::filesystem::remove(file);
    const auto start = Clock::now();
    const test::ProgramRun upload =
        test::runProgram(TARVO_PATH, uploadArguments(file, *device, baud), {}, kRunLimit);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (upload.exitCode != 0) {
      run.SkipWithError(("tarvo upload failed: " + upload.errors).c_str());
      return;
    }
    if (readFile(file) != reference.file) {
      run.SkipWithError("the paced upload saved another file than the reference upload");
      return;
    }
    const std::optional<double> uploadSeconds = reportedSeconds(upload.output);
    if (!uploadSeconds) {
      run.SkipWithError(("tarvo upload reported no time: " + upload.output).c_str());
      return;
    }
    run.SetIterationTime(elapsed);
    seconds += elapsed;
    reported += *uploadSeconds;
  }
  std::filesystem::remove(file);
  const double iterations = static_cast<double>(run.iterations());
  const double wireSeconds = static_cast<double>(reference.wireBytes) * 10.0 / baud;
  const double measured = seconds / iterations;
  run.counters["bytes"] = static_cast<double>(reference.wireBytes);
  run.counters["elapsed_s"] = measured;
  run.counters["wire_s"] = wireSeconds;
  run.counters["ratio"] = measured / wireSeconds;
  run.counters["upload_ratio"] = reported / iterations / wireSeconds;
}

BENCHMARK(TarvoUpload)->Arg(57600)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TarvoUpload)->Arg(9600)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
