/*
 * Parses fault rules from text of the form "kind:key=value,..." and applies them to each outgoing
 * reply. parseFaultRule turns one text into a FaultRule or an error message. FaultPlan::shape
 * counts the transaction, then runs every rule whose station matches and whose timing strikes, in
 * rule order, so a later rule works on the bytes an earlier one left. The result is a ReplyShape:
 * whether to send, how the bytes are delayed and chunked, and whether to close the connection,
 * pull the cable or raise an alarm. The transaction counter and the random generator are plan
 * state shared by strikes and shape.
 */
#include "sim/fault_plan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "link/station_address.h"
#include "sim/mbap_frames.h"

namespace tarvo::sim {
namespace {

// These are the names a rule text may start with; faultName looks them up in reverse. Each kind
// appears once.
constexpr std::array<std::pair<std::string_view, FaultKind>, 14> kKinds{{
    {"bad-check", FaultKind::BadCheck},
    {"no-reply", FaultKind::NoReply},
    {"truncate", FaultKind::Truncate},
    {"split", FaultKind::Split},
    {"garbage", FaultKind::Garbage},
    {"delay", FaultKind::Delay},
    {"exception", FaultKind::Exception},
    {"refuse", FaultKind::Refuse},
    {"cable-pulled", FaultKind::CablePulled},
    {"alarm", FaultKind::Alarm},
    {"wrong-transaction", FaultKind::WrongTransaction},
    {"wrong-unit", FaultKind::WrongUnit},
    {"short-length", FaultKind::ShortLength},
    {"close-mid-reply", FaultKind::CloseMidReply},
}};

// The whole text must be a number. Empty text or trailing characters, as in "12x", fail.
template <typename Number>
bool parseNumber(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

// p must be a fraction from 0 to 1. Every other key takes a non-negative whole number. n, every
// and chunks must be above 0, and code at most 99. Any key that fails its condition, such as n=0,
// falls through to false just like an unknown key. station must lie within the link's range and
// convert to a station.
bool applyOption(FaultRule& rule, std::string_view key, std::string_view value) {
  std::uint64_t number = 0;
  if (key == "p") {
    double probability = 0.0;
    if (!parseNumber(value, probability) || probability < 0.0 || probability > 1.0) {
      return false;
    }
    rule.probability = probability;
    return true;
  }
  if (!parseNumber(value, number)) {
    return false;
  }
  if (key == "station") {
    if (number > static_cast<std::uint64_t>(link::kHighestStation)) {
      return false;
    }
    rule.station = link::stationFromNumber(static_cast<long long>(number));
    return rule.station.has_value();
  }
  if (key == "n" && number > 0) {
    rule.nth = number;
  } else if (key == "every" && number > 0) {
    rule.every = number;
  } else if (key == "after") {
    rule.after = number;
  } else if (key == "keep") {
    rule.keep = number;
  } else if (key == "chunks" && number > 0) {
    rule.chunks = number;
  } else if (key == "gap") {
    rule.gapMs = static_cast<int>(number);
  } else if (key == "bytes") {
    rule.bytes = number;
  } else if (key == "ms") {
    rule.delayMs = static_cast<int>(number);
  } else if (key == "code" && number <= 99) {
    rule.alarmCode = static_cast<int>(number);
  } else {
    return false;
  }
  return true;
}

// Pieces are nearly equal and the last takes the remainder: 10 bytes in 3 chunks gives 3, 3 and 4.
// The count is capped at the reply size, so no piece is empty, except that an empty reply gives
// one empty piece.
std::vector<std::vector<std::uint8_t>> splitInto(const std::vector<std::uint8_t>& reply,
                                                 std::size_t chunks) {
  std::vector<std::vector<std::uint8_t>> pieces;
  chunks = std::min(std::max<std::size_t>(chunks, 1), std::max<std::size_t>(reply.size(), 1));
  const std::size_t size = reply.size() / chunks;
  std::size_t start = 0;
  for (std::size_t i = 0; i < chunks; ++i) {
    const std::size_t end = i + 1 == chunks ? reply.size() : start + size;
    pieces.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(start),
                        reply.begin() + static_cast<std::ptrdiff_t>(end));
    start = end;
  }
  return pieces;
}

// The first `keep` bytes of `reply` (0: half of it).
void cutTo(std::vector<std::uint8_t>& reply, std::size_t keep) {
  // Example: keep 0 on a 9-byte reply leaves 4 bytes.
  reply.resize(keep != 0 ? std::min(keep, reply.size()) : reply.size() / 2);
}

}  // namespace

// The three MBAP kinds apply only to MBAP framing, close-mid-reply only to network connections,
// and every other kind to any line.
FaultReach faultReach(FaultKind kind) {
  switch (kind) {
    case FaultKind::WrongTransaction:
    case FaultKind::WrongUnit:
    case FaultKind::ShortLength:
      return FaultReach::MbapFrames;
    case FaultKind::CloseMidReply:
      return FaultReach::NetworkConnection;
    default:
      return FaultReach::AnyLine;
  }
}

// An unlisted kind gives an empty name.
std::string_view faultName(FaultKind kind) {
  for (const auto& [name, known] : kKinds) {
    if (known == kind) {
      return name;
    }
  }
  return {};
}

// The kind is the text before the first colon. The options are comma-separated key=value pairs, so
// an empty option, e.g. from a trailing comma, has no '=' and fails. Example:
// "delay:ms=500,every=3".
ParsedRule parseFaultRule(std::string_view text) {
  const std::string original(text);
  const auto colon = text.find(':');
  const std::string_view kindName = text.substr(0, colon);
  FaultRule rule;
  bool known = false;
  for (const auto& [name, kind] : kKinds) {
    if (name == kindName) {
      rule.kind = kind;
      known = true;
    }
  }
  if (!known) {
    return {std::nullopt,
            "unknown fault \"" + std::string(kindName) + "\" in \"" + original + "\""};
  }
  std::string_view options = colon == std::string_view::npos ? "" : text.substr(colon + 1);
  while (!options.empty()) {
    const auto comma = options.find(',');
    const std::string_view option = options.substr(0, comma);
    options = comma == std::string_view::npos ? "" : options.substr(comma + 1);
    const auto equals = option.find('=');
    if (equals == std::string_view::npos ||
        !applyOption(rule, option.substr(0, equals), option.substr(equals + 1))) {
      return {std::nullopt, "bad option \"" + std::string(option) + "\" in \"" + original + "\""};
    }
  }
  // Presence is what counts, not the value, so p=0 still passes. cable-pulled needs none of these,
  // because it is timed by after instead.
  const bool hasWhen = rule.nth || rule.every || rule.probability;
  if (rule.kind != FaultKind::CablePulled && !hasWhen) {
    return {std::nullopt, "\"" + original + "\" says no n=, every= or p="};
  }
  return {rule, {}};
}

// cable-pulled strikes on every transaction after `after`, without stopping. Otherwise n strikes
// once, on exactly that transaction; every strikes on its multiples; and p draws a random number
// only when neither of those struck.
bool FaultPlan::strikes(const FaultRule& rule) {
  if (rule.kind == FaultKind::CablePulled) {
    return m_transactions > rule.after;
  }
  if (rule.nth && *rule.nth == m_transactions) {
    return true;
  }
  if (rule.every && m_transactions % *rule.every == 0) {
    return true;
  }
  if (rule.probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < *rule.probability;
  }
  return false;
}

ReplyShape FaultPlan::shape(std::vector<std::uint8_t> reply,
                            const std::vector<std::uint8_t>& exceptionReply,
                            const std::vector<std::uint8_t>& refusalReply, ReplyFraming framing,
                            std::uint8_t station) {
  // The MBAP-only faults change the header; a frame an earlier rule cut short keeps what
  // is left of it.
  const auto header = [&reply, framing] {
    return framing == ReplyFraming::Mbap && reply.size() >= kMbapHeaderSize;
  };
  // The count goes up before the rules run, so the first reply is transaction 1 and n=1 hits it.
  ++m_transactions;
  ReplyShape shape;
  std::vector<std::uint8_t> prefix;
  std::size_t chunks = 1;
  for (const FaultRule& rule : m_rules) {
    // A rule for another station is skipped before strikes runs, so no random draw is spent on it.
    if ((rule.station && *rule.station != station) || !strikes(rule)) {
      continue;
    }
    switch (rule.kind) {
      case FaultKind::NoReply:
        shape.send = false;
        break;
      case FaultKind::CablePulled:
        shape.send = false;
        shape.notCarriedOut = true;
        shape.cablePulled = true;
        break;
      case FaultKind::BadCheck:
        if (!reply.empty()) {
          // Flipping bits in the last byte makes a trailing check byte disagree with the rest of
          // the frame.
          reply.back() ^= 0x5AU;
        }
        break;
      case FaultKind::Truncate:
        cutTo(reply, rule.keep);
        break;
      case FaultKind::Split:
        // When several split rules strike, the last one's chunk count and gap win.
        chunks = rule.chunks;
        shape.gapMs = rule.gapMs;
        break;
      case FaultKind::Garbage:
        for (std::size_t i = 0; i < rule.bytes; ++i) {
          prefix.push_back(static_cast<std::uint8_t>(m_random() & 0xFFU));
        }
        break;
      case FaultKind::Delay:
        shape.delayMs = rule.delayMs;
        break;
      case FaultKind::Exception:
        reply = exceptionReply;
        shape.notCarriedOut = true;
        break;
      case FaultKind::Refuse:
        reply = refusalReply;
        shape.notCarriedOut = true;
        break;
      case FaultKind::Alarm:
        shape.raiseAlarm = rule.alarmCode;
        break;
      case FaultKind::WrongTransaction:
        if (header()) {
          setMbapWord(reply, kMbapTransactionAt,
                      static_cast<std::uint16_t>(mbapWord(reply, kMbapTransactionAt) + 1));
        }
        break;
      case FaultKind::WrongUnit:
        if (header()) {
          reply[kMbapUnitAt] = static_cast<std::uint8_t>(reply[kMbapUnitAt] + 1);
        }
        break;
      case FaultKind::ShortLength:
        if (header()) {
          setMbapWord(reply, kMbapLengthAt,
                      static_cast<std::uint16_t>(mbapWord(reply, kMbapLengthAt) - 1));
        }
        break;
      case FaultKind::CloseMidReply:
        cutTo(reply, rule.keep);
        shape.closeConnection = true;
        break;
    }
  }
  // An unsent reply returns with no chunks at all.
  if (!shape.send) {
    return shape;
  }
  // Garbage bytes go ahead of the reply, and the whole is split afterwards, so the garbage arrives
  // in the first chunk.
  prefix.insert(prefix.end(), reply.begin(), reply.end());
  shape.chunks = splitInto(prefix, chunks);
  return shape;
}

}  // namespace tarvo::sim
