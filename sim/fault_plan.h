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
//   "alarm:n=5,code=3"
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
  CablePulled,  // after `after` transactions the drive answers nothing more
  Alarm,        // the drive raises alarm `code` (the reply itself is unchanged)
};

struct FaultRule {
  FaultKind kind = FaultKind::NoReply;
  // When it strikes: on transaction n (1-based), on every `every`-th, or with
  // probability p. CablePulled uses `after` instead.
  std::optional<std::uint64_t> nth;
  std::optional<std::uint64_t> every;
  std::optional<double> probability;
  std::uint64_t after = 0;
  std::size_t keep = 0;  // Truncate: bytes kept (0 = half the reply)
  std::size_t chunks = 2;
  int gapMs = 20;
  std::size_t bytes = 3;
  int delayMs = 1500;
  int alarmCode = 1;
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
};

class FaultPlan {
 public:
  explicit FaultPlan(std::uint32_t seed = 1) : m_random(seed) {}

  void add(const FaultRule& rule) { m_rules.push_back(rule); }
  void clear() { m_rules.clear(); }
  [[nodiscard]] bool empty() const { return m_rules.empty(); }

  // Counts one transaction addressed to the drive and says which fault, if any, hits
  // it. `exceptionReply` and `refusalReply` are what the drive sends for those faults.
  ReplyShape shape(std::vector<std::uint8_t> reply, const std::vector<std::uint8_t>& exceptionReply,
                   const std::vector<std::uint8_t>& refusalReply);

  [[nodiscard]] std::uint64_t transactions() const { return m_transactions; }

 private:
  bool strikes(const FaultRule& rule);

  std::vector<FaultRule> m_rules;
  std::uint64_t m_transactions = 0;
  std::mt19937 m_random;
};

}  // namespace tarvo::sim
