// kv-drive-sim listening on TCP (--listen tcp: and modbus-tcp:), spoken to with plain
// POSIX sockets as the client of a serial device server or of a Modbus TCP gateway
// would: the status block read both ways, the fault rules of a network line, one client
// at a time, the listening address; and the NetworkDrive class itself, in process.
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "link/crc16.h"
#include "link/request_frames.h"
#include "models/model_profile.h"
#include "program_process.h"
#include "pty_client.h"
#include "sim/network_drive.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The wait for each of the sim's two startup lines, so a start may take up to twice this; it also
// bounds each refused run in CommandLinesThatCannotWorkAreRefused.
constexpr std::chrono::milliseconds kListenStartWait{10000};
// The replies to a read of one register: over Modbus TCP (header, function, byte count,
// one value) and as RTU bytes (station, function, byte count, one value, CRC).
constexpr std::size_t kListenMbapReadSize = 7 + 2 + 4;
// For `count` registers the RTU reply is 5 + 4 * count bytes (station, function, byte count, two
// CRC bytes, four bytes per register), so one register gives 9, the literal used by the later
// tests; the MBAP form swaps station and CRC for the 7-byte header, giving 13.
constexpr std::size_t kListenRtuReadSize = 5 + 4;

// The tests take the first status register and the register count from this profile rather than
// from literals, so they follow the model table.
const models::ModelProfile& kv300() {
  return models::modelProfile(models::Model::Kv300);
}

// kv-drive-sim started with --listen: its two lines read, the first taken apart
// ("tcp://127.0.0.1:40123" -> host "127.0.0.1", port 40123; IPv6 without brackets).
class ListeningSim {
 public:
  // Any missing line or unparseable address returns early with m_port still 0, which is what
  // started() reports; the tests then print errors() as the failure message.
  explicit ListeningSim(const std::vector<std::string>& arguments)
      : m_process(KV_DRIVE_SIM_PATH, arguments) {
    // Each line gets its own fresh deadline, so the second wait does not shrink when the first
    // line is slow.
    const auto address = m_process.readLine(deadlineIn(kListenStartWait));
    const auto link = m_process.readLine(deadlineIn(kListenStartWait));
    if (!address || !link) {
      return;
    }
    m_address = *address;
    m_linkLine = *link;
    const auto schemeEnd = m_address.find("://");
    const auto portColon = m_address.rfind(':');
    if (schemeEnd == std::string::npos || portColon <= schemeEnd + 3) {
      return;
    }
    m_host = m_address.substr(schemeEnd + 3, portColon - schemeEnd - 3);
    // The size test keeps "[]" from becoming an empty host; only a host both opened and closed by
    // brackets is stripped.
    if (m_host.size() > 2 && m_host.front() == '[' && m_host.back() == ']') {
      m_host = m_host.substr(1, m_host.size() - 2);
    }
    // A reported port of 0 leaves started() false, as if nothing had been parsed.
    m_port = static_cast<std::uint16_t>(std::stoul(m_address.substr(portColon + 1)));
  }

  [[nodiscard]] bool started() const { return m_port != 0; }
  [[nodiscard]] const std::string& address() const { return m_address; }
  [[nodiscard]] const std::string& linkLine() const { return m_linkLine; }
  [[nodiscard]] const std::string& host() const { return m_host; }
  [[nodiscard]] std::uint16_t port() const { return m_port; }
  // Drains whatever the program still writes to its error stream, waiting at most kSilenceWait.
  std::string errors() { return m_process.restOfErrors(deadlineIn(kSilenceWait)); }

 private:
  ProgramProcess m_process;
  std::string m_address;
  std::string m_linkLine;
  std::string m_host;
  std::uint16_t m_port = 0;
};

// A TCP client over plain sockets: connect, send, read with a deadline, see the close.
class ListenClient {
 public:
  ListenClient(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
      m_connectError = EINVAL;
      return;
    }
    // Only the first address found is tried, and its family decides between an IPv4 and an IPv6
    // socket.
    m_fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A local listener takes the connection at once, into its backlog if it is busy.
    if (m_fd < 0 || connect(m_fd, found->ai_addr, found->ai_addrlen) != 0) {
      // errno is saved before close(), whose own system call could overwrite it;
      // ListensOnTheAddressGiven and the pulled-cable test read this value (ECONNREFUSED).
      m_connectError = errno;
      close();
    }
    // Reached on both the connected and the failed path, so the address list is released either
    // way.
    freeaddrinfo(found);
  }
  ~ListenClient() { close(); }
  // The object owns the descriptor, so a copy would close it twice.
  ListenClient(const ListenClient&) = delete;
  ListenClient& operator=(const ListenClient&) = delete;

  [[nodiscard]] bool connected() const { return m_fd >= 0; }
  [[nodiscard]] int connectError() const { return m_connectError; }
  // The server closed the connection (seen by a receive).
  [[nodiscard]] bool closedByServer() const { return m_closedByServer; }

  // MSG_NOSIGNAL turns a write to a connection the server already closed into an error return
  // instead of a SIGPIPE that would end the whole test binary; ASSERT_EQ here leaves only this
  // helper, and the test carries on.
  void send(std::span<const std::uint8_t> bytes) {
    ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }

  // Up to `count` bytes: what came before they were all in, the server closed, or the
  // deadline passed.
  Bytes receive(std::size_t count, Deadline deadline) {
    // Once the server has closed, every later call returns empty at once without polling.
    Bytes received;
    while (received.size() < count && !m_closedByServer) {
      // Rounding up keeps 0.3 ms left as a 1 ms poll instead of a 0 ms one, so the loop does not
      // spin before the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        break;
      }
      pollfd watched{m_fd, POLLIN, 0};
      // A timeout or an interrupted poll goes back round; the recomputed time left then ends the
      // loop once the deadline has passed.
      if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
        continue;
      }
      std::uint8_t chunk[512];
      // Never reads past `count`, so bytes beyond it stay in the socket for the next call: that is
      // how receiveMbap takes the header and then the PDU, and how two replies sent in one stream
      // come apart.
      const ssize_t got = recv(m_fd, chunk, std::min(sizeof chunk, count - received.size()), 0);
      // Zero is an orderly close and a negative result such as a reset counts the same, so
      // closedByServer() covers both.
      if (got <= 0) {
        m_closedByServer = true;
      } else {
        received.insert(received.end(), chunk, chunk + got);
      }
    }
    return received;
  }

  // Can be called more than once; afterwards connected() is false, and a test uses it to drop a
  // client in the middle of a request.
  void close() {
    if (m_fd >= 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }

 private:
  int m_fd = -1;
  int m_connectError = 0;
  bool m_closedByServer = false;
};

// The CRC is computed over everything but the last two bytes and must sit there low byte first;
// fewer than 3 bytes cannot hold a body and a CRC.
bool crcGood(const Bytes& frame) {
  if (frame.size() < 3) {
    return false;
  }
  const std::uint16_t crc = link::crc16(frame.data(), frame.size() - 2);
  return frame[frame.size() - 2] == (crc & 0xFFU) && frame[frame.size() - 1] == (crc >> 8U);
}

// The PDU of a function-3 read: the RTU request without station and CRC.
Bytes readPdu(std::uint16_t first, std::uint16_t count) {
  // Station 0 is only a placeholder: the first byte (station) and the last two (CRC) are cut away,
  // leaving the function byte and its fields.
  const Bytes rtu = link::buildReadRequest(0, first, count);
  return {rtu.begin() + 1, rtu.end() - 2};
}

// The length field counts the unit byte plus the PDU, so a 5-byte PDU gives length 6; the
// transaction goes big-endian, and the protocol word is always zero.
Bytes mbapRequest(std::uint16_t transaction, std::uint8_t unit, const Bytes& pdu) {
  const auto length = static_cast<std::uint16_t>(pdu.size() + 1);
  Bytes frame{static_cast<std::uint8_t>(transaction >> 8U),
              static_cast<std::uint8_t>(transaction & 0xFFU),
              0,
              0,
              static_cast<std::uint8_t>(length >> 8U),
              static_cast<std::uint8_t>(length & 0xFFU),
              unit};
  frame.insert(frame.end(), pdu.begin(), pdu.end());
  return frame;
}

std::uint16_t wordOf(const Bytes& frame, std::size_t at) {
  // Big-endian, as every MBAP header word and the register fields are.
  return static_cast<std::uint16_t>((frame[at] << 8U) | frame[at + 1]);
}

// An MBAP frame taken apart; `complete` when the header and as many PDU bytes as its
// length says came.
struct MbapReply {
  bool complete = false;
  std::uint16_t transaction = 0;
  std::uint16_t protocol = 0;
  std::uint16_t length = 0;
  std::uint8_t unit = 0;
  Bytes pdu;
};

// Exactly 7 header bytes are read first, then length - 1 PDU bytes, both against the one deadline;
// a short header returns with complete false and every field still 0.
MbapReply receiveMbap(ListenClient& client, Deadline deadline) {
  MbapReply reply;
  const Bytes header = client.receive(7, deadline);
  if (header.size() < 7) {
    return reply;
  }
  reply.transaction = wordOf(header, 0);
  reply.protocol = wordOf(header, 2);
  reply.length = wordOf(header, 4);
  reply.unit = header[6];
  // Guards length 0, which would otherwise wrap to a huge size; such a frame is never complete.
  const std::size_t pduSize = reply.length > 0 ? reply.length - 1U : 0U;
  reply.pdu = client.receive(pduSize, deadline);
  reply.complete = reply.length > 0 && reply.pdu.size() == pduSize;
  return reply;
}

// A status-register read of `count` registers as the drive answers it over Modbus TCP.
void expectMbapRead(const MbapReply& reply, std::uint16_t transaction, std::uint8_t unit,
                    std::uint16_t count) {
  // Each register takes 4 bytes in this drive's replies, so length is unit + function + byte count
  // + 4 * count: one register gives length 7 and a 6-byte PDU. The ASSERTs end only this helper.
  ASSERT_TRUE(reply.complete);
  EXPECT_EQ(reply.transaction, transaction);
  EXPECT_EQ(reply.protocol, 0);
  EXPECT_EQ(reply.unit, unit);
  EXPECT_EQ(reply.length, 3 + 4 * count);
  ASSERT_EQ(reply.pdu.size(), 2U + 4U * count);
  EXPECT_EQ(reply.pdu[0], link::kReadRegisters);
  EXPECT_EQ(reply.pdu[1], 4 * count);
}

// The RTU reply to a read of `count` registers from `station`, CRC checked.
void expectRtuRead(const Bytes& reply, std::uint8_t station, std::uint16_t count) {
  // One register from station 1 must be 9 bytes, starting 1, function 3, byte count 4.
  ASSERT_EQ(reply.size(), 5U + 4U * count);
  EXPECT_EQ(reply[0], station);
  EXPECT_EQ(reply[1], link::kReadRegisters);
  EXPECT_EQ(reply[2], 4 * count);
  EXPECT_TRUE(crcGood(reply));
}

TEST(SimListen, RawTcpCarriesTheRtuBytesOfTheStationAsked) {
  ListeningSim sim({"--model", "KV-300", "--listen", "tcp:0"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  // Port 0 lets the sim choose a free port, which the address line reports; without
  // --listen-address the sim listens on 127.0.0.1.
  EXPECT_EQ(sim.address(), "tcp://127.0.0.1:" + std::to_string(sim.port()));
  EXPECT_EQ(sim.linkLine(), "") << "no discovery link for a drive on the network";

  const models::StatusProfile& status = kv300().status;
  ListenClient client(sim.host(), sim.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  const Bytes request = link::buildReadRequest(1, status.firstRegister, status.registerCount);
  client.send(request);
  expectRtuRead(client.receive(5 + 4 * status.registerCount, deadlineIn(kReplyWait)), 1,
                status.registerCount);

  client.send(link::buildReadRequest(2, status.firstRegister, status.registerCount));
  // A request for another station gets no reply at all, so the test can only wait out
  // kSilenceWait.
  EXPECT_TRUE(client.receive(1, deadlineIn(kSilenceWait)).empty()) << "station 2 is not here";

  // Asking again after the ignored frame shows that frame left nothing behind to spoil the next
  // reply.
  client.send(request);
  expectRtuRead(client.receive(5 + 4 * status.registerCount, deadlineIn(kReplyWait)), 1,
                status.registerCount);
}

TEST(SimListen, Kv100SpeaksItsCharacterLinkOverRawTcp) {
  ListeningSim sim({"--model", "KV-100", "--listen", "tcp:0"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  ListenClient client(sim.host(), sim.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  // The character link's frames cross raw TCP unchanged, with no framing added.
  client.send(asciilink::kLinkCheckFrame);
  const Bytes expected(asciilink::kAcknowledgeFrame.begin(), asciilink::kAcknowledgeFrame.end());
  EXPECT_EQ(client.receive(expected.size(), deadlineIn(kReplyWait)), expected);
}

TEST(SimListen, ModbusTcpFramesEachReplyAsAGatewayDoes) {
  ListeningSim sim({"--model", "KV-300", "--station", "7", "--listen", "modbus-tcp:0"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  EXPECT_EQ(sim.address(), "modbus-tcp://127.0.0.1:" + std::to_string(sim.port()));

  const models::StatusProfile& status = kv300().status;
  ListenClient client(sim.host(), sim.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  // Two requests in one write: the stream is cut by the MBAP lengths, not by timing.
  Bytes both = mbapRequest(0x1234, 7, readPdu(status.firstRegister, status.registerCount));
  const Bytes second = mbapRequest(0xABCD, 7, readPdu(status.firstRegister, 1));
  both.insert(both.end(), second.begin(), second.end());
  client.send(both);
  expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 0x1234, 7, status.registerCount);
  expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 0xABCD, 7, 1);

  // The unit id plays the role of the station: unit 8 against --station 7 gets silence, not an
  // exception.
  client.send(mbapRequest(0x0001, 8, readPdu(status.firstRegister, 1)));
  EXPECT_TRUE(client.receive(1, deadlineIn(kSilenceWait)).empty()) << "unit 8 is not here";

  // Register 0 is none of the drive's: the exception comes framed like any reply.
  client.send(mbapRequest(0x0002, 7, readPdu(0, 1)));
  const MbapReply refused = receiveMbap(client, deadlineIn(kReplyWait));
  ASSERT_TRUE(refused.complete);
  EXPECT_EQ(refused.transaction, 0x0002);
  EXPECT_EQ(refused.unit, 7);
  // Function 3 with its high bit set, then exception code 2, carried under the request's own
  // transaction and unit.
  EXPECT_EQ(refused.pdu, (Bytes{0x83, 0x02}));
}

// What a fault rule does to the first reply on the wire; the second request is answered
// whole (on the same connection, or on a new one after a close).
struct WireFault {
  // Also picks the request framing and the size of a whole reply in the loop below.
  const char* line;  // "tcp" or "modbus-tcp"
  const char* rule;
  // Whether the fault ends the connection, which the test checks against closedByServer().
  bool closes;
  // Given the bytes of the first reply and the transaction of its request.
  std::function<void(const Bytes& received, std::uint16_t transaction)> check;
};

TEST(SimListen, FaultRulesOfTheNetworkLineShowOnTheWire) {
  const std::uint16_t first = kv300().status.firstRegister;
  // Each case asks for one register under unit 1, so a whole reply is 13 MBAP or 9 RTU bytes:
  // short-length turns the true length 7 into 6 while all 7 bytes still follow, keep=3 leaves
  // station, function and byte count, and keep=5 leaves 5 of the 13 bytes.
  const std::vector<WireFault> cases{
      {"modbus-tcp", "wrong-transaction:n=1", false,
       [](const Bytes& received, std::uint16_t transaction) {
         ASSERT_EQ(received.size(), kListenMbapReadSize);
         EXPECT_NE(wordOf(received, 0), transaction);
         EXPECT_EQ(received[6], 1) << "the unit is right";
       }},
      {"modbus-tcp", "wrong-unit:n=1", false,
       [](const Bytes& received, std::uint16_t transaction) {
         ASSERT_EQ(received.size(), kListenMbapReadSize);
         EXPECT_EQ(wordOf(received, 0), transaction);
         EXPECT_NE(received[6], 1);
       }},
      {"modbus-tcp", "short-length:n=1", false,
       [](const Bytes& received, std::uint16_t /*transaction*/) {
         ASSERT_EQ(received.size(), kListenMbapReadSize) << "every byte still follows";
         EXPECT_EQ(wordOf(received, 4), 6) << "7 bytes follow the length";
       }},
      {"modbus-tcp", "close-mid-reply:n=1", true,
       [](const Bytes& received, std::uint16_t transaction) {
         ASSERT_FALSE(received.empty());
         ASSERT_LT(received.size(), kListenMbapReadSize);
         ASSERT_GE(received.size(), 2U);
         EXPECT_EQ(wordOf(received, 0), transaction);
       }},
      {"tcp", "close-mid-reply:n=1,keep=3", true,
       [](const Bytes& received, std::uint16_t /*transaction*/) {
         EXPECT_EQ(received, (Bytes{1, link::kReadRegisters, 4}));
       }},
      // A fault of the serial line as it carries over to Modbus TCP.
      {"modbus-tcp", "truncate:n=1,keep=5", false,
       [](const Bytes& received, std::uint16_t transaction) {
         ASSERT_EQ(received.size(), 5U) << "the frame is cut, the connection stays";
         EXPECT_EQ(wordOf(received, 0), transaction);
       }},
  };
  for (const WireFault& fault : cases) {
    SCOPED_TRACE(std::string(fault.line) + " " + fault.rule);
    const bool mbap = std::string(fault.line) == "modbus-tcp";
    ListeningSim sim(
        {"--model", "KV-300", "--listen", std::string(fault.line) + ":0", "--fault", fault.rule});
    ASSERT_TRUE(sim.started()) << sim.errors();
    // Held by pointer so that, after a fault closes the connection, a fresh client can take its
    // place.
    auto client = std::make_unique<ListenClient>(sim.host(), sim.port());
    ASSERT_TRUE(client->connected()) << client->connectError();
    const auto request = [&](std::uint16_t transaction) {
      return mbap ? mbapRequest(transaction, 1, readPdu(first, 1))
                  : link::buildReadRequest(1, first, 1);
    };
    const std::size_t whole = mbap ? kListenMbapReadSize : kListenRtuReadSize;

    client->send(request(0x0101));
    // Waiting for the whole reply ends early at a close, or at the deadline when the
    // fault sends less and keeps the connection.
    const Bytes received =
        client->receive(whole, deadlineIn(fault.closes ? kReplyWait : kSilenceWait));
    fault.check(received, 0x0101);
    EXPECT_EQ(client->closedByServer(), fault.closes);

    // The sim must still be listening after a fault closes a connection.
    if (fault.closes) {
      client = std::make_unique<ListenClient>(sim.host(), sim.port());
      ASSERT_TRUE(client->connected()) << "the drive takes the next client";
    }
    // n=1 limits each rule to the first reply, so this second request must come back whole.
    client->send(request(0x0202));
    if (mbap) {
      expectMbapRead(receiveMbap(*client, deadlineIn(kReplyWait)), 0x0202, 1, 1);
    } else {
      expectRtuRead(client->receive(whole, deadlineIn(kReplyWait)), 1, 1);
    }
  }
}

TEST(SimListen, BadCheckOnModbusTcpCorruptsAPduByte) {
  ListeningSim sim({"--model", "KV-300", "--listen", "modbus-tcp:0", "--fault", "bad-check:n=1"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  ListenClient client(sim.host(), sim.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  // The exception reply to a read of register 0 is the same every time.
  client.send(mbapRequest(1, 1, readPdu(0, 1)));
  const MbapReply corrupted = receiveMbap(client, deadlineIn(kReplyWait));
  client.send(mbapRequest(2, 1, readPdu(0, 1)));
  const MbapReply clean = receiveMbap(client, deadlineIn(kReplyWait));
  // MBAP has no CRC, so the bad-check fault must show in the PDU: the function byte is left alone
  // and the exception code differs from the same reply sent without the fault.
  ASSERT_TRUE(corrupted.complete && clean.complete);
  EXPECT_EQ(clean.pdu, (Bytes{0x83, 0x02}));
  ASSERT_EQ(corrupted.pdu.size(), clean.pdu.size());
  EXPECT_EQ(corrupted.pdu[0], clean.pdu[0]);
  EXPECT_NE(corrupted.pdu[1], clean.pdu[1]);
}

TEST(SimListen, ModbusTcpClosesOnABadHeaderAndStopsAtAPulledCable) {
  const std::uint16_t first = kv300().status.firstRegister;
  {
    ListeningSim sim({"--model", "KV-300", "--listen", "modbus-tcp:0"});
    ASSERT_TRUE(sim.started()) << sim.errors();
    const Bytes good = mbapRequest(5, 1, readPdu(first, 1));
    Bytes otherProtocol = good;
    // Sets the protocol word to 1 and, separately, the length to 1; each bad header gets no reply
    // and a close, on its own fresh connection.
    otherProtocol[3] = 1;
    Bytes tooShort = good;
    tooShort[5] = 1;  // length 1: a unit id and no function
    for (const Bytes& bad : {otherProtocol, tooShort}) {
      ListenClient client(sim.host(), sim.port());
      ASSERT_TRUE(client.connected()) << client.connectError();
      client.send(bad);
      EXPECT_TRUE(client.receive(1, deadlineIn(kReplyWait)).empty());
      EXPECT_TRUE(client.closedByServer());
    }
    ListenClient client(sim.host(), sim.port());
    ASSERT_TRUE(client.connected()) << client.connectError();
    // A good request answered afterwards shows the bad headers closed only their own connections.
    client.send(good);
    expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 5, 1, 1);
  }
  {
    // after=1 lets the first request through; at the second the connection closes and the
    // listening socket is gone, so a new connect is refused.
    ListeningSim sim(
        {"--model", "KV-300", "--listen", "modbus-tcp:0", "--fault", "cable-pulled:after=1"});
    ASSERT_TRUE(sim.started()) << sim.errors();
    ListenClient client(sim.host(), sim.port());
    ASSERT_TRUE(client.connected()) << client.connectError();
    client.send(mbapRequest(1, 1, readPdu(first, 1)));
    expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 1, 1, 1);
    client.send(mbapRequest(2, 1, readPdu(first, 1)));
    EXPECT_TRUE(client.receive(1, deadlineIn(kReplyWait)).empty());
    EXPECT_TRUE(client.closedByServer());
    // The listening socket closed before the connection did.
    const ListenClient later(sim.host(), sim.port());
    EXPECT_FALSE(later.connected());
    EXPECT_EQ(later.connectError(), ECONNREFUSED);
  }
}

class SimListenLine : public ::testing::TestWithParam<const char*> {};

TEST_P(SimListenLine, OneClientAtATimeAndADisconnectDropsItsPartialRequest) {
  // The same test runs once per line, as the suite instantiated below names it.
  const bool mbap = std::string(GetParam()) == "modbus-tcp";
  ListeningSim sim({"--model", "KV-300", "--listen", std::string(GetParam()) + ":0"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  const std::uint16_t first = kv300().status.firstRegister;
  const auto request = [&](std::uint16_t transaction) {
    return mbap ? mbapRequest(transaction, 1, readPdu(first, 1))
                : link::buildReadRequest(1, first, 1);
  };
  const auto expectAnswered = [&](ListenClient& client, std::uint16_t transaction) {
    if (mbap) {
      expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), transaction, 1, 1);
    } else {
      // 9 is one register's RTU reply, kListenRtuReadSize.
      expectRtuRead(client.receive(9, deadlineIn(kReplyWait)), 1, 1);
    }
  };

  ListenClient current(sim.host(), sim.port());
  ASSERT_TRUE(current.connected()) << current.connectError();
  current.send(request(1));
  expectAnswered(current, 1);

  ListenClient waiting(sim.host(), sim.port());
  // The connect succeeds because the kernel queues it even though the sim is still serving
  // `current`.
  ASSERT_TRUE(waiting.connected()) << "a later client waits in the backlog";
  waiting.send(request(2));
  // Its request stays unanswered for as long as `current` is connected.
  EXPECT_TRUE(waiting.receive(1, deadlineIn(kSilenceWait)).empty())
      << "served only when the current client goes";

  // Half a request, then gone: the next client's request must not be glued to it.
  const Bytes half = request(3);
  // If these bytes were kept, the waiting client's request would be appended to them and misread;
  // its proper reply shows they were dropped with the connection.
  current.send(std::span(half).first(half.size() / 2));
  current.close();
  expectAnswered(waiting, 2);
}

INSTANTIATE_TEST_SUITE_P(Lines, SimListenLine, ::testing::Values("tcp", "modbus-tcp"),
                         [](const ::testing::TestParamInfo<const char*>& line) {
                           // Test names must be alphanumeric, and "modbus-tcp" holds a hyphen, so
                           // each line gets a name of its own.
                           return std::string(line.param) == "tcp" ? "RawTcp" : "ModbusTcp";
                         });

// Whether this host can listen on the IPv6 loopback (a container may have no IPv6).
bool hostHasIpv6Loopback() {
  // Binds to port 0 on ::1 and closes at once; it never listens, so only a bindable IPv6 loopback
  // is checked.
  const int probe = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) {
    return false;
  }
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return bound;
}

TEST(SimListen, ListensOnTheAddressGiven) {
  const std::uint16_t first = kv300().status.firstRegister;
  {
    ListeningSim sim({"--model", "KV-300", "--listen", "tcp:0", "--listen-address", "127.0.0.2"});
    ASSERT_TRUE(sim.started()) << sim.errors();
    EXPECT_EQ(sim.address(), "tcp://127.0.0.2:" + std::to_string(sim.port()));
    const ListenClient elsewhere("127.0.0.1", sim.port());
    EXPECT_FALSE(elsewhere.connected()) << "not on the default address";
    ListenClient client("127.0.0.2", sim.port());
    ASSERT_TRUE(client.connected()) << client.connectError();
    client.send(link::buildReadRequest(1, first, 1));
    expectRtuRead(client.receive(9, deadlineIn(kReplyWait)), 1, 1);
  }
  // The IPv4 part has already run and counts; the skip covers only the IPv6 part.
  if (!hostHasIpv6Loopback()) {
    GTEST_SKIP() << "no IPv6 loopback on this host";
  }
  ListeningSim sim({"--model", "KV-300", "--listen", "modbus-tcp:0", "--listen-address", "::1"});
  ASSERT_TRUE(sim.started()) << sim.errors();
  // The address line brackets an IPv6 host, and ListeningSim strips the brackets before
  // connecting.
  EXPECT_EQ(sim.address(), "modbus-tcp://[::1]:" + std::to_string(sim.port()));
  ListenClient client("::1", sim.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  client.send(mbapRequest(9, 1, readPdu(first, 1)));
  expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 9, 1, 1);
}

TEST(SimListen, CommandLinesThatCannotWorkAreRefused) {
  struct Refused {
    std::vector<std::string> arguments;
    const char* named;  // what the message must name
  };
  // Refused: a Modbus TCP line for the character-link model, an unknown line, a port over 65535, a
  // host name where only a literal address is taken, a listen address without --listen, --link
  // together with --listen, an MBAP-only fault on a raw TCP line, and a network fault with no
  // network line.
  const std::vector<Refused> cases{
      {{"--model", "KV-100", "--listen", "modbus-tcp:0"}, "KV-100"},
      {{"--model", "KV-300", "--listen", "serial:0"}, "--listen"},
      {{"--model", "KV-300", "--listen", "tcp:65536"}, "--listen"},
      {{"--model", "KV-300", "--listen", "tcp:0", "--listen-address", "localhost"}, "localhost"},
      {{"--model", "KV-300", "--listen-address", "127.0.0.1"}, "--listen"},
      {{"--model", "KV-300", "--listen", "tcp:0", "--link", "/tmp/x"}, "--link"},
      {{"--model", "KV-300", "--listen", "tcp:0", "--fault", "wrong-unit:n=1"}, "wrong-unit"},
      {{"--model", "KV-300", "--fault", "close-mid-reply:n=1"}, "close-mid-reply"},
  };
  for (const Refused& refused : cases) {
    // The last argument is enough to tell which case failed.
    SCOPED_TRACE(refused.arguments.back());
    const ProgramRun run = runProgram(KV_DRIVE_SIM_PATH, refused.arguments, {}, kListenStartWait);
    EXPECT_EQ(run.exitCode, 2);
    // rfind with position 0 is a starts-with test: the message must open with the program name.
    EXPECT_EQ(run.errors.rfind("kv-drive-sim: ", 0), 0U) << run.errors;
    // Only the first line of the error output is searched for what it must name.
    EXPECT_NE(run.errors.substr(0, run.errors.find('\n')).find(refused.named), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.output, "") << "nothing is offered";
  }
}

TEST(NetworkDrive, HandsTheDriveTheRtuFrameAGatewayMakes) {
  sim::SimulatorOptions options;
  options.model = models::Model::Kv300;
  options.station = 4;
  // The listen options give the line, the address and port 0, so the drive binds a free port and
  // reports it through port() and address().
  sim::NetworkDrive drive(options, {sim::NetworkLine::ModbusTcp, "127.0.0.1", 0});
  EXPECT_EQ(drive.address(), "modbus-tcp://127.0.0.1:" + std::to_string(drive.port()));

  const std::uint16_t first = kv300().status.firstRegister;
  ListenClient client("127.0.0.1", drive.port());
  ASSERT_TRUE(client.connected()) << client.connectError();
  client.send(mbapRequest(0x4242, 4, readPdu(first, 2)));
  expectMbapRead(receiveMbap(client, deadlineIn(kReplyWait)), 0x4242, 4, 2);

  // The drive got the RTU frame a gateway would build: the unit id 4 as station, the same PDU, and
  // a CRC added.
  EXPECT_EQ(drive.lastRequest(), link::buildReadRequest(4, first, 2))
      << "unit id as station, CRC added";
  EXPECT_EQ(drive.framesReceived(link::kReadRegisters), 1U);
  EXPECT_EQ(drive.badFrames(), 0U);

  options.model = models::Model::Kv100;
  const sim::ListenOptions gateway{sim::NetworkLine::ModbusTcp, "127.0.0.1", 0};
  // The in-process class refuses the character-link model on Modbus TCP just as the command line
  // does, by throwing.
  EXPECT_THROW(sim::NetworkDrive refused(options, gateway), std::invalid_argument);
}

}  // namespace
}  // namespace tarvo::test
