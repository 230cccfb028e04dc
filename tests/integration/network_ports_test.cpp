// Drives behind a network, reached as a user reaches them: `tarvo` run as a process
// through real peers. ser2net, a serial device server, in front of kv-drive-sim on a
// pseudo-terminal (raw TCP and RFC 2217); a Modbus TCP server built on libmodbus holding
// a KV-300 register image; kv-drive-sim listening for Modbus TCP itself, with the faults
// a network brings.
#include <arpa/inet.h>
#include <fcntl.h>
#include <modbus/modbus.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli_support.h"
#include "models/model_profile.h"
#include "program_process.h"
#include "ser2net_process.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The baud rate a terminal is set to now.
speed_t terminalSpeed(const std::string& device) {
  const int fd = open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  termios settings{};
  const bool read = fd >= 0 && tcgetattr(fd, &settings) == 0;
  if (fd >= 0) {
    close(fd);
  }
  return read ? cfgetospeed(&settings) : B0;
}

class NetworkPorts : public ::testing::TestWithParam<models::Model> {
 public:
 protected:
  [[nodiscard]] models::Model model() const { return GetParam(); }
  [[nodiscard]] std::string modelName() const { return std::string(models::modelName(model())); }
  [[nodiscard]] std::map<std::string, std::string> environment() const {
    return {{"XDG_RUNTIME_DIR", m_folder.path().string()},
            {"XDG_CONFIG_HOME", (m_folder.path() / "config").string()}};
  }

  // A simulated drive of the test's model (at station 7 where the model has stations);
  // returns the first line it prints: its pty, or what it listens on.
  std::string startDrive(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{"--model", modelName(), "--no-link"};
    if (hasStations(model())) {
      arguments.insert(arguments.end(), {"--station", std::to_string(kStation)});
    }
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto& drive = m_processes.emplace_back(
        std::make_unique<ProgramProcess>(KV_DRIVE_SIM_PATH, arguments, environment()));
    const auto first = drive->readLine(ProgramClock::now() + kStartWait);
    EXPECT_TRUE(first) << "kv-drive-sim did not start: "
                       << drive->restOfErrors(ProgramClock::now() + 1s);
    return first.value_or("");
  }

  // ser2net in front of the pty `rawDevice` (its bytes passed as they are) and the pty
  // `rfc2217Device` (a telnet serial port); addresses 0 and 1.
  Ser2netProcess& startSer2net(const std::string& rawDevice, const std::string& rfc2217Device) {
    m_ser2net = std::make_unique<Ser2netProcess>(
        std::vector<Ser2netLine>{{rawDevice, false}, {rfc2217Device, true}}, m_folder.path());
    EXPECT_TRUE(m_ser2net->started()) << "ser2net did not start";
    return *m_ser2net;
  }

  ProgramRun tarvo(std::vector<std::string> arguments) {
    return runProgram(TARVO_PATH, arguments, environment(), kCommandLimit);
  }
  // `arguments` plus what addresses a drive at `port`.
  std::vector<std::string> at(const std::string& port, std::vector<std::string> arguments) {
    return addressedAt(model(), port, std::move(arguments));
  }
  fs::path file(const std::string& name) const { return m_folder.path() / name; }

  // Upload, a change, verify, download and verify again through `port`: every job
  // works as over a serial port.
  void roundTrip(const std::string& port) {
    const TestParameter parameter = testParameter(model());
    const ProgramRun first = tarvo(at(port, {"set", parameter.code + "=" + parameter.high}));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const fs::path saved = file("saved.lpa");
    const ProgramRun upload = tarvo(at(port, {"upload", saved.string()}));
    ASSERT_EQ(upload.exitCode, 0) << upload.errors;

    ASSERT_EQ(tarvo(at(port, {"set", parameter.code + "=" + parameter.low})).exitCode, 0);
    const ProgramRun differs = tarvo(at(port, {"verify", saved.string(), "--json"}));
    EXPECT_EQ(differs.exitCode, 3) << differs.errors;
    const QJsonArray rows = jsonOf(differs.output)["differences"].toArray();
    ASSERT_EQ(rows.size(), 1) << differs.output;
    EXPECT_EQ(rows.at(0)["code"].toString().toStdString(), parameter.code);

    const ProgramRun download =
        tarvo(at(port, {"download", saved.string(), "--yes", "--verify", "--json"}));
    ASSERT_EQ(download.exitCode, 0) << download.errors;
    EXPECT_TRUE(jsonOf(download.output)["equal"].toBool());
    EXPECT_EQ(tarvo(at(port, {"verify", saved.string()})).exitCode, 0);
  }

 private:
  TempFolder m_folder;
  std::vector<std::unique_ptr<ProgramProcess>> m_processes;
  // Goes before the drives it stands in front of.
  std::unique_ptr<Ser2netProcess> m_ser2net;
};

// --- Through ser2net: raw TCP and RFC 2217 -----------------------------------------------

class Ser2netLine : public NetworkPorts {};

// Upload, a change, verify, download and verify again, over each kind of port the
// device server offers: every job works as over a serial port.
TEST_P(Ser2netLine, UploadVerifyAndDownloadGoThroughTheDeviceServer) {
  ASSERT_TRUE(fs::exists(kSer2netProgram)) << "scripts/setup installs ser2net";
  const std::string rawDevice = startDrive();
  const std::string rfc2217Device = startDrive();
  ASSERT_FALSE(rawDevice.empty() || rfc2217Device.empty());
  const Ser2netProcess& server = startSer2net(rawDevice, rfc2217Device);
  for (const std::string& port : {server.address(0), server.address(1)}) {
    SCOPED_TRACE(port);
    roundTrip(port);
  }
  // The ports a drive answered through are offered again.
  const ProgramRun ports = tarvo({"ports"});
  EXPECT_NE(ports.output.find(server.address(1)), std::string::npos) << ports.output;
}

INSTANTIATE_TEST_SUITE_P(Models, Ser2netLine,
                         ::testing::Values(models::Model::Kv300, models::Model::Kv100),
                         [](const auto& param) { return testName(param.param); });

class Rfc2217Line : public NetworkPorts {};

// Over RFC 2217 the line is set to the baud rate asked for: while the program is
// connected, the simulator's terminal runs at it, whatever the device server's own
// configuration says (9600) and the terminal's default (38400). The server puts the
// terminal back when the connection ends, so it is looked at during a `status --watch`.
TEST_P(Rfc2217Line, TheBaudRateAskedForReachesTheLine) {
  ASSERT_TRUE(fs::exists(kSer2netProgram)) << "scripts/setup installs ser2net";
  const std::string idle = startDrive();
  const std::string device = startDrive();
  ASSERT_FALSE(idle.empty() || device.empty());
  const std::string port = startSer2net(idle, device).address(1);
  for (const auto& [baud, speed] : {std::pair<const char*, speed_t>{"19200", B19200},
                                    std::pair<const char*, speed_t>{"57600", B57600}}) {
    ProgramProcess watching(TARVO_PATH, at(port, {"status", "--baud", baud, "--watch"}),
                            environment());
    ASSERT_TRUE(watching.readLine(ProgramClock::now() + kStartWait)) << "no status read";
    const auto deadline = ProgramClock::now() + kStartWait;
    while (terminalSpeed(device) != speed && ProgramClock::now() < deadline) {
      // The terminal is set by another process: look again after a moment.
      poll(nullptr, 0, 20);
    }
    EXPECT_EQ(terminalSpeed(device), speed) << baud;
    watching.signal(SIGINT);
    EXPECT_EQ(watching.waitForExit(ProgramClock::now() + kStartWait), 0) << baud;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, Rfc2217Line, ::testing::Values(models::Model::Kv300),
                         [](const auto& param) { return testName(param.param); });

// --- Modbus TCP: a libmodbus server holding a KV-300 register image ----------------------

// A Modbus TCP server on libmodbus (its listening, accepting and request framing) that
// holds the registers of a KV-300: a register is 32 bits here, so a read of n registers
// is answered with 4n bytes and a single write carries four value bytes, which libmodbus
// leaves unread (the MBAP length tells how many follow). Replies are framed by hand from
// the request's MBAP header. Registers 0 to 999 exist and start at 0; others are refused
// with exception 2.
class Kv300ModbusServer {
 public:
  Kv300ModbusServer() : m_port(freeTcpPort()) {
    m_context = modbus_new_tcp("127.0.0.1", m_port);
    m_listener = m_context != nullptr ? modbus_tcp_listen(m_context, 1) : -1;
    if (m_listener >= 0) {
      m_thread = std::thread([this] { serve(); });
    }
  }
  ~Kv300ModbusServer() {
    m_stop = true;
    if (m_thread.joinable()) {
      m_thread.join();
    }
    if (m_listener >= 0) {
      close(m_listener);
    }
    modbus_free(m_context);
  }
  Kv300ModbusServer(const Kv300ModbusServer&) = delete;
  Kv300ModbusServer& operator=(const Kv300ModbusServer&) = delete;

  [[nodiscard]] bool listening() const { return m_listener >= 0; }
  [[nodiscard]] std::string address() const {
    return "modbus-tcp://127.0.0.1:" + std::to_string(m_port);
  }
  void setRegister(std::uint16_t address, std::uint32_t value) {
    const std::lock_guard lock(m_mutex);
    m_registers[address] = value;
  }
  [[nodiscard]] std::uint32_t registerValue(std::uint16_t address) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_registers.find(address);
    return found == m_registers.end() ? 0 : found->second;
  }
  [[nodiscard]] int requestsServed() const { return m_served; }

 private:
  static constexpr std::uint16_t kRegisterCount = 1000;

  void serve() {
    while (!m_stop) {
      pollfd waiting{m_listener, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) {
        continue;
      }
      int listener = m_listener;
      const int client = modbus_tcp_accept(m_context, &listener);
      if (client < 0) {
        continue;
      }
      modbus_set_indication_timeout(m_context, 0, 50000);
      while (!m_stop) {
        std::array<std::uint8_t, MODBUS_TCP_MAX_ADU_LENGTH> request{};
        const int length = modbus_receive(m_context, request.data());
        if (length == -1 && errno == ETIMEDOUT) {
          continue;
        }
        if (length <= 0) {
          break;  // the client closed the connection
        }
        // What libmodbus left unread of a request it sized by standard function lengths.
        const std::size_t whole = 6U + ((request[4] << 8U) | request[5]);
        std::size_t have = static_cast<std::size_t>(length);
        while (have < whole && have < request.size()) {
          const ssize_t got = recv(client, request.data() + have, whole - have, 0);
          if (got <= 0) {
            break;
          }
          have += static_cast<std::size_t>(got);
        }
        const std::vector<std::uint8_t> reply = answer(request.data(), have);
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ++m_served;
      }
      modbus_close(m_context);
    }
  }

  // The reply ADU to the request ADU `adu` of `length` bytes.
  std::vector<std::uint8_t> answer(const std::uint8_t* adu, std::size_t length) {
    const std::uint8_t function = adu[7];
    const auto word = [adu](std::size_t at) {
      return static_cast<std::uint16_t>((adu[at] << 8U) | adu[at + 1]);
    };
    std::vector<std::uint8_t> pdu;
    const std::lock_guard lock(m_mutex);
    const std::uint16_t first = word(8);
    if (function == 3 && length >= 12 && first + word(10) <= kRegisterCount) {
      const std::uint16_t count = word(10);
      pdu = {3, static_cast<std::uint8_t>(4 * count)};
      for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint32_t value = m_registers[static_cast<std::uint16_t>(first + i)];
        for (const int shift : {24, 16, 8, 0}) {
          pdu.push_back(static_cast<std::uint8_t>(value >> shift));
        }
      }
    } else if (function == 6 && length >= 14 && first < kRegisterCount) {
      m_registers[first] = (static_cast<std::uint32_t>(word(10)) << 16U) | word(12);
      pdu.assign(adu + 7, adu + 14);  // the echo of the request
    } else if (function == 16 && length >= 13 && first + word(10) <= kRegisterCount) {
      for (std::uint16_t i = 0; i < word(10) && 13U + 4U * i + 3U < length; ++i) {
        m_registers[static_cast<std::uint16_t>(first + i)] =
            (static_cast<std::uint32_t>(word(13 + 4 * i)) << 16U) | word(15 + 4 * i);
      }
      pdu.assign(adu + 7, adu + 12);
    } else {
      pdu = {static_cast<std::uint8_t>(function | 0x80U), 2};
    }
    const auto mbapLength = static_cast<std::uint16_t>(pdu.size() + 1);
    std::vector<std::uint8_t> reply{adu[0],
                                    adu[1],
                                    0,
                                    0,
                                    static_cast<std::uint8_t>(mbapLength >> 8U),
                                    static_cast<std::uint8_t>(mbapLength),
                                    adu[6]};
    reply.insert(reply.end(), pdu.begin(), pdu.end());
    return reply;
  }

  int m_port;
  modbus_t* m_context = nullptr;
  int m_listener = -1;
  mutable std::mutex m_mutex;
  std::map<std::uint16_t, std::uint32_t> m_registers;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_served{0};
  std::thread m_thread;
};

class ModbusTcpServer : public NetworkPorts {};

TEST_P(ModbusTcpServer, ParametersAreReadAndWrittenThroughTheGateway) {
  Kv300ModbusServer server;
  ASSERT_TRUE(server.listening());
  const TestParameter parameter = testParameter(model());
  server.setRegister(parameter.registerAddress,
                     static_cast<std::uint32_t>(std::stoul(parameter.high)));
  const ProgramRun get = tarvo(at(server.address(), {"get", parameter.code}));
  ASSERT_EQ(get.exitCode, 0) << get.errors;
  EXPECT_TRUE(std::regex_search(get.output, std::regex("\\b" + parameter.high + "\\b")))
      << get.output;

  const ProgramRun set = tarvo(at(server.address(), {"set", parameter.code + "=" + parameter.low}));
  ASSERT_EQ(set.exitCode, 0) << set.errors;
  // A whole number travels as itself in the low word, a real number as its single's bits.
  const std::uint32_t written = server.registerValue(parameter.registerAddress);
  float single = 0.0F;
  std::memcpy(&single, &written, sizeof single);
  EXPECT_EQ((written >> 16U) == 0 ? static_cast<double>(written) : static_cast<double>(single),
            std::stod(parameter.low))
      << "written through the gateway and read back";

  const fs::path saved = file("gateway.lpa");
  const ProgramRun upload = tarvo(at(server.address(), {"upload", saved.string()}));
  EXPECT_EQ(upload.exitCode, 0) << upload.errors;
  EXPECT_NE(readFile(saved).find(parameter.low), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Models, ModbusTcpServer, ::testing::Values(models::Model::Kv300),
                         [](const auto& param) { return testName(param.param); });

// --- Refusals and faults ---------------------------------------------------------------

class NetworkFaults : public NetworkPorts {};

// --- Modbus TCP and raw TCP: the simulated drive listening itself -----------------------

class SimulatorGateway : public NetworkPorts {};

TEST_P(SimulatorGateway, EveryJobGoesThroughModbusTcpAndRawTcp) {
  for (const std::string kind : {"modbus-tcp", "tcp"}) {
    SCOPED_TRACE(kind);
    const std::string port = startDrive({"--listen", kind + ":0"});
    ASSERT_EQ(port.rfind(kind + "://127.0.0.1:", 0), 0U) << port;
    roundTrip(port);
  }
}

// A gateway answers for a station where no drive answered it (exception 11, "target
// device failed to respond"): that is an empty station to a scan and "no drive answers"
// to a command, never a drive of another model that refuses a register.
TEST_P(SimulatorGateway, AGatewaysNoAnswerIsAnEmptyStationNeverARefusal) {
  const std::string port = startDrive({"--listen", "modbus-tcp:0", "--gateway-exceptions"});
  ASSERT_FALSE(port.empty());
  const ProgramRun scan = tarvo({"scan", "--port", port, "--stations", "6-8", "--json"});
  ASSERT_EQ(scan.exitCode, 0) << scan.errors;
  const QJsonDocument found = QJsonDocument::fromJson(QByteArray::fromStdString(scan.output));
  ASSERT_TRUE(found.isArray()) << scan.output;
  ASSERT_EQ(found.array().size(), 1) << scan.output;
  EXPECT_EQ(found.array().at(0)["station"].toInt(), kStation);
  EXPECT_EQ(found.array().at(0)["model"].toString().toStdString(), modelName());

  const ProgramRun get = tarvo({"get", testParameter(model()).code, "--model", modelName(),
                                "--port", port, "--station", "6"});
  EXPECT_EQ(get.exitCode, 1);
  EXPECT_EQ(get.output, "") << "no value";
  EXPECT_NE(get.errors.find("no drive answers at station 6"), std::string::npos) << get.errors;
  EXPECT_NE(get.errors.find("gateway exception 11"), std::string::npos) << get.errors;
}

INSTANTIATE_TEST_SUITE_P(Models, SimulatorGateway,
                         ::testing::Values(models::Model::Kv300, models::Model::Kv200S),
                         [](const auto& param) { return testName(param.param); });

// A reply that does not answer the request in flight, or that a broken connection cut
// short, gives its error and never a value.
TEST_P(NetworkFaults, AGatewaysFaultyReplyGivesItsErrorNeverAValue) {
  const TestParameter parameter = testParameter(model());
  const struct {
    const char* fault;
    const char* error;
  } cases[]{
      {"wrong-transaction:every=1", "reply to another request"},
      {"wrong-unit:every=1", "reply to another request"},
      {"short-length:every=1", "reply of the wrong length"},
      {"close-mid-reply:every=1", "the port is closed"},
      {"delay:every=1,ms=1500", "no reply from the drive"},
  };
  for (const auto& fault : cases) {
    SCOPED_TRACE(fault.fault);
    const std::string port = startDrive({"--listen", "modbus-tcp:0", "--fault", fault.fault});
    ASSERT_FALSE(port.empty());
    const ProgramRun get = tarvo(at(port, {"get", parameter.code, "--timeout", "300"}));
    EXPECT_EQ(get.exitCode, 1) << get.output;
    EXPECT_EQ(get.output, "") << "no value";
    EXPECT_NE(get.errors.find(fault.error), std::string::npos) << get.errors;
  }
}

// The server goes away in the middle of a download: the download names the group it was
// writing and stops.
TEST_P(NetworkFaults, AServerClosingMidDownloadNamesTheGroup) {
  const std::string source = startDrive({"--listen", "tcp:0"});
  ASSERT_FALSE(source.empty());
  const fs::path saved = file("source.lpa");
  ASSERT_EQ(tarvo(at(source, {"upload", saved.string()})).exitCode, 0);
  const std::string pulled =
      startDrive({"--listen", "modbus-tcp:0", "--fault", "cable-pulled:after=6"});
  ASSERT_FALSE(pulled.empty());
  const ProgramRun download = tarvo(at(pulled, {"download", saved.string(), "--yes", "--json"}));
  EXPECT_EQ(download.exitCode, 1);
  EXPECT_TRUE(std::regex_search(download.errors, std::regex("P[0-9]+ failed")))
      << "the group is named: " << download.errors;
}

TEST_P(NetworkFaults, RefusedUnresolvedAndMisfitPortsSayWhy) {
  const int nobody = freeTcpPort();
  const ProgramRun refused =
      tarvo(at("tcp://127.0.0.1:" + std::to_string(nobody), {"get", "P2-01"}));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.errors.find("refused"), std::string::npos) << refused.errors;

  const ProgramRun unresolved = tarvo(at("tcp://no-such-host.invalid:4001", {"get", "P2-01"}));
  EXPECT_EQ(unresolved.exitCode, 1);
  EXPECT_NE(unresolved.errors.find("does not resolve"), std::string::npos) << unresolved.errors;

  const ProgramRun malformed = tarvo(at("tcp://127.0.0.1", {"get", "P2-01"}));
  EXPECT_NE(malformed.exitCode, 0);
  EXPECT_NE(malformed.errors.find("tcp://HOST:PORT"), std::string::npos) << malformed.errors;

  const ProgramRun characterLink =
      tarvo({"get", "P2-01", "--model", "KV-100", "--port", "modbus-tcp://127.0.0.1:502"});
  EXPECT_EQ(characterLink.exitCode, 2);
  EXPECT_NE(characterLink.errors.find("Modbus TCP"), std::string::npos) << characterLink.errors;
}

INSTANTIATE_TEST_SUITE_P(Models, NetworkFaults, ::testing::Values(models::Model::Kv300),
                         [](const auto& param) { return testName(param.param); });

}  // namespace
}  // namespace tarvo::test
