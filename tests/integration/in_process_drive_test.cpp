// The in-process drive behind the loader's port interface: the same answers as the drive
// on a pseudo-terminal, the fault rules with their delays scaled, and the port's own
// rules (replies from the event loop only, unknown devices, a pulled adapter, either side
// going away first).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "drive_links.h"
#include "link/request_frames.h"
#include "link/transaction_state.h"
#include "models/model_profile.h"
#include "pty_client.h"
#include "qt_test_support.h"
#include "runtime/sim/in_process_drive.h"
#include "sim/simulated_drive.h"

namespace tarvo::test {
namespace {

using models::Model;
using std::chrono::milliseconds;

// The reply wait as a plain int count, the form that waitUntil and waitForBytes take their
// timeouts in.
constexpr int kReplyWaitMs = static_cast<int>(kReplyWait.count());
// The one character-link address every character-link read here names; ptyReply passes the same
// address to exchangeAscii, so the pty reply is cut for the parameter that was asked for.
constexpr asciilink::AsciiAddress kAsciiProbe{'P', 'R', 'M', '0', '1'};

// With no rules the drive has no faults; each rule string is parsed by faultRule and appended in
// the order given.
sim::SimulatorOptions optionsFor(Model model, std::vector<std::string> rules = {}) {
  sim::SimulatorOptions options;
  options.model = model;
  for (const std::string& rule : rules) {
    options.faults.push_back(faultRule(rule));
  }
  return options;
}

// A read request as the loader builds it: `count` registers from the first parameter of
// P1 on the register protocol, "PRM01" on the character link.
std::vector<std::uint8_t> readRequest(Model model, std::uint16_t count = 1) {
  const models::ModelProfile& profile = models::modelProfile(model);
  // Character-link models ignore `count`: the request always names kAsciiProbe, so
  // readRequest(Kv100, 2) builds the same bytes as readRequest(Kv100, 1).
  if (models::usesCharacterLink(model)) {
    const asciilink::AsciiRequest built = asciilink::buildReadRequest(kAsciiProbe);
    return {built.frame().begin(), built.frame().end()};
  }
  // Station 1, starting at the register address of the first descriptor of the first group, so the
  // profile needs at least one group with at least one descriptor; a count of 2 asks for one more
  // register than a count of 1, which gives a reply of a different length.
  return link::buildReadRequest(1, profile.groups.front().descriptors.front().registerAddress,
                                count);
}

// What the drive on a pseudo-terminal answers to `request`, cut by the loader's own
// receive step.
std::vector<std::uint8_t> ptyReply(Model model, const std::vector<std::uint8_t>& request) {
  // A fresh pty drive with no fault rules on each call, so the reference reply never carries the
  // faults of the test that asks for it; drive and client end with the call.
  sim::SimulatedDrive drive(optionsFor(model));
  PtyClient client(drive.devicePath());
  if (models::usesCharacterLink(model)) {
    return client.exchangeAscii(request, kAsciiProbe, deadlineIn(kReplyWait)).received;
  }
  // A fresh transaction state for this single exchange.
  link::TransactionState state;
  return client.exchangeRtu(state, request, deadlineIn(kReplyWait)).received;
}

// The loader's side of an in-process line: an InProcessPort that finds the drives the
// test registers, and what the port reported.
class InProcessLine {
 public:
  // The port finds drives only through this lookup, so a device name that was never plugged in
  // gives nullptr and the open fails. The lookup reads `drives` only when called, and `drives` is
  // declared before `port`, so it is built before the port and destroyed after it.
  InProcessLine()
      : port([this](const QString& device) -> sim::InProcessDrive* {
          const auto found = drives.find(device);
          return found == drives.end() ? nullptr : found->second;
        }) {
    // Each arrival is counted and drained into `received` at once; the insideSend check proves the
    // signal is never emitted while send() is still running.
    QObject::connect(&port, &link::SerialPort::bytesAvailable, [this] {
      EXPECT_FALSE(insideSend) << "bytesAvailable fired inside send()";
      ++arrivals;
      const QByteArray bytes = port.readAll();
      received.insert(received.end(), bytes.begin(), bytes.end());
    });
    // Counts every loss report and keeps the latest reason, so a test can tell one report from
    // two.
    QObject::connect(&port, &link::SerialPort::portLost, [this](const QString& reason) {
      ++losses;
      lostReason = reason;
    });
  }

  // Keyed by device name; the line does not own the drive, so a destroyed drive must be removed
  // here first, as DestroyingTheDriveActsAsUnplugging does.
  void plugIn(sim::InProcessDrive& drive) { drives[drive.deviceName()] = &drive; }

  bool open(const QString& device) {
    link::PortSettings settings;
    settings.device = device;
    return port.open(settings);
  }

  // insideSend brackets the call so the bytesAvailable handler can catch any emission made during
  // send().
  bool send(const std::vector<std::uint8_t>& bytes) {
    insideSend = true;
    const bool sent = port.send(bytes);
    insideSend = false;
    return sent;
  }

  // `received` is never cleared, so `count` is the total bytes since this line was made, not since
  // the last send.
  bool waitForBytes(std::size_t count, int timeoutMs = kReplyWaitMs) {
    return waitUntil([this, count] { return received.size() >= count; }, timeoutMs);
  }

  std::map<QString, sim::InProcessDrive*> drives;
  sim::InProcessPort port;
  std::vector<std::uint8_t> received;
  int arrivals = 0;
  int losses = 0;
  QString lostReason;
  bool insideSend = false;
};

class InProcessDriveTest : public ::testing::Test {
 protected:
  // A drive of `model` with `rules`, plugged into the line and opened.
  sim::InProcessDrive& start(Model model, std::vector<std::string> rules = {},
                             double timeScale = 1.0) {
    drive = std::make_unique<sim::InProcessDrive>(optionsFor(model, std::move(rules)), timeScale);
    line.plugIn(*drive);
    // A failed open is recorded with the port's error but does not stop the test here.
    EXPECT_TRUE(line.open(drive->deviceName())) << line.port.lastError().toStdString();
    return *drive;
  }

  // Declared before `line`, so `line` and its port are destroyed first and the drive after them.
  std::unique_ptr<sim::InProcessDrive> drive;
  InProcessLine line;
};

TEST_F(InProcessDriveTest, AnswersAReadWithTheBytesOfThePtyDrive) {
  for (const Model model : models::kAllModels) {
    SCOPED_TRACE(models::modelName(model));
    const std::vector<std::uint8_t> request = readRequest(model);
    const std::vector<std::uint8_t> expected = ptyReply(model, request);
    ASSERT_FALSE(expected.empty());

    // A fresh line and a local drive for each model, so `received` starts empty and holds only
    // this model's reply.
    InProcessLine fresh;
    sim::InProcessDrive inProcess(optionsFor(model));
    fresh.plugIn(inProcess);
    ASSERT_TRUE(fresh.open(inProcess.deviceName()));
    ASSERT_TRUE(fresh.send(request));
    ASSERT_TRUE(fresh.waitForBytes(expected.size()));
    EXPECT_EQ(fresh.received, expected);
    // The drive counts exactly one transaction and keeps the request byte for byte.
    EXPECT_EQ(inProcess.transactions(), 1U);
    EXPECT_EQ(inProcess.lastRequest(), request);
  }
}

TEST_F(InProcessDriveTest, ARequestInPiecesIsAnsweredOnceWhole) {
  start(Model::Kv300);
  const std::vector<std::uint8_t> request = readRequest(Model::Kv300);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv300, request);
  // The request is cut after its third byte; processing events between the halves lets the drive
  // see the first piece, and nothing may come back for a partial frame.
  const auto middle = request.begin() + 3;
  ASSERT_TRUE(line.send({request.begin(), middle}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(line.received.empty());
  ASSERT_TRUE(line.send({middle, request.end()}));
  ASSERT_TRUE(line.waitForBytes(expected.size()));
  EXPECT_EQ(line.received, expected);
}

TEST_F(InProcessDriveTest, RepliesArriveFromTheEventLoopNeverInsideSend) {
  // No fault: the reply is due at once, and still waits for the event loop.
  start(Model::Kv200);
  const std::vector<std::uint8_t> request = readRequest(Model::Kv200);
  ASSERT_TRUE(line.send(request));
  // Right after send() nothing has been signalled or buffered: even a reply due at once is handed
  // over only from the event loop.
  EXPECT_EQ(line.arrivals, 0);
  EXPECT_TRUE(line.port.readAll().isEmpty()) << "nothing arrives before the event loop runs";
  ASSERT_TRUE(line.waitForBytes(1));
  EXPECT_EQ(line.arrivals, 1);
}

TEST_F(InProcessDriveTest, NoReplyRuleSkipsOnlyItsTransaction) {
  start(Model::Kv300, {"no-reply:n=1"});
  // Two reads of different length: had the first been answered, its reply would come
  // first, as replies leave in order.
  ASSERT_TRUE(line.send(readRequest(Model::Kv300, 1)));
  // One register gives a shorter reply than two, so `received` equal to the two-register reply
  // shows the first transaction got no answer while still being counted.
  const std::vector<std::uint8_t> second = readRequest(Model::Kv300, 2);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv300, second);
  ASSERT_TRUE(line.send(second));
  ASSERT_TRUE(line.waitForBytes(expected.size()));
  EXPECT_EQ(line.received, expected);
  EXPECT_EQ(drive->transactions(), 2U);
}

TEST_F(InProcessDriveTest, SplitReplyArrivesInChunksAfterScaledGaps) {
  // Gaps of 200 ms scaled by 1/4: three chunks, 50 ms apart.
  start(Model::Kv100, {"split:n=1,chunks=3,gap=200"}, 0.25);
  const std::vector<std::uint8_t> request = readRequest(Model::Kv100);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv100, request);
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(line.send(request));
  ASSERT_TRUE(line.waitForBytes(expected.size()));
  const auto took = std::chrono::steady_clock::now() - sent;
  EXPECT_EQ(line.received, expected);
  // One bytesAvailable per chunk; at 200 × 0.25 = 50 ms per gap, the two gaps between three chunks
  // take at least 100 ms.
  EXPECT_EQ(line.arrivals, 3);
  EXPECT_GE(took, milliseconds(100)) << "two scaled gaps lie between three chunks";
}

TEST_F(InProcessDriveTest, DelayIsScaledByTheTimeScale) {
  // Ten seconds scaled to 100 ms: the reply comes well inside the test's reply wait,
  // which it could not unscaled.
  start(Model::Kv200S, {"delay:n=1,ms=10000"}, 0.01);
  const std::vector<std::uint8_t> request = readRequest(Model::Kv200S);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv200S, request);
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_TRUE(line.send(request));
  ASSERT_TRUE(line.waitForBytes(expected.size()));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(100));
  EXPECT_EQ(line.received, expected);
}

TEST_F(InProcessDriveTest, FlushInputDropsWhatArrivedButNotWhatIsOnTheWire) {
  start(Model::Kv300, {"delay:n=2,ms=50"});
  const std::vector<std::uint8_t> request = readRequest(Model::Kv300);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv300, request);
  // Read the first reply without taking it, then flush it.
  QObject::disconnect(&line.port, &link::SerialPort::bytesAvailable, nullptr, nullptr);
  int arrivals = 0;
  QObject::connect(&line.port, &link::SerialPort::bytesAvailable, [&arrivals] { ++arrivals; });
  ASSERT_TRUE(line.port.send(request));
  ASSERT_TRUE(waitUntil([&arrivals] { return arrivals == 1; }, kReplyWaitMs));
  line.port.flushInput();
  EXPECT_TRUE(line.port.readAll().isEmpty());
  // The second reply is delayed; a flush while it is under way does not stop it.
  ASSERT_TRUE(line.port.send(request));
  // The second reply is held back by the delay rule, so this flush runs before it arrives and
  // cannot remove it.
  line.port.flushInput();
  ASSERT_TRUE(waitUntil([&arrivals] { return arrivals == 2; }, kReplyWaitMs));
  const QByteArray second = line.port.readAll();
  EXPECT_EQ(std::vector<std::uint8_t>(second.begin(), second.end()), expected);
}

TEST_F(InProcessDriveTest, ClosingDropsRepliesStillOnTheWire) {
  start(Model::Kv300, {"delay:n=1,ms=50"});
  // The delay keeps this one-register reply on the wire while the port closes.
  ASSERT_TRUE(line.send(readRequest(Model::Kv300, 1)));
  line.port.close();
  EXPECT_FALSE(line.port.isOpen());
  EXPECT_FALSE(line.send(readRequest(Model::Kv300, 1))) << "a closed port sends nothing";
  ASSERT_TRUE(line.open(drive->deviceName()));
  const std::vector<std::uint8_t> second = readRequest(Model::Kv300, 2);
  const std::vector<std::uint8_t> expected = ptyReply(Model::Kv300, second);
  ASSERT_TRUE(line.send(second));
  ASSERT_TRUE(line.waitForBytes(expected.size()));
  // The second request reads two registers, so a leftover first reply would make `received` longer
  // than `expected`.
  EXPECT_EQ(line.received, expected) << "the first reply went with the closed port";
}

TEST_F(InProcessDriveTest, UnknownDeviceFailsToOpen) {
  start(Model::Kv300);
  line.port.close();
  // No drive is plugged in under this name, so the lookup returns nullptr and the open fails with
  // an error.
  EXPECT_FALSE(line.open(QStringLiteral("inprocess:KV-300#0")));
  EXPECT_FALSE(line.port.isOpen());
  EXPECT_FALSE(line.port.lastError().isEmpty());
  EXPECT_FALSE(line.send(readRequest(Model::Kv300)));
  EXPECT_TRUE(line.open(drive->deviceName())) << "the port opens again afterwards";
  // A successful open clears the earlier error.
  EXPECT_TRUE(line.port.lastError().isEmpty());
}

TEST_F(InProcessDriveTest, DevicesAreNamedOncePerDrive) {
  const sim::InProcessDrive first(optionsFor(Model::Kv300));
  const sim::InProcessDrive second(optionsFor(Model::Kv300));
  // Two drives of one model still get different names, both starting with the model's prefix.
  EXPECT_NE(first.deviceName(), second.deviceName());
  EXPECT_TRUE(first.deviceName().startsWith(QStringLiteral("inprocess:KV-300#")));
  EXPECT_EQ(first.devicePath(), first.deviceName().toStdString());
}

TEST_F(InProcessDriveTest, ADriveTakesOnePortAtATime) {
  start(Model::Kv300);
  InProcessLine other;
  other.plugIn(*drive);
  // The other line finds the drive, but the drive is still attached to `line`'s port, so this open
  // fails until that port is closed.
  EXPECT_FALSE(other.open(drive->deviceName()));
  EXPECT_FALSE(other.port.lastError().isEmpty());
  line.port.close();
  EXPECT_TRUE(other.open(drive->deviceName()));
}

TEST_F(InProcessDriveTest, UnplugClosesThePortAndReportsTheLossOnce) {
  // The delay keeps a reply on the wire when the drive is unplugged.
  start(Model::Kv300, {"delay:n=1,ms=50"});
  ASSERT_TRUE(line.send(readRequest(Model::Kv300)));
  drive->unplug();
  // unplug() closes the port at once, while the loss is reported later from the event loop.
  EXPECT_FALSE(line.port.isOpen());
  EXPECT_EQ(line.losses, 0) << "reported from the event loop, not inside unplug()";
  ASSERT_TRUE(waitUntil([this] { return line.losses > 0; }, kReplyWaitMs));
  // A second unplug reports nothing more: the count stays at one.
  drive->unplug();
  QCoreApplication::processEvents();
  EXPECT_EQ(line.losses, 1);
  EXPECT_FALSE(line.lostReason.isEmpty());
  EXPECT_TRUE(line.received.empty()) << "the reply on the wire went with the adapter";
  // An unplugged drive cannot be opened again.
  EXPECT_FALSE(line.open(drive->deviceName()));
  EXPECT_FALSE(line.port.lastError().isEmpty());
}

TEST_F(InProcessDriveTest, DestroyingTheDriveActsAsUnplugging) {
  start(Model::Kv100);
  // The map entry is removed before the drive is destroyed, so the lookup can no longer return its
  // pointer.
  line.drives.clear();
  drive.reset();
  EXPECT_FALSE(line.port.isOpen());
  ASSERT_TRUE(waitUntil([this] { return line.losses > 0; }, kReplyWaitMs));
  EXPECT_EQ(line.losses, 1);
  EXPECT_FALSE(line.send(readRequest(Model::Kv100)));
}

TEST_F(InProcessDriveTest, DestroyingThePortFirstFreesTheDrive) {
  start(Model::Kv300, {"delay:n=1,ms=20"});
  {
    auto port = std::make_unique<InProcessLine>();
    port->plugIn(*drive);
    line.port.close();
    ASSERT_TRUE(port->open(drive->deviceName()));
    // Leaves a delayed reply on the wire when the temporary line and its port are destroyed at the
    // end of the scope.
    ASSERT_TRUE(port->send(readRequest(Model::Kv300)));
    EXPECT_TRUE(drive->attached());
  }
  EXPECT_FALSE(drive->attached());
  // With no port attached, unplug() has no one to report to and only has to leave the drive
  // intact.
  drive->unplug();  // nobody to tell
  // The request still counts as a transaction although its reply was never delivered.
  EXPECT_EQ(drive->transactions(), 1U);
}

}  // namespace
}  // namespace tarvo::test
