#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Scripted failures of the simulated drive, so tests and users can see how a loader
// copes with a bad line. A rule names a fault and when it strikes:
//   KIND[:when][,option=value...]   e.g. "no-reply:n=3", "bad-check:p=0.2",
//   "split:p=1,chunks=3,gap=20", "delay:n=2,ms=1500", "cable-pulled:after=10",
//   "alarm:n=5,code=3", "wrong-transaction:n=2", "close-mid-reply:n=1,keep=5"
// On a line of several drives each drive has a plan of its own, made of every rule; a
// rule with "station=N" ("no-reply:p=0.1,station=3") hits the drive at station N alone.
// The reply a rule shapes is the frame as the line carries it: a serial frame (RTU or
// character link, its check last) on the pseudo-terminal, in process and on a raw TCP
// stream; an MBAP frame (7-byte header, no check) on Modbus TCP.
namespace tarvo::sim {

enum class FaultKind : std::uint8_t {
  BadCheck,     // last byte of the reply (CRC or check byte) corrupted
  NoReply,      // the request is taken but not answered
  Truncate,     // only the first `keep` bytes of the reply are sent
  Split,        // the reply leaves in `chunks` pieces with `gap` ms between them
  Garbage,      // `bytes` stray bytes before the reply
  Delay,        // the reply leaves `ms` milliseconds late
  Exception,    // register protocol: an exception reply instead of the answer
  Refuse,       // character link: the refusal frame instead of the answer
  CablePulled,  // after `after` transactions the drive answers nothing more (Modbus TCP:
                // the connection closes and the drive takes no other)
  Alarm,        // the drive raises alarm `code` (the reply itself is unchanged)
  // Faults of a network line; a serial line has no such thing (see faultReach).
  WrongTransaction,  // Modbus TCP: the reply carries another transaction id
  WrongUnit,         // Modbus TCP: the reply carries another unit id
  ShortLength,       // Modbus TCP: the MBAP length is one too small; every byte still follows
  CloseMidReply,     // only the first `keep` bytes leave (0 = half), then the connection
                     // closes
};

// Where a kind of fault means something: on every line, on a network connection (raw
// TCP or Modbus TCP), or only where MBAP frames carry the reply.
enum class FaultReach : std::uint8_t { AnyLine, NetworkConnection, MbapFrames };
FaultReach faultReach(FaultKind kind);

// The rule's name as a user writes it ("wrong-unit").
std::string_view faultName(FaultKind kind);

// What the replies a fault plan shapes are: serial frames (the pseudo-terminal, in
// process, raw TCP) or MBAP frames (Modbus TCP).
enum class ReplyFraming : std::uint8_t { Serial, Mbap };

struct FaultRule {
  FaultKind kind = FaultKind::NoReply;
  // When it strikes: on transaction n (1-based), on every `every`-th, or with
  // probability p. CablePulled uses `after` instead.
  std::optional<std::uint64_t> nth;
  std::optional<std::uint64_t> every;
  std::optional<double> probability;
  std::uint64_t after = 0;
  std::size_t keep = 0;  // Truncate, CloseMidReply: bytes kept (0 = half the reply)
  std::size_t chunks = 2;
  int gapMs = 20;
  std::size_t bytes = 3;
  int delayMs = 1500;
  int alarmCode = 1;
  // The one station whose replies it shapes (1..247); none: every drive's.
  std::optional<std::uint8_t> station;
};

// Parses one rule; returns an error text instead when it is malformed.
struct ParsedRule {
  std::optional<FaultRule> rule;
  std::string error;
};
ParsedRule parseFaultRule(std::string_view text);

// How one reply leaves the drive.
struct ReplyShape {
  bool send = true;
  std::vector<std::vector<std::uint8_t>> chunks;  // in order; one chunk normally
  int gapMs = 0;                                  // pause between chunks
  int delayMs = 0;                                // pause before the first chunk
  std::optional<int> raiseAlarm;                  // alarm the drive raises now
  // The request was not carried out: its reply became an exception or a refusal, or the
  // cable is pulled and the request never reached the drive.
  bool notCarriedOut = false;
  // The cable is pulled: nothing is sent, and a Modbus TCP drive closes its connection and
  // takes no other.
  bool cablePulled = false;
  // A network drive closes the connection once the chunks are sent (close-mid-reply).
  bool closeConnection = false;
};

class FaultPlan {
 public:
  explicit FaultPlan(std::uint32_t seed = 1) : m_random(seed) {}

  void add(const FaultRule& rule) { m_rules.push_back(rule); }
  void clear() { m_rules.clear(); }
  [[nodiscard]] bool empty() const { return m_rules.empty(); }

  // Counts one transaction addressed to the drive and says which fault, if any, hits
  // it. `exceptionReply` and `refusalReply` are what the drive sends for those faults.
  // All three are framed as `framing` says; the MBAP-only faults leave a serial frame as
  // it is, and close-mid-reply is a truncate there. `station` is the answering drive's:
  // a rule aimed at another station passes the reply by without a draw of the random
  // numbers, so the other rules strike as if it were not there (0, no station: only the
  // rules for every drive apply).
  ReplyShape shape(std::vector<std::uint8_t> reply, const std::vector<std::uint8_t>& exceptionReply,
                   const std::vector<std::uint8_t>& refusalReply,
                   ReplyFraming framing = ReplyFraming::Serial, std::uint8_t station = 0);

  [[nodiscard]] std::uint64_t transactions() const { return m_transactions; }

 private:
  bool strikes(const FaultRule& rule);

  std::vector<FaultRule> m_rules;
  std::uint64_t m_transactions = 0;
  std::mt19937 m_random;
};

}  // namespace tarvo::sim
