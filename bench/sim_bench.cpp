// How fast the simulated drive answers over its pseudo-terminal.
//
// ReadStatusBlock: one 18-register read of the KV-300 status block, request out and
// reply decoded by the loader's receive step, with the simulator answering at once.
// RealtimeReply/BAUD: the same exchange with the simulator pacing its reply at BAUD
// (10 bit times per byte); reports the measured time against the wire time of the
// reply bytes received (77 per read; ratio 1.0 = exactly the wire time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "link/reply_values.h"
#include "link/request_frames.h"
#include "pty_client.h"
#include "sim/simulated_drive.h"

namespace {

using namespace tarvo;

constexpr std::uint16_t kStatusBlock = 10;
constexpr std::uint16_t kStatusCount = 18;
// One status block read; returns the reply's length as received.
std::size_t exchangeOnce(test::PtyClient& client, link::TransactionState& state) {
  const std::vector<std::uint8_t> request = link::buildReadRequest(1, kStatusBlock, kStatusCount);
  const auto exchange =
      client.exchangeRtu(state, request, test::deadlineIn(std::chrono::milliseconds(2000)));
  if (!exchange.handled()) {
    throw std::runtime_error("the simulator did not answer the status read");
  }
  const std::vector<float> values = link::decodeRegisterValues(
      std::span<const std::uint8_t>(state.reply.data(), state.replyLength));
  if (values.size() != kStatusCount) {
    throw std::runtime_error("the status read did not decode into its values");
  }
  return state.replyLength;
  benchmark::DoNotOptimize(values.data());
}

void ReadStatusBlock(benchmark::State& run) {
  sim::SimulatedDrive drive(sim::SimulatorOptions{});
  test::PtyClient client(drive.devicePath());
  link::TransactionState state;
  for (auto _ : run) {
    exchangeOnce(client, state);
  }
}
BENCHMARK(ReadStatusBlock)->Unit(benchmark::kMicrosecond);

void RealtimeReply(benchmark::State& run) {
  sim::SimulatorOptions options;
  options.realtime = true;
  options.baud = static_cast<int>(run.range(0));
  sim::SimulatedDrive drive(options);
  test::PtyClient client(drive.devicePath());
  link::TransactionState state;
  double measured = 0.0;
  double replyBytes = 0.0;
  for (auto _ : run) {
    const auto start = std::chrono::steady_clock::now();
    replyBytes += static_cast<double>(exchangeOnce(client, state));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.SetIterationTime(seconds);
    measured += seconds;
  }
  const double average = measured / static_cast<double>(run.iterations());
  // The wire time of the bytes that came back, as counted.
  const double wireSeconds =
      replyBytes / static_cast<double>(run.iterations()) * 10.0 / options.baud;
  run.counters["wire_ms"] = wireSeconds * 1000.0;
  run.counters["measured_ms"] = average * 1000.0;
  run.counters["ratio"] = average / wireSeconds;
}
BENCHMARK(RealtimeReply)
    ->Arg(9600)
    ->Arg(57600)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
