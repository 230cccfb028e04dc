// Scripted line faults of the simulated drive, seen from the loader's side of the pty on
// every model: what arrives, what the loader's receive step makes of it, and that the
// drive answers normally again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drive_links.h"
#include "link/reply_step.h"
#include "link/request_frames.h"
#include "sim/drive_exchange.h"

namespace tarvo::test {
namespace {

using models::Model;

enum class Verdict {
  Good,       // a complete reply with a good check, the value the probe asked for
  Bad,        // a complete reply with a wrong check
  Exception,  // register protocol: an exception reply
  Refusal,    // character link: the refusal frame
  Nothing,    // no complete reply before the deadline
};

const char* nameOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Good:
      return "good";
    case Verdict::Bad:
      return "bad";
    case Verdict::Exception:
      return "exception";
    case Verdict::Refusal:
      return "refusal";
    case Verdict::Nothing:
      return "nothing";
  }
  return "?";
}

struct Probe {
  Verdict verdict = Verdict::Nothing;
  std::vector<std::uint8_t> received;
};

constexpr asciilink::AsciiAddress kAsciiProbe{'P', 'R', 'M', '0', '1'};

// The probe request: the first parameter of P1 of station 1 on the register protocol,
// "PRM01" on the character link.
std::vector<std::uint8_t> probeRequest(Model model) {
  if (models::usesCharacterLink(model)) {
    const asciilink::AsciiRequest built = asciilink::buildReadRequest(kAsciiProbe);
    return {built.frame().begin(), built.frame().end()};
  }
  return link::buildReadRequest(
      1, models::modelProfile(model).groups.front().descriptors.front().registerAddress, 1);
}

// The verdict on a frame the character link's cutter gave (kind None: nothing yet).
Verdict verdictOfFrame(const asciilink::CutFrame& frame) {
  switch (frame.kind) {
    case asciilink::FrameKind::DataReply:
      return Verdict::Good;
    case asciilink::FrameKind::ShortReply:
      return frame.code == asciilink::kRefusalCode ? Verdict::Refusal : Verdict::Bad;
    case asciilink::FrameKind::BadFrame:
      return Verdict::Bad;
    case asciilink::FrameKind::None:
      break;
  }
  return Verdict::Nothing;
}

// What the loader's receive step (register protocol) or frame cutter (character link)
// makes of `received` as the reply to the probe request.
Verdict verdictOf(Model model, const std::vector<std::uint8_t>& received) {
  if (models::usesCharacterLink(model)) {
    asciilink::FrameCutter cutter;
    for (const std::uint8_t byte : received) {
      const Verdict verdict = verdictOfFrame(cutter.feed(byte, kAsciiProbe));
      if (verdict != Verdict::Nothing) {
        return verdict;
      }
    }
    return Verdict::Nothing;
  }
  link::TransactionState state;
  const std::vector<std::uint8_t> request = probeRequest(model);
  std::copy(request.begin(), request.end(), state.request.begin());
  state.requestLength = request.size();
  const link::ReceiveReport report = link::receiveBytes(state, received);
  switch (report.outcome) {
    case link::ReplyOutcome::Incomplete:
      return Verdict::Nothing;
    case link::ReplyOutcome::Handled:
      return (state.reply[1] & 0x80U) != 0 ? Verdict::Exception : Verdict::Good;
    default:
      return Verdict::Bad;
  }
}

// One drive of the model under test with fault rules, probed with one read request:
// the first parameter of P1 on the register protocol, "PRM01" on the character link.
class SimFaults : public ::testing::TestWithParam<Model> {
 protected:
  void start(const std::vector<std::string>& rules) {
    std::vector<sim::FaultRule> faults;
    for (const std::string& rule : rules) {
      faults.push_back(faultRule(rule));
    }
    if (models::usesCharacterLink(GetParam())) {
      m_ascii = std::make_unique<AsciiLink>(faults);
    } else {
      m_rtu = std::make_unique<RtuLink>(GetParam(), 1, faults);
    }
  }

  sim::SimulatedDrive& drive() { return m_rtu ? m_rtu->drive : m_ascii->drive; }
  PtyClient& client() { return m_rtu ? m_rtu->client : m_ascii->client; }

  // The drive sits at station 1, as the probe request addresses it.
  std::vector<std::uint8_t> request() const { return probeRequest(GetParam()); }

  // Sends the probe request; waits for a reply up to kReplyWait when one is expected,
  // and only kSilenceWait when the fault should leave the line silent.
  Probe probe(Verdict expected = Verdict::Good) {
    const Deadline deadline = deadlineIn(expected == Verdict::Nothing ? kSilenceWait : kReplyWait);
    Probe result;
    if (m_rtu) {
      const RtuExchange exchange = client().exchangeRtu(m_rtu->state, request(), deadline);
      result.received = exchange.received;
      if (exchange.handled()) {
        result.verdict = (m_rtu->replyFunction() & 0x80U) != 0 ? Verdict::Exception : Verdict::Good;
      } else if (exchange.outcome) {
        result.verdict = Verdict::Bad;
      }
      return result;
    }
    const AsciiExchange exchange = client().exchangeAscii(request(), kAsciiProbe, deadline);
    result.received = exchange.received;
    result.verdict = verdictOfFrame(exchange.frame);
    return result;
  }

  void expectVerdict(Verdict expected, const char* what) {
    const Probe result = probe(expected);
    EXPECT_EQ(nameOf(result.verdict), std::string(nameOf(expected))) << what;
  }

 private:
  std::unique_ptr<RtuLink> m_rtu;
  std::unique_ptr<AsciiLink> m_ascii;
};

// Rules and the verdicts of the probes that follow.
struct Schedule {
  const char* rule;
  std::vector<Verdict> verdicts;
};

// Which transaction a rule strikes is the drive's own affair, not the line's: the drive's
// exchange core is probed directly, so a silent answer needs no waiting out. What the
// faults look like on a real line is the business of the tests below.
TEST_P(SimFaults, RulesStrikeWhenTheySay) {
  using enum Verdict;
  const Schedule schedules[] = {
      {"no-reply:n=2", {Good, Nothing, Good}},
      {"bad-check:n=1", {Bad, Good}},
      {"no-reply:every=2", {Good, Nothing, Good, Nothing}},
      {"bad-check:p=1", {Bad, Bad, Bad}},
      {"cable-pulled:after=2", {Good, Good, Nothing, Nothing}},
  };
  const std::vector<std::uint8_t> request = probeRequest(GetParam());
  for (const Schedule& schedule : schedules) {
    SCOPED_TRACE(schedule.rule);
    sim::SimulatorOptions options;
    options.model = GetParam();
    options.faults.push_back(faultRule(schedule.rule));
    sim::DriveExchange exchange(options);
    for (std::size_t i = 0; i < schedule.verdicts.size(); ++i) {
      std::optional<sim::ReplyShape> shape;
      for (const std::uint8_t byte : request) {
        shape = exchange.take(byte, sim::SimClock::now());
      }
      ASSERT_TRUE(shape.has_value()) << "the probe is one whole request";
      std::vector<std::uint8_t> received;
      if (shape->send) {
        for (const auto& chunk : shape->chunks) {
          received.insert(received.end(), chunk.begin(), chunk.end());
        }
      }
      EXPECT_EQ(nameOf(verdictOf(GetParam(), received)), std::string(nameOf(schedule.verdicts[i])))
          << "transaction " << i + 1;
    }
    EXPECT_EQ(exchange.transactions(), schedule.verdicts.size())
        << "every request the drive takes counts, answered or not";
  }
}

TEST_P(SimFaults, BadCheckCorruptsOnlyTheCheckByte) {
  start({"bad-check:n=2"});
  const Probe clean = probe();
  ASSERT_EQ(clean.verdict, Verdict::Good);
  const Probe corrupted = probe(Verdict::Bad);
  EXPECT_EQ(corrupted.verdict, Verdict::Bad);
  ASSERT_EQ(corrupted.received.size(), clean.received.size());
  EXPECT_TRUE(
      std::equal(clean.received.begin(), clean.received.end() - 1, corrupted.received.begin()));
  EXPECT_NE(clean.received.back(), corrupted.received.back());
  expectVerdict(Verdict::Good, "after the fault");
}

TEST_P(SimFaults, TruncatedReplyStopsShort) {
  start({"truncate:n=2,keep=5"});
  const Probe clean = probe();
  ASSERT_EQ(clean.verdict, Verdict::Good);
  const Probe cut = probe(Verdict::Nothing);
  EXPECT_EQ(cut.verdict, Verdict::Nothing);
  EXPECT_EQ(cut.received,
            std::vector<std::uint8_t>(clean.received.begin(), clean.received.begin() + 5));
  expectVerdict(Verdict::Good, "after the fault");
}

TEST_P(SimFaults, SplitReplyArrivesWholeAfterItsGaps) {
  start({"split:n=2,chunks=3,gap=80"});
  const Probe clean = probe();
  ASSERT_EQ(clean.verdict, Verdict::Good);
  const auto sent = Clock::now();
  const Probe split = probe();
  const auto took = Clock::now() - sent;
  EXPECT_EQ(split.verdict, Verdict::Good);
  EXPECT_EQ(split.received, clean.received);
  // Two gaps lie between three chunks; the last byte cannot come sooner.
  EXPECT_GE(took, std::chrono::milliseconds(160));
}

TEST_P(SimFaults, GarbageComesBeforeTheReply) {
  start({"garbage:n=2,bytes=4"});
  const Probe clean = probe();
  ASSERT_EQ(clean.verdict, Verdict::Good);
  client().send(request());
  const std::vector<std::uint8_t> received =
      client().receive(4 + clean.received.size(), deadlineIn(kReplyWait));
  ASSERT_EQ(received.size(), 4 + clean.received.size());
  EXPECT_EQ(std::vector<std::uint8_t>(received.begin() + 4, received.end()), clean.received);
  EXPECT_TRUE(client().listen(kSilenceWait).empty()) << "nothing after the reply";
  expectVerdict(Verdict::Good, "after the fault");
}

TEST_P(SimFaults, DelayedReplyComesLate) {
  start({"delay:n=2,ms=600"});
  const Probe clean = probe();
  ASSERT_EQ(clean.verdict, Verdict::Good);
  const auto sent = Clock::now();
  client().send(request());
  EXPECT_TRUE(client().listen(std::chrono::milliseconds(200)).empty()) << "not yet";
  const std::vector<std::uint8_t> late =
      client().receive(clean.received.size(), deadlineIn(kReplyWait));
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(600));
  EXPECT_EQ(late, clean.received);
  expectVerdict(Verdict::Good, "after the fault");
}

TEST_P(SimFaults, ExceptionAndRefusalReplaceTheAnswer) {
  const bool characterLink = models::usesCharacterLink(GetParam());
  const std::vector<std::uint8_t> refusal(asciilink::kRefuseFrame.begin(),
                                          asciilink::kRefuseFrame.end());
  start({"exception:n=1"});
  const Probe exception = probe(characterLink ? Verdict::Refusal : Verdict::Exception);
  if (characterLink) {
    // The character link has no exception reply; its refusal stands in.
    EXPECT_EQ(exception.received, refusal);
  } else {
    EXPECT_EQ(exception.received, exceptionFrame(1, link::kReadRegisters, 4));
  }
  expectVerdict(Verdict::Good, "after the fault");

  if (characterLink) {
    start({"refuse:n=1"});
    EXPECT_EQ(probe(Verdict::Refusal).received, refusal);
    expectVerdict(Verdict::Good, "after the fault");
  }
}

TEST_P(SimFaults, AlarmRuleRaisesAnAlarmAndLeavesTheReply) {
  start({"alarm:n=2,code=4"});
  const int none = models::modelProfile(GetParam()).alarms.noAlarmCode;
  expectVerdict(Verdict::Good, "first");
  EXPECT_EQ(drive().presentAlarm(), none);
  expectVerdict(Verdict::Good, "second");
  EXPECT_EQ(drive().presentAlarm(), 4);
}

TEST_P(SimFaults, FaultsAddedAndClearedWhileRunning) {
  start({});
  expectVerdict(Verdict::Good, "no rules");
  drive().addFault(faultRule("no-reply:p=1"));
  expectVerdict(Verdict::Nothing, "with the rule");
  expectVerdict(Verdict::Nothing, "with the rule again");
  drive().clearFaults();
  expectVerdict(Verdict::Good, "rules cleared");
}

INSTANTIATE_TEST_SUITE_P(AllModels, SimFaults, ::testing::ValuesIn(models::kAllModels),
                         modelParamName);

// --- Wire time -------------------------------------------------------------------------

TEST(SimPacing, RealtimeRepliesTakeTheirTurnaroundAndWireTime) {
  sim::SimulatorOptions options;
  options.model = Model::Kv200;
  options.realtime = true;
  options.baud = 1200;  // 10 bit times a byte: 8.3 ms
  options.turnaroundMs = 100;
  sim::SimulatedDrive drive(options);
  PtyClient client(drive.devicePath());
  link::TransactionState state;
  const std::vector<std::uint8_t> request =
      link::buildReadRequest(1, models::modelProfile(Model::Kv200).status.firstRegister, 1);
  const auto sent = Clock::now();
  const RtuExchange exchange = client.exchangeRtu(state, request, deadlineIn(kReplyWait));
  const auto took = Clock::now() - sent;
  ASSERT_TRUE(exchange.handled());
  // Turnaround, then nine bytes of 8.3 ms each.
  EXPECT_GE(took, std::chrono::milliseconds(100 + 75));
}

}  // namespace
}  // namespace tarvo::test
