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
constexpr std::chrono::seconds kRunLimit{60};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> uploadArguments(const std::string& file, const std::string& device,
                                         int baud) {
  return {"upload", file, "--model", "KV-300", "--port", device, "--baud", std::to_string(baud),
          "--json"};
}

// The "seconds" member of tarvo's JSON result; none when it is missing.
std::optional<double> reportedSeconds(const std::string& json) {
  const std::string name = "\"seconds\":";
  const auto at = json.find(name);
  if (at == std::string::npos) {
    return std::nullopt;
  }
  try {
    return std::stod(json.substr(at + name.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The bytes one whole upload puts on the wire, and the file it saves, from an upload
// against an unpaced drive with Motor ID 0 (every group read, motor constants included).
struct ReferenceUpload {
  std::uint64_t wireBytes = 0;
  std::string file;
  std::string failure;
};

ReferenceUpload referenceUpload(const std::string& file, int baud) {
  sim::SimulatorOptions options;
  options.model = kModel;
  options.station = 1;
  sim::SimulatedDrive drive(options);
  const models::ParameterGroup* motor = models::findGroup(kModel, 1);
  drive.setRegister(motor->rows[0].descriptor.registerAddress, 0.0);
  ReferenceUpload reference;
  const test::ProgramRun upload =
      test::runProgram(TARVO_PATH, uploadArguments(file, drive.devicePath(), baud), {}, kRunLimit);
  if (upload.exitCode != 0) {
    reference.failure = "tarvo upload failed: " + upload.errors;
    return reference;
  }
  for (const auto& request : drive.requests()) {
    if (request.size() < 6 || request[1] != kReadFunction) {
      reference.failure = "the upload sent a request other than a register read";
      return reference;
    }
    const std::uint64_t registers = (std::uint64_t{request[4]} << 8U) | request[5];
    reference.wireBytes += request.size() + kReadReplyFrameBytes + kBytesPerRegister * registers;
  }
  reference.file = readFile(file);
  return reference;
}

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
