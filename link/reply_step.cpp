#include "link/reply_step.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "link/crc16.h"
#include "link/request_frames.h"

namespace tarvo::link {
namespace {

constexpr std::uint8_t kExceptionOfRead = 0x83;
constexpr std::uint8_t kExceptionOfWrite = 0x86;
constexpr std::uint8_t kExceptionOfMultiWrite = 0x90;
constexpr std::size_t kExceptionReplyLength = 5;
constexpr std::size_t kWriteReplyLength = 10;  // function 6 and the command frames
constexpr std::size_t kMultiWriteReplyLength = 8;

// Length at which the reply being collected is complete, 0 while unknown (fewer than
// three bytes of a read reply), or nullopt for a function no reply has.
std::optional<std::size_t> expectedLength(const std::vector<std::uint8_t>& reply,
                                          std::uint8_t function) {
  switch (function) {
    case kReadRegisters:
    case kAlarmRead:
      return reply.size() >= 3 ? reply[2] + std::size_t{5} : 0;
    case kWriteRegister:
    case kJogCommand:
    case kAutoJogCommand:
    case kSimulationCommand:
    case kAlarmCommand:
      return kWriteReplyLength;
    case kWriteRegisters:
      return kMultiWriteReplyLength;
    case kExceptionOfRead:
    case kExceptionOfWrite:
    case kExceptionOfMultiWrite:
      return kExceptionReplyLength;
    default:
      return std::nullopt;
  }
}

void countError(TransactionState& state, ReceiveReport& report) {
  if (++state.badReplies > kMaxConsecutiveErrors) {
    state.badReplies = 0;
    report.errorLimitReached = true;
  }
}

void runErrorStep(TransactionState& state, ReceiveReport& report) {
  state.collected.clear();
  report.flushPort = true;
  countError(state, report);
}

bool sameBytes(const TransactionState& state, std::size_t first, std::size_t count) {
  return std::equal(state.reply.begin() + static_cast<std::ptrdiff_t>(first),
                    state.reply.begin() + static_cast<std::ptrdiff_t>(first + count),
                    state.request.begin() + static_cast<std::ptrdiff_t>(first));
}

// Station and function must be the request's (an exception sets bit 7 of the function),
// and what the reply echoes must be what was asked: the byte count of a read, the
// register of a write or command, register and count of a block write. So a late reply
// to another request is never mistaken for this one's.
bool answersOutstandingRequest(const TransactionState& state) {
  const std::uint8_t function = state.reply[1];
  const std::uint8_t requested = state.request[1];
  if (state.reply[0] != state.request[0]) {
    return false;
  }
  if (function == (requested | 0x80U)) {
    return true;
  }
  if (function != requested) {
    return false;
  }
  switch (function) {
    case kReadRegisters: {
      const auto count = static_cast<std::size_t>((state.request[4] << 8U) | state.request[5]);
      return state.reply[2] == 4 * count;
    }
    case kWriteRegisters:
      return sameBytes(state, 2, 4);
    case kAlarmRead:
      return true;
    default:  // single writes and command frames echo their register
      return sameBytes(state, 2, 2);
  }
}

// Moves the complete reply out of `collected` and checks its CRC.
bool takeCompleteReply(TransactionState& state) {
  const std::size_t length = state.collected.size();
  std::copy(state.collected.begin(), state.collected.end(), state.reply.begin());
  state.replyLength = length;
  state.collected.clear();
  const std::uint16_t crc = crc16(state.reply.data(), length - 2);
  return state.reply[length - 1] == (crc >> 8U) && state.reply[length - 2] == (crc & 0xFFU);
}

// One received byte. Returns false when the rest of the chunk is dropped: the error step
// ran (it goes with the flushed port input), or the request has had its answer.
bool receiveByte(TransactionState& state, std::uint8_t byte, ReceiveReport& report) {
  state.collected.push_back(byte);
  const std::uint8_t function = state.collected.size() >= 2 ? state.collected[1] : 0;

  if (state.collected.size() == 1 && state.stationQueryPending) {
    state.stationQueryPending = false;
    state.stationAnswer = byte;
    state.collected.clear();
    state.requestOutstanding = false;
    report.outcome = ReplyOutcome::StationByteTaken;
    report.signalCompletion = true;
    return false;
  }

  const auto expected = expectedLength(state.collected, function);
  if (!expected) {
    if (state.collected.size() > 2) {
      runErrorStep(state, report);
      report.outcome = ReplyOutcome::UnknownFunctionDiscarded;
      return false;
    }
    return true;
  }
  // A byte count that cannot fit the reply buffer: the reply would grow past it.
  if (*expected > kFrameBufferSize) {
    runErrorStep(state, report);
    report.outcome = ReplyOutcome::Overflow;
    return false;
  }
  if (*expected == 0 || state.collected.size() < *expected) {
    return true;
  }

  if (!takeCompleteReply(state)) {
    report.signalCompletion = true;
    state.requestOutstanding = false;
    runErrorStep(state, report);
    report.outcome = ReplyOutcome::BadCheck;
    return false;
  }
  if (!answersOutstandingRequest(state)) {
    // Counted like a bad reply, but the stream is in step after a whole, well-formed
    // frame: the bytes after it (often the awaited reply) are kept, not flushed.
    countError(state, report);
    report.outcome = ReplyOutcome::NotForThisRequest;
    return true;
  }
  report.signalCompletion = true;
  state.badReplies = 0;
  state.requestOutstanding = false;
  report.outcome = ReplyOutcome::Handled;
  // The request has its answer: whatever follows in the chunk answers nothing.
  return false;
}

}  // namespace

ReceiveReport receiveBytes(TransactionState& state, std::span<const std::uint8_t> bytes) {
  ReceiveReport report;
  if (!state.requestOutstanding) {
    // Nothing was asked: a late reply or noise. It is dropped without counting against
    // the link, and never taken for the answer to the next request.
    state.collected.clear();
    report.outcome = bytes.empty() ? ReplyOutcome::Incomplete : ReplyOutcome::Unrequested;
    return report;
  }
  for (const std::uint8_t byte : bytes) {
    if (!receiveByte(state, byte, report)) {
      break;
    }
  }
  return report;
}

void noteResponseArrived(TransactionState& state) {
  state.timeouts = 0;
  state.linkLost = false;
}

bool noteResponseTimeout(TransactionState& state) {
  state.requestOutstanding = false;
  if (++state.timeouts >= kTimeoutsForLinkLost) {
    state.linkLost = true;
    return true;
  }
  return false;
}

}  // namespace tarvo::link
