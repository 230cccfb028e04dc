// How the suite's bus performs over network ports, against the simulated drive on loopback.
// Every line reads the KV-300 status block (18 registers) once per iteration and reports
// the time per read (manual time: its median as median_us, its mean as mean_us and in the
// Time column) and this process's CPU time per read (cpu_us_per_read: user and system time
// over the measured reads, divided by their number), and the times per read it gave up the
// processor to wait (waits_per_read).
//
// NetworkRead/LINE/suite: RtuBus::readRegisters on the port the programs open for the
// address (link::AddressedPort), each read run as loader_bench's Transaction/loader runs
// it: runAndWait, a nested event loop per read, as a button handler runs a step.
// NetworkRead/LINE/suite-chained: the same reads back to back in one coroutine under one
// event loop, as the status loop runs its cycle.
// NetworkRead/LINE/qt-socket: QTcpSocket and the event loop with nothing of the suite in
// between: the readyRead handler waits for the whole reply and sends the next request at
// once. What the framework under the bus costs.
// NetworkRead/LINE/qt-socket-posted: the same, the next request sent from a posted call,
// as the bus resumes its waiting step (never inside the port's readyRead handler).
// NetworkRead/LINE/qt-socket-timer: the same, the next request sent when a zero-interval
// timer started in the handler runs out: another way out of the handler into the event
// loop.
// NetworkRead/tcp/socket: the reference for tcp:// (the line's bytes in a TCP stream). A
// plain blocking POSIX socket client that sends the RTU frame, reads until the reply's
// length is in and checks its CRC: the least any client can do for this read. libmodbus
// has no mode for RTU frames in a TCP stream, so this floor stands in for it.
// NetworkRead/modbus-tcp/libmodbus: the reference for modbus-tcp:// (MBAP header in place
// of station byte and CRC): libmodbus's TCP client.
// The reference's line also reports the suite's figures over its own:
// suite_over_REFERENCE and chained_over_REFERENCE (medians of the time per read),
// suite_cpu_over_REFERENCE and chained_cpu_over_REFERENCE (CPU time per read).
//
// The drive is kv-drive-sim listening on loopback, not paced: the same program with the
// same options for every client, started afresh for each run (see kRequestsBeforeLogShifts),
// as a process of its own, so its work is not counted in this process's CPU time. One
// client talks to it at a time. The clients of a line run in turn, kRounds times, so that
// all of them share whatever else the machine is doing at the time; the ratios on a
// reference's line compare it with the suite's runs of the same round.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTcpSocket>
#include <QTimer>

#include <QCoroTask>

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
#include <string_view>
#include <vector>

#include "libmodbus_status_read.h"
#include "link/crc16.h"
#include "link/modbus_tcp_frames.h"
#include "link/port_address.h"
#include "link/request_frames.h"
#include "listening_simulator.h"
#include "qt_benchmark_main.h"
#include "runtime/link/addressed_port.h"
#include "runtime/link/rtu_bus.h"
#include "runtime/link/run_and_wait.h"

namespace {

using namespace tarvo;
using namespace tarvo::bench;
using Clock = std::chrono::steady_clock;
using bench::ListeningSimulator;

// The registers' bytes in a reply of the drive's extended protocol: four per register.
constexpr std::uint8_t kStatusBytes = 4 * kStatusCount;
// The reply on the serial line: station, function, byte count, the registers, CRC.
constexpr std::size_t kRtuReplyBytes = 3 + kStatusBytes + 2;
// The same reply from a gateway: the MBAP header (unit id included), function, byte count
// and the registers, no CRC.
constexpr std::size_t kMbapReplyBytes = link::kMbapHeaderLength + 2 + kStatusBytes;
// The transaction id of the requests libmodbus and Qt's floor send (libmodbus's raw
// requests carry 0).
constexpr std::uint16_t kReferenceTransaction = 0;

// Measured reads per run, and reads before them: the connection settles first.
constexpr int kReads = 1900;
constexpr int kWarmUpReads = 50;
// kv-drive-sim logs the requests it takes. Once its log holds this many it moves all later
// entries for every new one, which makes each reply slower by microseconds. Each run
// therefore gets a fresh simulator and sends fewer requests than that, so that no client
// meets a slower drive than another.
constexpr int kRequestsBeforeLogShifts = 2000;
static_assert(kWarmUpReads + kReads < kRequestsBeforeLogShifts);
constexpr int kRounds = 5;

// The longest a client waits for a reply, and a whole run of the Qt floor for its replies,
// before the run is declared broken.
constexpr std::chrono::seconds kReplyLimit{1};
constexpr std::chrono::seconds kRunLimit{60};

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

// Times this process gave up the processor to wait (each wait for a reply that is not in
// yet ends one).
long voluntaryWaits() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

double medianOf(std::vector<double> samples) {
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// --- Measuring -----------------------------------------------------------------------

// What one client's measured reads came to.
struct ReadFigures {
  double medianUs = 0.0;
  double meanUs = 0.0;
  double cpuUsPerRead = 0.0;
  double waitsPerRead = 0.0;
};

// The measured reads of one run: each read's time (manual time), and this process's CPU
// time from the first read to the last.
class ReadSamples {
 public:
  explicit ReadSamples(benchmark::State& run) : m_run(run) {
    m_samples.reserve(static_cast<std::size_t>(run.max_iterations));
  }

  // Right before the first measured read.
  void begin() {
    m_waitsBefore = voluntaryWaits();
    m_cpuBefore = processCpuSeconds();
  }
  void add(double seconds) {
    m_run.SetIterationTime(seconds);
    m_samples.push_back(seconds);
  }
  // Right after the last measured read: the figures, also reported as the run's counters.
  ReadFigures finish() {
    const double cpuSeconds = processCpuSeconds() - m_cpuBefore;
    const long waits = voluntaryWaits() - m_waitsBefore;
    const double reads = static_cast<double>(m_samples.size());
    ReadFigures figures;
    figures.medianUs = medianOf(m_samples) * 1e6;
    figures.meanUs = std::accumulate(m_samples.begin(), m_samples.end(), 0.0) / reads * 1e6;
    figures.cpuUsPerRead = cpuSeconds / reads * 1e6;
    figures.waitsPerRead = static_cast<double>(waits) / reads;
    m_run.counters["median_us"] = figures.medianUs;
    m_run.counters["mean_us"] = figures.meanUs;
    m_run.counters["cpu_us_per_read"] = figures.cpuUsPerRead;
    m_run.counters["waits_per_read"] = figures.waitsPerRead;
    return figures;
  }

 private:
  benchmark::State& m_run;
  std::vector<double> m_samples;
  double m_cpuBefore = 0.0;
  long m_waitsBefore = 0;
};

// Runs `read` kWarmUpReads times unmeasured, then once per iteration. `read` gives why it
// failed, empty when it did not. None (the run marked with the error) when a read failed.
template <typename Read>
std::optional<ReadFigures> timeReads(benchmark::State& run, Read&& read) {
  for (int i = 0; i < kWarmUpReads; ++i) {
    if (const std::string failure = read(); !failure.empty()) {
      run.SkipWithError(("before the measurement: " + failure).c_str());
      return std::nullopt;
    }
  }
  ReadSamples samples(run);
  samples.begin();
  for (auto _ : run) {
    const auto start = Clock::now();
    const std::string failure = read();
    const double seconds = secondsSince(start);
    if (!failure.empty()) {
      run.SkipWithError(failure.c_str());
      return std::nullopt;
    }
    samples.add(seconds);
  }
  return samples.finish();
}

// The suite's figures on each line (by scheme), for the reference that runs after them.
struct SuiteFigures {
  std::optional<ReadFigures> eachWaited;  // suite
  std::optional<ReadFigures> chained;     // suite-chained
};
std::map<std::string, SuiteFigures> g_suiteFigures;

// On the reference's line: the suite's figures over the reference's.
void reportRatios(benchmark::State& run, const std::string& scheme, const ReadFigures& reference,
                  const std::string& referenceName) {
  // Taken once: a later round's reference is set against that round's suite only.
  const SuiteFigures suite = g_suiteFigures[scheme];
  g_suiteFigures.erase(scheme);
  if (suite.eachWaited) {
    run.counters["suite_over_" + referenceName] = suite.eachWaited->medianUs / reference.medianUs;
    run.counters["suite_cpu_over_" + referenceName] =
        suite.eachWaited->cpuUsPerRead / reference.cpuUsPerRead;
  }
  if (suite.chained) {
    run.counters["chained_over_" + referenceName] = suite.chained->medianUs / reference.medianUs;
    run.counters["chained_cpu_over_" + referenceName] =
        suite.chained->cpuUsPerRead / reference.cpuUsPerRead;
  }
}

// Where the run's simulator listens; none (the run marked with the error) when it did not
// start.
std::optional<link::NetworkAddress> listeningAt(benchmark::State& run,
                                                const ListeningSimulator& simulator) {
  const link::PortAddress parsed = link::parsePortAddress(simulator.address());
  if (simulator.address().empty() || !parsed.ok() || parsed.kind == link::PortKind::Serial) {
    run.SkipWithError("kv-drive-sim did not start listening");
    return std::nullopt;
  }
  return parsed.network;
}

// --- Checking a reply as the suite checks it -----------------------------------------

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
          static_cast<std::size_t>(bytes.size())};
}

// Why `reply` is not the status block's RTU reply with a good CRC; empty when it is.
std::string rtuReplyFailure(std::span<const std::uint8_t> reply) {
  if (reply.size() != kRtuReplyBytes) {
    return "the reply has the wrong length";
  }
  const auto carried =
      static_cast<std::uint16_t>(reply[kRtuReplyBytes - 2] | (reply[kRtuReplyBytes - 1] << 8));
  if (link::crc16(reply.data(), kRtuReplyBytes - 2) != carried) {
    return "the reply's CRC is wrong";
  }
  return reply[0] == kStation && reply[1] == link::kReadRegisters && reply[2] == kStatusBytes
             ? std::string()
             : "the reply is not the status block's";
}

// Why `reply` is not the gateway's reply to the status block request sent with
// kReferenceTransaction; empty when it is. Checked as the suite's port and bus check it:
// the header (transaction, protocol id 0, the length of what follows it), unit id,
// function and byte count.
std::string mbapReplyFailure(std::span<const std::uint8_t> reply) {
  if (reply.size() != kMbapReplyBytes) {
    return "the reply has the wrong length";
  }
  const auto word = [&reply](std::size_t at) { return (reply[at] << 8) | reply[at + 1]; };
  const std::size_t header = link::kMbapHeaderLength;
  const bool statusBlock = word(0) == kReferenceTransaction && word(2) == 0 &&
                           word(4) == static_cast<int>(kMbapReplyBytes - header + 1) &&
                           reply[header - 1] == kStation && reply[header] == link::kReadRegisters &&
                           reply[header + 1] == kStatusBytes;
  return statusBlock ? std::string() : "the reply is not the status block's";
}

// --- The suite -----------------------------------------------------------------------

// The bus on the port the programs open for the simulator's address. The port closes with
// the object.
struct SuiteClient {
  link::AddressedPort port;
  link::RtuBus bus{port};

  // False (the run marked with the error) when the port did not open.
  bool open(benchmark::State& run, const ListeningSimulator& simulator) {
    link::PortSettings settings;
    settings.device = QString::fromStdString(simulator.address());
    if (!port.open(settings)) {
      run.SkipWithError(
          ("cannot open " + simulator.address() + ": " + port.lastError().toStdString()).c_str());
      return false;
    }
    bus.setStation(kStation);
    return true;
  }
};

// Why a read of the status block failed, empty when it did not.
std::string readFailure(const link::BusResult<std::vector<float>>& reply) {
  if (!reply) {
    return "the status block read got no valid reply (error kind " +
           std::to_string(static_cast<int>(reply.error().kind)) + ")";
  }
  return reply->size() == kStatusCount ? std::string() : "the reply held the wrong count";
}

void SuiteReads(benchmark::State& run, const char* scheme) {
  g_suiteFigures[scheme].eachWaited.reset();
  const ListeningSimulator simulator(scheme);
  SuiteClient client;
  if (!listeningAt(run, simulator) || !client.open(run, simulator)) {
    return;
  }
  g_suiteFigures[scheme].eachWaited = timeReads(run, [&client] {
    return readFailure(link::runAndWait(client.bus.readRegisters(kStatusBlock, kStatusCount)));
  });
}

// The reads of SuiteChainedReads, in one coroutine. The pointers outlive it: it is waited
// for at once.
QCoro::Task<std::optional<ReadFigures>> chainedReads(benchmark::State* run, link::RtuBus* bus) {
  for (int i = 0; i < kWarmUpReads; ++i) {
    const auto reply = co_await bus->readRegisters(kStatusBlock, kStatusCount);
    if (const std::string failure = readFailure(reply); !failure.empty()) {
      run->SkipWithError(("before the measurement: " + failure).c_str());
      co_return std::nullopt;
    }
  }
  ReadSamples samples(*run);
  samples.begin();
  for (auto _ : *run) {
    const auto start = Clock::now();
    const auto reply = co_await bus->readRegisters(kStatusBlock, kStatusCount);
    const double seconds = secondsSince(start);
    if (const std::string failure = readFailure(reply); !failure.empty()) {
      run->SkipWithError(failure.c_str());
      co_return std::nullopt;
    }
    samples.add(seconds);
  }
  co_return samples.finish();
}

void SuiteChainedReads(benchmark::State& run, const char* scheme) {
  g_suiteFigures[scheme].chained.reset();
  const ListeningSimulator simulator(scheme);
  SuiteClient client;
  if (!listeningAt(run, simulator) || !client.open(run, simulator)) {
    return;
  }
  g_suiteFigures[scheme].chained = link::runAndWait(chainedReads(&run, &client.bus));
}

// --- Qt's floor: QTcpSocket and the event loop alone ---------------------------------

// How the Qt floor sends the next request once a reply is in.
enum class NextRequest : std::uint8_t {
  FromReadyRead,  // at once, inside the socket's readyRead handler
  Posted,         // from a posted call, as the bus resumes its waiting step
  ZeroTimer,      // from a zero-interval timer started in the handler: also from the event
                  // loop, after the handler, but without the loop's wake-up a post costs
};

// One event loop runs all reads of a run; the readyRead handler ends each read, so each
// iteration of the benchmark is begun there (State::KeepRunning).
class QtSocketReads {
 public:
  QtSocketReads(benchmark::State& run, const std::string& scheme, NextRequest next)
      : m_run(run), m_next(next), m_raw(scheme == kRawTcp), m_samples(run) {
    const std::vector<std::uint8_t> frame =
        link::buildReadRequest(kStation, kStatusBlock, kStatusCount);
    const std::vector<std::uint8_t> request =
        m_raw ? frame : link::mbapRequestOf(frame, kReferenceTransaction);
    m_request = QByteArray(reinterpret_cast<const char*>(request.data()),
                           static_cast<qsizetype>(request.size()));
    m_replyBytes = static_cast<qsizetype>(m_raw ? kRtuReplyBytes : kMbapReplyBytes);
    m_nextTimer.setSingleShot(true);
    m_nextTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_nextTimer, &QTimer::timeout, &m_socket, [this] { send(); });
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { onReadyRead(); });
    QObject::connect(&m_socket, &QTcpSocket::disconnected, &m_socket,
                     [this] { fail("the simulator closed the connection"); });
  }
  // The socket says nothing more to a half-destroyed object.
  ~QtSocketReads() { QObject::disconnect(&m_socket, nullptr, nullptr, nullptr); }
  QtSocketReads(const QtSocketReads&) = delete;
  QtSocketReads& operator=(const QtSocketReads&) = delete;

  // Connects as the suite's port does (small writes sent at once) and runs the reads; none
  // (the run marked with the error) when the connection or a reply failed.
  std::optional<ReadFigures> runOn(const link::NetworkAddress& address) {
    m_socket.connectToHost(QString::fromStdString(address.host), address.port);
    if (!m_socket.waitForConnected(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kReplyLimit).count()))) {
      m_run.SkipWithError(("cannot connect: " + m_socket.errorString().toStdString()).c_str());
      return std::nullopt;
    }
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QTimer::singleShot(kRunLimit, &m_socket, [this] { fail("the replies did not all come"); });
    send();
    m_loop.exec();
    if (!m_failure.empty()) {
      m_run.SkipWithError(m_failure.c_str());
      return std::nullopt;
    }
    return m_samples.finish();
  }

 private:
  void send() {
    m_sentAt = Clock::now();
    m_socket.write(m_request);
    m_socket.flush();
  }

  void onReadyRead() {
    if (m_socket.bytesAvailable() < m_replyBytes) {
      return;
    }
    const QByteArray reply = m_socket.read(m_replyBytes);
    const double seconds = secondsSince(m_sentAt);
    if (std::string failure =
            m_raw ? rtuReplyFailure(bytesOf(reply)) : mbapReplyFailure(bytesOf(reply));
        !failure.empty()) {
      fail(failure);
      return;
    }
    if (m_measuring) {
      m_samples.add(seconds);
    } else if (--m_warmUpLeft == 0) {
      m_measuring = true;
      m_samples.begin();
    }
    if (m_measuring && !m_run.KeepRunning()) {
      m_loop.quit();
      return;
    }
    switch (m_next) {
      case NextRequest::FromReadyRead:
        send();
        break;
      case NextRequest::Posted:
        QMetaObject::invokeMethod(
            &m_socket, [this] { send(); }, Qt::QueuedConnection);
        break;
      case NextRequest::ZeroTimer:
        m_nextTimer.start(0);
        break;
    }
  }

  void fail(const std::string& why) {
    if (m_failure.empty()) {
      m_failure = why;
    }
    m_loop.quit();
  }

  benchmark::State& m_run;
  NextRequest m_next;
  bool m_raw;
  QByteArray m_request;
  qsizetype m_replyBytes = 0;
  QEventLoop m_loop;
  QTimer m_nextTimer;  // NextRequest::ZeroTimer: sends the next request
  QTcpSocket m_socket;
  ReadSamples m_samples;
  int m_warmUpLeft = kWarmUpReads;
  bool m_measuring = false;
  Clock::time_point m_sentAt;
  std::string m_failure;
};

void QtSocketFloorReads(benchmark::State& run, const char* scheme, NextRequest next) {
  const ListeningSimulator simulator(scheme);
  const std::optional<link::NetworkAddress> address = listeningAt(run, simulator);
  if (!address) {
    return;
  }
  QtSocketReads reads(run, scheme, next);
  static_cast<void>(reads.runOn(*address));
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
  const ListeningSimulator simulator(kRawTcp);
  const std::optional<link::NetworkAddress> address = listeningAt(run, simulator);
  if (!address) {
    return;
  }
  PlainSocket client(*address);
  if (!client.failure().empty()) {
    run.SkipWithError(client.failure().c_str());
    return;
  }
  // The request the bus sends: station, function, first register, count, CRC.
  const std::vector<std::uint8_t> request =
      link::buildReadRequest(kStation, kStatusBlock, kStatusCount);
  std::array<std::uint8_t, kRtuReplyBytes> reply{};
  const std::optional<ReadFigures> figures = timeReads(run, [&client, &request, &reply] {
    const std::string failure = client.exchange(request, reply);
    return failure.empty() ? rtuReplyFailure(reply) : failure;
  });
  if (figures) {
    reportRatios(run, kRawTcp, *figures, "socket");
  }
}

// --- libmodbus's TCP client (modbus-tcp://) ------------------------------------------

// On a TCP context modbus_send_raw_request puts the MBAP header in front of the frame (its
// transaction id left at 0, the length filled in). modbus_receive_confirmation reads the
// header and function code, then the byte count, then as many bytes as the count says: it
// follows the reply's own byte count (72 for 18 registers of four bytes) and does not hold
// the reply against the request, where modbus_read_registers would refuse a count that is
// not two bytes per register. So the raw pair is the fair match for RtuBus::readRegisters.
// What libmodbus leaves unchecked (the transaction id, the unit id, the byte count) is
// checked here, as the suite's port and bus check it.
void LibmodbusReads(benchmark::State& run) {
  const ListeningSimulator simulator(kModbusTcp);
  const std::optional<link::NetworkAddress> address = listeningAt(run, simulator);
  if (!address) {
    return;
  }
  const std::unique_ptr<modbus_t, ModbusContextDeleter> context(
      modbus_new_tcp(address->host.c_str(), address->port));
  if (!context || modbus_connect(context.get()) != 0) {
    run.SkipWithError((std::string("libmodbus cannot connect: ") + modbus_strerror(errno)).c_str());
    return;
  }
  modbus_set_response_timeout(context.get(), static_cast<std::uint32_t>(kReplyLimit.count()), 0);
  std::array<std::uint8_t, MODBUS_TCP_MAX_ADU_LENGTH> reply{};
  const std::optional<ReadFigures> figures = timeReads(run, [&context, &reply]() -> std::string {
    if (modbus_send_raw_request(context.get(), kStatusBlockRequest.data(),
                                static_cast<int>(kStatusBlockRequest.size())) < 0) {
      return std::string("libmodbus did not send: ") + modbus_strerror(errno);
    }
    const int length = modbus_receive_confirmation(context.get(), reply.data());
    if (length < 0) {
      return std::string("libmodbus took no reply: ") + modbus_strerror(errno);
    }
    return mbapReplyFailure(std::span(reply.data(), static_cast<std::size_t>(length)));
  });
  if (figures) {
    reportRatios(run, kModbusTcp, *figures, "libmodbus");
  }
}

// --- The runs ------------------------------------------------------------------------

// Each line's clients run in turn, kRounds times: the suite's two ways, Qt's floors, then
// the reference, which sets the suite's runs of its round against its own. The
// argument is the round.
void registerRounds() {
  const auto measured = [](benchmark::internal::Benchmark* benchmark, int round) {
    benchmark->Arg(round)->Iterations(kReads)->UseManualTime()->Unit(benchmark::kMicrosecond);
  };
  for (const char* scheme : {kRawTcp, kModbusTcp}) {
    const std::string line = std::string("NetworkRead/") + scheme;
    for (int round = 1; round <= kRounds; ++round) {
      measured(benchmark::RegisterBenchmark((line + "/suite").c_str(), SuiteReads, scheme), round);
      measured(benchmark::RegisterBenchmark((line + "/suite-chained").c_str(), SuiteChainedReads,
                                            scheme),
               round);
      measured(benchmark::RegisterBenchmark((line + "/qt-socket").c_str(), QtSocketFloorReads,
                                            scheme, NextRequest::FromReadyRead),
               round);
      measured(benchmark::RegisterBenchmark((line + "/qt-socket-timer").c_str(), QtSocketFloorReads,
                                            scheme, NextRequest::ZeroTimer),
               round);
      measured(benchmark::RegisterBenchmark((line + "/qt-socket-posted").c_str(),
                                            QtSocketFloorReads, scheme, NextRequest::Posted),
               round);
      if (std::string_view(scheme) == kRawTcp) {
        measured(benchmark::RegisterBenchmark((line + "/socket").c_str(), SocketReads), round);
      } else {
        measured(benchmark::RegisterBenchmark((line + "/libmodbus").c_str(), LibmodbusReads),
                 round);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerRounds();
  return tarvo::bench::runBenchmarksInQt(argc, argv);
}
