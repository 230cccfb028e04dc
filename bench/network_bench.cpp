// How the suite's bus performs over network ports, against the simulated drive on loopback.
//
// NetworkRead/tcp/suite, NetworkRead/tcp/socket: one 18-register read of the KV-300 status
// block over tcp:// (the line's bytes in a TCP stream), through RtuBus::readRegisters on the
// port the programs open for that address (link::AddressedPort), and through a plain
// blocking POSIX socket client that sends the same RTU frame, reads until the reply's
// length is in and checks its CRC. libmodbus has no mode for RTU frames in a TCP stream,
// so the plain client stands in as the floor: the least any client can do for this read.
// NetworkRead/modbus-tcp/suite, NetworkRead/modbus-tcp/libmodbus: the same read over
// modbus-tcp:// (MBAP header in place of station byte and CRC), through the bus and
// through libmodbus's TCP client.
//
// Each reports the time per read (manual time: its median, and its mean, which is also the
// Time column) and this process's CPU time per read (user and system over the measured
// reads, divided by their number). The reference's line adds the suite's figures over its
// own: suite_over_socket / suite_over_libmodbus (medians of the time per read) and
// suite_cpu_over_socket / suite_cpu_over_libmodbus.
//
// The drive is a kv-drive-sim process listening on loopback, not paced, one for each kind
// of line and shared by the pair that measures it. As a process of its own its work is not
// counted in this process's CPU time (a serving thread in here would add the same work to
// both clients and blur their ratio). It serves one client at a time: each client closes
// its connection before the other connects, and the first reads after a switch, which may
// wait for the simulator to notice the earlier client has gone, are not measured.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <modbus.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/crc16.h"
#include "link/port_address.h"
#include "link/request_frames.h"
#include "runtime/link/addressed_port.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/run_and_wait.h"
#include "simulator_process.h"
#include "ui/application_setup.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;
using bench::SimulatorProcess;

constexpr std::uint8_t kStation = 1;
constexpr std::uint16_t kStatusBlock = 10;
constexpr std::uint16_t kStatusCount = 18;
// A read reply of the drive's extended protocol: station, function, byte count, four
// bytes per register, CRC.
constexpr std::size_t kRtuReplyBytes = 5 + 4 * std::size_t{kStatusCount};
// The same reply through a gateway: MBAP header (unit id included), function, byte count
// and the registers' bytes, no CRC.
constexpr std::size_t kMbapReplyBytes = 7 + 2 + 4 * std::size_t{kStatusCount};

constexpr int kReads = 2000;
// Reads before the measurement: the connection settles, and the simulator takes this
// client once it has seen the previous one go.
constexpr int kWarmUpReads = 50;
// The longest a reference client waits for a reply before the run is declared broken.
constexpr std::chrono::seconds kReplyLimit{1};

constexpr const char* kRawTcp = "tcp";
constexpr const char* kModbusTcp = "modbus-tcp";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double medianOf(std::vector<double> samples) {
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// What one client's measured reads came to.
struct ReadFigures {
  double medianUs = 0.0;
  double meanUs = 0.0;
  double cpuUsPerRead = 0.0;
};

// The simulator serving one kind of line, and the suite's figures on it once measured, for
// the reference that follows to set its own against.
struct LineUnderTest {
  std::unique_ptr<SimulatorProcess> server;
  link::NetworkAddress address;
  std::optional<ReadFigures> suite;
};
std::map<std::string, LineUnderTest> g_lines;

// The line of `scheme` ("tcp", "modbus-tcp"), its simulator started on first use; none
// (the run marked with the error) when the simulator did not start. The simulator of any
// other line is stopped first: one runs at a time.
LineUnderTest* lineFor(benchmark::State& run, const std::string& scheme) {
  std::erase_if(g_lines, [&scheme](const auto& entry) { return entry.first != scheme; });
  LineUnderTest& line = g_lines[scheme];
  if (!line.server) {
    line.server = std::make_unique<SimulatorProcess>(QStringList{
        QStringLiteral("--model"), QStringLiteral("KV-300"), QStringLiteral("--no-link"),
        QStringLiteral("--listen"), QString::fromStdString(scheme + ":0")});
    const link::PortAddress parsed = link::parsePortAddress(line.server->device());
    if (line.server->device().empty() || !parsed.ok() || parsed.kind == link::PortKind::Serial) {
      run.SkipWithError(("kv-drive-sim did not start listening on " + scheme).c_str());
      g_lines.erase(scheme);
      return nullptr;
    }
    line.address = parsed.network;
  }
  return &line;
}

// The address as the user types it ("modbus-tcp://127.0.0.1:41234").
std::string addressText(const LineUnderTest& line) {
  return line.server->device();
}

// Runs `read` kWarmUpReads times unmeasured, then once per iteration, timing each (manual
// time) and this process's CPU time over all measured reads. `read` gives why it failed,
// empty when it did not. None (the run marked with the error) when a read failed.
template <typename Read>
std::optional<ReadFigures> timeReads(benchmark::State& run, Read&& read) {
  for (int i = 0; i < kWarmUpReads; ++i) {
    if (const std::string failure = read(); !failure.empty()) {
      run.SkipWithError(("before the measurement: " + failure).c_str());
      return std::nullopt;
    }
  }
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(run.max_iterations));
  const double cpuBefore = processCpuSeconds();
  for (auto _ : run) {
    const auto start = Clock::now();
    const std::string failure = read();
    const double seconds = secondsSince(start);
    if (!failure.empty()) {
      run.SkipWithError(failure.c_str());
      return std::nullopt;
    }
    run.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  const double cpuSeconds = processCpuSeconds() - cpuBefore;
  const double reads = static_cast<double>(samples.size());
  ReadFigures figures;
  figures.medianUs = medianOf(samples) * 1e6;
  figures.meanUs = std::accumulate(samples.begin(), samples.end(), 0.0) / reads * 1e6;
  figures.cpuUsPerRead = cpuSeconds / reads * 1e6;
  run.counters["median_us"] = figures.medianUs;
  run.counters["mean_us"] = figures.meanUs;
  run.counters["cpu_us_per_read"] = figures.cpuUsPerRead;
  return figures;
}

// On the reference's line: the suite's figures over the reference's, when the suite ran.
void reportRatios(benchmark::State& run, const LineUnderTest& line, const ReadFigures& reference,
                  const std::string& referenceName) {
  if (!line.suite) {
    return;
  }
  run.counters["suite_over_" + referenceName] = line.suite->medianUs / reference.medianUs;
  run.counters["suite_cpu_over_" + referenceName] =
      line.suite->cpuUsPerRead / reference.cpuUsPerRead;
}

// --- The suite -----------------------------------------------------------------------

// The status block read as loader_bench's Transaction/loader runs it (a button handler's
// way: runAndWait with its own event loop), on the port the programs open for the line's
// address. The port is closed before the reference connects.
void SuiteReads(benchmark::State& run, const char* scheme) {
  LineUnderTest* line = lineFor(run, scheme);
  if (line == nullptr) {
    return;
  }
  link::AddressedPort port;
  link::PortSettings settings;
  settings.device = QString::fromStdString(addressText(*line));
  if (!port.open(settings)) {
    run.SkipWithError(
        ("cannot open " + addressText(*line) + ": " + port.lastError().toStdString()).c_str());
    return;
  }
  link::RtuBus bus(port);
  bus.setStation(kStation);
  const auto read = [&bus]() -> std::string {
    const auto reply = link::runAndWait(bus.readRegisters(kStatusBlock, kStatusCount));
    if (!reply) {
      return "the status block read got no valid reply (error kind " +
             std::to_string(static_cast<int>(reply.error().kind)) + ")";
    }
    return reply->size() == kStatusCount ? std::string() : "the reply held the wrong count";
  };
  line->suite = timeReads(run, read);
  port.close();
}

// --- The plain socket client (tcp://) ------------------------------------------------

// A blocking TCP connection with small writes sent at once (TCP_NODELAY, as the suite's
// port and libmodbus set it) and receives that give up after kReplyLimit.
class PlainSocket {
 public:
  explicit PlainSocket(const link::NetworkAddress& address) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(address.port);
    if (inet_pton(AF_INET, address.host.c_str(), &peer.sin_addr) != 1) {
      m_failure = "not an IPv4 address: " + address.host;
      return;
    }
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    timeval limit{};
    limit.tv_sec = kReplyLimit.count();
    if (m_fd < 0 || setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0 ||
        connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
      m_failure = std::string("cannot connect: ") + std::strerror(errno);
    }
  }
  ~PlainSocket() {
    if (m_fd >= 0) {
      close(m_fd);
    }
  }
  PlainSocket(const PlainSocket&) = delete;
  PlainSocket& operator=(const PlainSocket&) = delete;

  // Empty when connected.
  [[nodiscard]] const std::string& failure() const { return m_failure; }

  // Sends `frame` whole, then reads until `reply` is full; why not, empty when it was.
  std::string exchange(const std::vector<std::uint8_t>& frame, std::span<std::uint8_t> reply) {
    const auto sent = send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(frame.size())) {
      return std::string("send failed: ") + std::strerror(errno);
    }
    std::size_t received = 0;
    while (received < reply.size()) {
      const auto count = recv(m_fd, reply.data() + received, reply.size() - received, MSG_WAITALL);
      if (count <= 0) {
        return count == 0 ? std::string("the simulator closed the connection")
                          : std::string("no whole reply: ") + std::strerror(errno);
      }
      received += static_cast<std::size_t>(count);
    }
    return {};
  }

 private:
  int m_fd = -1;
  std::string m_failure;
};

void SocketReads(benchmark::State& run) {
  LineUnderTest* line = lineFor(run, kRawTcp);
  if (line == nullptr) {
    return;
  }
  PlainSocket client(line->address);
  if (!client.failure().empty()) {
    run.SkipWithError(client.failure().c_str());
    g_lines.erase(kRawTcp);
    return;
  }
  // The request the bus sends: station, function, first register, count, CRC.
  const std::vector<std::uint8_t> request =
      link::buildReadRequest(kStation, kStatusBlock, kStatusCount);
  std::array<std::uint8_t, kRtuReplyBytes> reply{};
  // Checked as the bus and libmodbus's RTU client check a reply: its CRC, and its shape.
  const auto read = [&client, &request, &reply]() -> std::string {
    if (std::string failure = client.exchange(request, reply); !failure.empty()) {
      return failure;
    }
    const std::uint16_t carried =
        static_cast<std::uint16_t>(reply[kRtuReplyBytes - 2] | (reply[kRtuReplyBytes - 1] << 8));
    if (link::crc16(reply.data(), kRtuReplyBytes - 2) != carried) {
      return "the reply's CRC is wrong";
    }
    return reply[0] == kStation && reply[1] == link::kReadRegisters && reply[2] == 4 * kStatusCount
               ? std::string()
               : "the reply is not the status block's";
  };
  const std::optional<ReadFigures> figures = timeReads(run, read);
  if (figures) {
    reportRatios(run, *line, *figures, "socket");
  }
}

// --- libmodbus's TCP client (modbus-tcp://) ------------------------------------------

// libmodbus closes and frees its context when this goes.
struct ModbusContextDeleter {
  void operator()(modbus_t* context) const {
    modbus_close(context);
    modbus_free(context);
  }
};

// The status block read without header or check: unit id, function, first register and
// count, high bytes first. libmodbus adds the MBAP header on a TCP context.
constexpr std::array<std::uint8_t, 6> kStatusBlockPdu{
    kStation,
    link::kReadRegisters,
    static_cast<std::uint8_t>(kStatusBlock >> 8),
    static_cast<std::uint8_t>(kStatusBlock & 0xFF),
    static_cast<std::uint8_t>(kStatusCount >> 8),
    static_cast<std::uint8_t>(kStatusCount & 0xFF)};

// On a TCP context modbus_send_raw_request puts the MBAP header in front of the frame (its
// transaction id left at 0, the length filled in). modbus_receive_confirmation reads the
// header and function code, then the byte count, then as many bytes as the count says: it
// follows the reply's own byte count (72 for 18 registers of four bytes) and does not hold
// the reply against the request, where modbus_read_registers would refuse a count that is
// not two bytes per register. So the raw pair is the fair match for RtuBus::readRegisters.
// What libmodbus leaves unchecked (the transaction id, the unit id, the byte count) is
// checked here, as the suite's port and bus check it.
void LibmodbusReads(benchmark::State& run) {
  LineUnderTest* line = lineFor(run, kModbusTcp);
  if (line == nullptr) {
    return;
  }
  const std::unique_ptr<modbus_t, ModbusContextDeleter> context(
      modbus_new_tcp(line->address.host.c_str(), line->address.port));
  if (!context || modbus_connect(context.get()) != 0) {
    run.SkipWithError((std::string("libmodbus cannot connect: ") + modbus_strerror(errno)).c_str());
    g_lines.erase(kModbusTcp);
    return;
  }
  modbus_set_response_timeout(context.get(), static_cast<std::uint32_t>(kReplyLimit.count()), 0);
  std::array<std::uint8_t, MODBUS_TCP_MAX_ADU_LENGTH> reply{};
  const auto read = [&context, &reply]() -> std::string {
    if (modbus_send_raw_request(context.get(), kStatusBlockPdu.data(),
                                static_cast<int>(kStatusBlockPdu.size())) < 0) {
      return std::string("libmodbus did not send: ") + modbus_strerror(errno);
    }
    const int length = modbus_receive_confirmation(context.get(), reply.data());
    if (length < 0) {
      return std::string("libmodbus took no reply: ") + modbus_strerror(errno);
    }
    const bool statusBlock = length == static_cast<int>(kMbapReplyBytes) && reply[0] == 0 &&
                             reply[1] == 0 && reply[6] == kStation &&
                             reply[7] == link::kReadRegisters && reply[8] == 4 * kStatusCount;
    return statusBlock ? std::string() : "libmodbus's reply is not the status block's";
  };
  const std::optional<ReadFigures> figures = timeReads(run, read);
  if (figures) {
    reportRatios(run, *line, *figures, "libmodbus");
  }
}

// Each line's pair runs kRounds times in turn, suite then reference, so that both clients
// of a pair share what else the machine is doing at the time: the ratio on a reference's
// line compares it with the suite's round just before it. The argument is the round.
constexpr int kRounds = 5;

void registerRounds() {
  for (const char* scheme : {kRawTcp, kModbusTcp}) {
    const std::string line = std::string("NetworkRead/") + scheme;
    const bool raw = std::string(scheme) == kRawTcp;
    for (int round = 1; round <= kRounds; ++round) {
      benchmark::RegisterBenchmark((line + "/suite").c_str(), SuiteReads, scheme)
          ->Arg(round)
          ->Iterations(kReads)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((line + (raw ? "/socket" : "/libmodbus")).c_str(),
                                   raw ? SocketReads : LibmodbusReads)
          ->Arg(round)
          ->Iterations(kReads)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

// The bus needs a Qt application object (event loop, timers, the socket).
int main(int argc, char** argv) {
  registerRounds();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // Run the event loop the programs run.
  ui::preferQtEventDispatcher();
  QCoreApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_lines.clear();
  return 0;
}
