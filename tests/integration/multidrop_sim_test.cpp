// kv-drive-sim with several drives on one line (--stations, --drive), spoken to over its
// pseudo-terminal and its Modbus TCP port with plain POSIX I/O, as a loader on a shared
// RS-485 line would: each station answers its own requests alone, a broadcast none, the
// station query one drive or a collision, each drive as its model, a fault rule aimed at
// one station, unit ids on Modbus TCP, the discovery links of the line, and what cannot
// share a line.
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/station_address.h"
#include "models/model_profile.h"
#include "program_process.h"
#include "pty_client.h"
#include "sim/simulated_drive.h"

namespace tarvo::test::multidrop_sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both waits are bounds, not delays: a start line or an exit that arrives sooner ends the wait
// early, and the refusal test uses kExitWait as the whole run's limit.
constexpr std::chrono::milliseconds kStartWait{10000};
constexpr std::chrono::milliseconds kExitWait{10000};

// A read of one register: station, function, byte count, one value, CRC.
constexpr std::size_t kOneRegisterReply = 5 + 4;
// An exception reply: station, function | 0x80, code, CRC.
constexpr std::size_t kExceptionReply = 5;

// Always taken from the KV-300 profile, whatever model the addressed station runs, so every status
// read in these tests asks for the same register address.
std::uint16_t statusRegister() {
  return models::modelProfile(models::Model::Kv300).status.firstRegister;
}

// Dereferences the profile's RTU register set without a check, so it must only be called for a
// model whose profile has one.
std::uint16_t modelCheckRegister(models::Model model) {
  return models::modelProfile(model).link.rtuRegisters->modelCheckRegister;
}

// The CRC covers every byte but the last two and sits low byte first. For a 9-byte reply, bytes 0
// to 6 are checked against byte 7 (low) and byte 8 (high). Frames under 3 bytes count as bad, so
// an empty reply from a timeout never passes.
bool checkGood(const Bytes& frame) {
  if (frame.size() < 3) {
    return false;
  }
  const std::uint16_t crc = link::crc16(frame.data(), frame.size() - 2);
  return frame[frame.size() - 2] == (crc & 0xFFU) && frame[frame.size() - 1] == (crc >> 8U);
}

// kv-drive-sim running a line: its first two lines read (where the line is, the links).
class LineSim {
 public:
  // Reads the address line and the links line, each within kStartWait. Both are kept only if both
  // arrive, so a simulator that prints one line and stops still reads as not started.
  explicit LineSim(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {})
      : m_process(KV_DRIVE_SIM_PATH, arguments, environment) {
    const auto where = m_process.readLine(deadlineIn(kStartWait));
    const auto links = m_process.readLine(deadlineIn(kStartWait));
    if (where && links) {
      m_where = *where;
      m_links = *links;
    }
  }

  // Keyed on the address line alone; an empty links line, as printed under --no-link, is still a
  // good start.
  [[nodiscard]] bool started() const { return !m_where.empty(); }
  [[nodiscard]] const std::string& where() const { return m_where; }
  [[nodiscard]] const std::string& links() const { return m_links; }
  ProgramProcess& process() { return m_process; }
  // Drains stderr for kSilenceWait, so it is only worth calling after a failed start, to explain
  // the failure.
  std::string errors() { return m_process.restOfErrors(deadlineIn(kSilenceWait)); }

 private:
  ProgramProcess m_process;
  std::string m_where;
  std::string m_links;
};

// The whole reply to `request` on the pty: `count` bytes, or what came before the wait
// for a reply ran out.
Bytes ask(PtyClient& line, const Bytes& request, std::size_t count) {
  // receive stops at `count` bytes or at the kReplyWait deadline. A shorter result means the reply
  // was cut off or late, and the size assertions catch it.
  line.send(request);
  return line.receive(count, deadlineIn(kReplyWait));
}

// The line after `request`: empty when no drive answers.
Bytes askUnanswered(PtyClient& line, const Bytes& request) {
  // Collects whatever arrives during kSilenceWait, so an empty result means nothing came within
  // that time, not that nothing ever will.
  line.send(request);
  return line.listen(kSilenceWait);
}

// --stations takes ranges and single numbers, so "1-3,7" gives four drives. --no-link suppresses
// the discovery links, hence the empty second line.
TEST(MultiDropSim, EachStationAnswersItsOwnRequestsAndNoneABroadcast) {
  LineSim sim({"--model", "KV-300", "--stations", "1-3,7", "--no-link"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  EXPECT_EQ(sim.links(), "");
  PtyClient line(sim.where());
  // Asked out of order, so a drive that answered by position in the list rather than by its
  // station number would fail here.
  for (const std::uint8_t station : {7, 1, 3, 2}) {
    const Bytes reply =
        ask(line, link::buildReadRequest(station, statusRegister(), 1), kOneRegisterReply);
    ASSERT_EQ(reply.size(), kOneRegisterReply) << "station " << int{station};
    EXPECT_EQ(reply[0], station);
    EXPECT_EQ(reply[1], link::kReadRegisters);
    EXPECT_TRUE(checkGood(reply)) << "station " << int{station};
    // Nothing follows the one answer: no other drive spoke.
    EXPECT_TRUE(line.listen(std::chrono::milliseconds(50)).empty()) << int{station};
  }
  // Station 0 is the broadcast address: every drive hears it and none may reply.
  EXPECT_TRUE(askUnanswered(line, link::buildReadRequest(0, statusRegister(), 1)).empty())
      << "a broadcast";
  // Station 4 lies in the gap between 3 and 7 and has no drive.
  EXPECT_TRUE(askUnanswered(line, link::buildReadRequest(4, statusRegister(), 1)).empty())
      << "no drive at station 4";
}

// Runs the line in this process, so each drive's state can be read directly as well as over the
// pty.
TEST(MultiDropSim, InProcessEachDriveKeepsItsOwnState) {
  sim::SimulatedDrive line(sim::SimulatorOptions{},
                           {{models::Model::Kv300, 1}, {models::Model::Kv300, 2}});
  ASSERT_EQ(line.driveCount(), 2U);
  sim::DriveAccess& first = line.drive(1);
  sim::DriveAccess& second = line.drive(2);
  EXPECT_EQ(second.station(), 2);
  // Only configured stations can be looked up; any other number throws rather than returning a
  // default drive.
  EXPECT_THROW(static_cast<void>(line.drive(3)), std::out_of_range);

  // A parameter set on station 2 is station 2's alone, and the line reads it so.
  const link::ParameterDescriptor& parameter =
      models::modelProfile(models::Model::Kv300).groups.front().descriptors[1];
  // An unreadable register gives -1. The next line then picks a value that surely differs from
  // `before`: the maximum, unless `before` already is the maximum, in which case the minimum.
  const double before = first.registerValue(parameter.registerAddress).value_or(-1.0);
  const double other = before == parameter.maximum ? parameter.minimum : parameter.maximum;
  ASSERT_TRUE(second.setRegister(parameter.registerAddress, other));
  // Station 1 still holds its old value, so setting station 2's register left station 1's alone.
  EXPECT_EQ(first.registerValue(parameter.registerAddress), before);
  second.raiseAlarm(4);
  EXPECT_EQ(first.presentAlarm(), 0);
  // The line object's own accessors read its first drive, so an alarm on station 2 stays invisible
  // here.
  EXPECT_EQ(line.presentAlarm(), 0) << "the line object is its first drive";

  PtyClient client(line.devicePath());
  const Bytes fromFirst =
      ask(client, link::buildReadRequest(1, parameter.registerAddress, 1), kOneRegisterReply);
  const Bytes fromSecond =
      ask(client, link::buildReadRequest(2, parameter.registerAddress, 1), kOneRegisterReply);
  ASSERT_EQ(fromFirst.size(), kOneRegisterReply);
  ASSERT_EQ(fromSecond.size(), kOneRegisterReply);
  // Bytes 3 to 6 are the four value bytes after station, function and byte count. Two different
  // values show that each reply came from its own drive's register image.
  EXPECT_NE(Bytes(fromFirst.begin() + 3, fromFirst.begin() + 7),
            Bytes(fromSecond.begin() + 3, fromSecond.begin() + 7));
  // Both heard both frames; each answered its own.
  EXPECT_EQ(first.framesReceived(link::kReadRegisters), 2U);
  // Station 2 heard both reads but counts a transaction only for the one addressed to it.
  EXPECT_EQ(second.transactions(), 1U);
  EXPECT_EQ(second.lastRequest(), link::buildReadRequest(2, parameter.registerAddress, 1));
}

// Each block starts its own simulator, which is stopped when the block ends, so the two lines
// never share state.
TEST(MultiDropSim, TheStationQueryIsAnsweredByOneDriveAndCollidesWithTwo) {
  {
    // The KV-300 does not know the KV-200S's query: one answer, the KV-200S's station.
    LineSim sim({"--drive", "KV-300:1", "--drive", "KV-200S:2", "--no-link"});
    ASSERT_TRUE(sim.started()) << sim.errors();
    PtyClient line(sim.where());
    // The station query is a single byte with no station field; only a drive whose model knows
    // that byte replies, with its station number.
    EXPECT_EQ(ask(line, {link::kStationQueryKv200S}, 1), (Bytes{2}));
    EXPECT_TRUE(line.listen(std::chrono::milliseconds(50)).empty());
  }
  {
    LineSim sim({"--model", "KV-200S", "--stations", "1,2", "--no-link"});
    ASSERT_TRUE(sim.started()) << sim.errors();
    PtyClient line(sim.where());
    // Two drives answer at once, so their bytes overlap and one byte arrives that is not a valid
    // station number.
    const Bytes garbled = ask(line, {link::kStationQueryKv200S}, 1);
    ASSERT_EQ(garbled.size(), 1U) << "the two answers overlap on the line";
    EXPECT_FALSE(link::stationFromNumber(garbled[0]).has_value())
        << "the collision reads as station " << int{garbled[0]};
    // The line is usable again at once for a request to one station.
    const Bytes reply =
        ask(line, link::buildReadRequest(2, statusRegister(), 1), kOneRegisterReply);
    EXPECT_TRUE(checkGood(reply));
  }
}

TEST(MultiDropSim, MixedModelsEachAnswerAsTheirModel) {
  LineSim sim({"--drive", "KV-300:1", "--drive", "KV-200S:2", "--drive", "KV-200:5", "--no-link"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  PtyClient line(sim.where());
  const std::vector<std::pair<std::uint8_t, models::Model>> drives{
      {1, models::Model::Kv300}, {2, models::Model::Kv200S}, {5, models::Model::Kv200}};
  // Each station has its own model's check register and refuses the other models'.
  for (const auto& [station, model] : drives) {
    // Every station is asked for every model's check register: 9 requests in all. The 3 that match
    // the station's own model get a one-register reply, and the other 6 get a 5-byte exception
    // with the function's high bit set.
    for (const auto& [unused, checked] : drives) {
      const Bytes request = link::buildReadRequest(station, modelCheckRegister(checked), 1);
      const bool own = checked == model;
      const Bytes reply = ask(line, request, own ? kOneRegisterReply : kExceptionReply);
      ASSERT_EQ(reply.size(), own ? kOneRegisterReply : kExceptionReply)
          << "station " << int{station} << " asked for " << models::modelName(checked);
      EXPECT_EQ(reply[0], station);
      EXPECT_EQ(reply[1], own ? link::kReadRegisters : link::kReadRegisters | 0x80U);
      EXPECT_TRUE(checkGood(reply));
    }
  }
  // Only station 5's model knows this query byte, so exactly one drive answers.
  EXPECT_EQ(ask(line, {link::kStationQueryKv200}, 1), (Bytes{5})) << "the KV-200 alone";
}

TEST(MultiDropSim, AFaultRuleForAStationHitsThatStationAlone) {
  // every=1 applies the rule to each request. The station= field confines no-reply to station 2
  // and bad-check to station 3, while station 1 stays healthy.
  LineSim sim({"--model", "KV-300", "--stations", "1-3", "--no-link", "--fault",
               "no-reply:every=1,station=2", "--fault", "bad-check:every=1,station=3"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  PtyClient line(sim.where());
  // Two rounds show the rules keep firing on later requests instead of being used up by the first
  // one.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(
        checkGood(ask(line, link::buildReadRequest(1, statusRegister(), 1), kOneRegisterReply)));
    EXPECT_TRUE(askUnanswered(line, link::buildReadRequest(2, statusRegister(), 1)).empty());
    const Bytes corrupted =
        ask(line, link::buildReadRequest(3, statusRegister(), 1), kOneRegisterReply);
    ASSERT_EQ(corrupted.size(), kOneRegisterReply);
    EXPECT_EQ(corrupted[0], 3);
    // The reply has full length and the right station, and only its CRC is wrong.
    EXPECT_FALSE(checkGood(corrupted));
  }
}

// A Modbus TCP client, reduced to what a unit-id check needs.
class GatewayClient {
 public:
  // The host is taken as the text between "://" and the last colon, and the port as the text after
  // it. Both must be numeric, and no name lookup is done. If resolution fails, m_fd stays -1.
  GatewayClient(const std::string& address) {
    // "modbus-tcp://127.0.0.1:40123"
    const auto hostStart = address.find("://") + 3;
    const auto colon = address.rfind(':');
    const std::string host = address.substr(hostStart, colon - hostStart);
    const std::string port = address.substr(colon + 1);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) {
      return;
    }
    m_fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Only the first resolved address is tried. A failed connect closes the socket and marks the
    // client unconnected.
    if (m_fd >= 0 && connect(m_fd, found->ai_addr, found->ai_addrlen) != 0) {
      ::close(m_fd);
      m_fd = -1;
    }
    freeaddrinfo(found);
  }
  ~GatewayClient() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  GatewayClient(const GatewayClient&) = delete;
  GatewayClient& operator=(const GatewayClient&) = delete;

  [[nodiscard]] bool connected() const { return m_fd >= 0; }

  // Sends a read of one register to `unit` and returns what comes back within `wait`, up
  // to the size of its MBAP reply.
  Bytes readOne(std::uint16_t transaction, std::uint8_t unit, std::chrono::milliseconds wait) {
    // The RTU request is reused: its station byte and its two CRC bytes are dropped, and the unit
    // id goes in the MBAP header instead. The MBAP length is rtu.size() - 2, which is the unit
    // byte plus the PDU; an 8-byte RTU request would give length 6 and a 12-byte frame.
    const Bytes rtu = link::buildReadRequest(unit, statusRegister(), 1);
    // The transaction id goes first, big-endian, followed by a protocol id of 0 and a length whose
    // high byte is 0.
    Bytes frame{static_cast<std::uint8_t>(transaction >> 8U),
                static_cast<std::uint8_t>(transaction & 0xFFU),
                0,
                0,
                0,
                static_cast<std::uint8_t>(rtu.size() - 2),
                unit};
    frame.insert(frame.end(), rtu.begin() + 1, rtu.end() - 2);
    EXPECT_EQ(::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(frame.size()));
    Bytes received;
    const Deadline deadline = deadlineIn(wait);
    // Each recv asks only for the bytes still missing, so the result never exceeds one reply and
    // never overruns the 64-byte chunk.
    while (received.size() < kMbapReadReply) {
      // Rounding up means a deadline less than 1 ms away still gets one short poll instead of a
      // zero timeout.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd watched{m_fd, POLLIN, 0};
      if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
        break;
      }
      std::uint8_t chunk[64];
      const ssize_t got = recv(m_fd, chunk, kMbapReadReply - received.size(), 0);
      // 0 means the peer closed the connection; whatever arrived before that is returned.
      if (got <= 0) {
        break;
      }
      received.insert(received.end(), chunk, chunk + got);
    }
    return received;
  }

  // Header, function, byte count, one value.
  static constexpr std::size_t kMbapReadReply = 7 + 2 + 4;

 private:
  // -1 means not connected; the destructor closes only a real descriptor.
  int m_fd = -1;
};

TEST(MultiDropSim, ModbusTcpUnitIdsAddressTheStations) {
  LineSim sim({"--drive", "KV-300:1", "--drive", "KV-200S:2", "--drive", "KV-300:9", "--fault",
               "no-reply:every=1,station=9", "--listen", "modbus-tcp:0"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  EXPECT_EQ(sim.links(), "") << "no discovery links for a line on the network";
  GatewayClient client(sim.where());
  ASSERT_TRUE(client.connected()) << sim.where();
  for (const std::uint8_t unit : {2, 1}) {
    // The transaction id is 0x0100 + unit, so its low byte equals the unit: unit 2 sends 0x0102
    // and expects reply[1] == 2. reply[6] is the unit id echoed in the MBAP header.
    const Bytes reply = client.readOne(0x0100 + unit, unit, kReplyWait);
    ASSERT_EQ(reply.size(), GatewayClient::kMbapReadReply) << "unit " << int{unit};
    EXPECT_EQ(reply[1], unit) << "the transaction id comes back";
    EXPECT_EQ(reply[6], unit);
    EXPECT_EQ(reply[7], link::kReadRegisters);
  }
  // Unit 0 is the broadcast, no drive sits at 3, and 9 is silenced by its fault rule. All three
  // must give no bytes within kSilenceWait.
  for (const std::uint8_t unit : {0, 3, 9}) {
    EXPECT_TRUE(client.readOne(0x0200 + unit, unit, kSilenceWait).empty()) << "unit " << int{unit};
  }
}

TEST(MultiDropSim, TheLineAnnouncesEachDriveByItsOwnLink) {
  // mkdtemp replaces the XXXXXX in place, so folderTemplate then holds the created folder's path.
  char folderTemplate[] = "/tmp/multidrop-links-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::filesystem::path runtime(folderTemplate);
  {
    // With XDG_RUNTIME_DIR pointing at the temporary folder, the links are created under
    // runtime/kv-drive-sim instead of the user's own runtime folder.
    LineSim sim({"--drive", "KV-300:1", "--drive", "KV-200:4"},
                {{"XDG_RUNTIME_DIR", runtime.string()}});
    ASSERT_TRUE(sim.started()) << sim.errors();
    const std::string pid = std::to_string(sim.process().pid());
    const std::string folder = (runtime / "kv-drive-sim").string();
    // The links line is tab-separated in --drive order. Each name is model, "-st", station, "-",
    // then the simulator's pid.
    EXPECT_EQ(sim.links(), folder + "/KV-300-st1-" + pid + "\t" + folder + "/KV-200-st4-" + pid);
    for (const char* name : {"KV-300-st1-", "KV-200-st4-"}) {
      const std::filesystem::path link = folder + "/" + name + pid;
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
      // Both links point at the one shared pty, since the drives share a line.
      EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.where()) << link;
    }
    // After SIGTERM and a clean exit, the simulator must have removed its own links.
    ASSERT_TRUE(sim.process().signal(SIGTERM));
    ASSERT_TRUE(sim.process().waitForExit(deadlineIn(kExitWait)).has_value());
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the links go with the line";
  }
  std::filesystem::remove_all(runtime);
}

TEST(MultiDropSim, WhatCannotShareALineIsRefused) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
      {{"--drive", "KV-100:1", "--drive", "KV-300:2"}, "KV-100"},
      {{"--model", "KV-100", "--stations", "1-2"}, "KV-100"},
      {{"--model", "KV-300", "--stations", "1-3", "--drive", "KV-200:3"}, "station 3"},
      {{"--model", "KV-300", "--stations", "1-3", "--fault", "no-reply:n=1,station=4"},
       "station 4"},
      {{"--model", "KV-300", "--stations", "1-2", "--link", "/tmp/one-link"}, "--link"},
      {{"--model", "KV-300", "--stations", "4-2"}, "backwards"},
  };
  for (const auto& [arguments, reason] : refused) {
    // Each refused setup must exit with code 2, name its reason on stderr and print nothing on
    // stdout, showing that no line was opened. The last argument labels which case failed.
    const ProgramRun run = runProgram(KV_DRIVE_SIM_PATH, arguments, {}, kExitWait);
    EXPECT_EQ(run.exitCode, std::optional<int>(2)) << arguments.back();
    EXPECT_NE(run.errors.find(reason), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "") << "nothing served";
  }
}

}  // namespace
}  // namespace tarvo::test::multidrop_sim
