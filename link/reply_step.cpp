#include "link/reply_step.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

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
// Station, function and a read's byte count: after them every reply's length is known,
// and a function no reply has is found.
constexpr std::size_t kLengthKnownAfter = 3;

// The length of a reply that its function fixes: a write's or a command's echo, a block
// write's answer, an exception; none for the reads (their byte count tells it) and for a
// function no reply has.
std::optional<std::size_t> fixedReplyLength(std::uint8_t function) {
  switch (function) {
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

// Length at which the reply being collected is complete, 0 while unknown (fewer than
// three bytes of a read reply), or nullopt for a function no reply has.
std::optional<std::size_t> expectedLength(const std::vector<std::uint8_t>& reply,
                                          std::uint8_t function) {
  if (function == kReadRegisters || function == kAlarmRead) {
    return reply.size() >= 3 ? reply[2] + std::size_t{5} : 0;
  }
  return fixedReplyLength(function);
}

void countError(TransactionState& state, ReceiveReport& report) {
  if (++state.badReplies > kMaxConsecutiveErrors) {
    state.badReplies = 0;
    report.errorLimitReached = true;
  }
}

void runErrorStep(TransactionState& state, ReceiveReport& report) {
  state.collected.clear();
  // A frame held until the line goes quiet was followed by a broken one: the burst
  // cannot be trusted.
  state.holdingReply = false;
  state.discardingUntilQuiet = true;
  report.flushPort = true;
  report.waitForQuiet = true;
  countError(state, report);
}

using Frame = std::span<const std::uint8_t>;

bool sameBytes(const TransactionState& state, Frame frame, std::size_t first, std::size_t count) {
  return std::equal(frame.begin() + static_cast<std::ptrdiff_t>(first),
                    frame.begin() + static_cast<std::ptrdiff_t>(first + count),
                    state.request.begin() + static_cast<std::ptrdiff_t>(first));
}

// Station and function must be the request's (an exception sets bit 7 of the function),
// and what the reply echoes must be what was asked: the byte count of a read, the
// register of a write or command, register and count of a block write.
bool answersOutstandingRequest(const TransactionState& state, Frame frame) {
  const std::uint8_t function = frame[1];
  const std::uint8_t requested = state.request[1];
  if (frame[0] != state.request[0]) {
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
      return frame[2] == 4 * count;
    }
    case kWriteRegisters:
      return sameBytes(state, frame, 2, 4);
    case kAlarmRead:  // the request carries no count: the drive link checks the values
      return true;
    default:  // single writes and command frames echo their register
      return sameBytes(state, frame, 2, 2);
  }
}

bool hasGoodCheck(Frame frame) {
  const std::size_t length = frame.size();
  const std::uint16_t crc = crc16(frame.data(), length - 2);
  return frame[length - 1] == (crc >> 8U) && frame[length - 2] == (crc & 0xFFU);
}

void keepAsReply(TransactionState& state, Frame frame) {
  std::copy(frame.begin(), frame.end(), state.reply.begin());
  state.replyLength = frame.size();
}

void endTransaction(TransactionState& state, ReceiveReport& report) {
  report.signalCompletion = true;
  report.outcome = ReplyOutcome::Handled;
  state.badReplies = 0;
  state.requestOutstanding = false;
  state.holdingReply = false;
  state.outOfStep = false;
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

  const Frame frame(state.collected);
  const bool goodCheck = hasGoodCheck(frame);
  const bool answers = goodCheck && answersOutstandingRequest(state, frame);
  if (!goodCheck || answers) {
    keepAsReply(state, frame);
  }
  state.collected.clear();
  if (!goodCheck) {
    report.signalCompletion = true;
    state.requestOutstanding = false;
    runErrorStep(state, report);
    report.outcome = ReplyOutcome::BadCheck;
    return false;
  }
  if (!answers) {
    // Counted like a bad reply, but the stream is in step after a whole, well-formed
    // frame: the bytes after it (often the awaited reply) are kept, not flushed.
    countError(state, report);
    report.outcome = ReplyOutcome::NotForThisRequest;
    return true;
  }
  if (state.outOfStep) {
    // It may be a late reply to an earlier request of the same shape: held until the
    // line goes quiet; a later matching frame in the same burst replaces it.
    state.holdingReply = true;
    report.outcome = ReplyOutcome::ReplyHeld;
    report.waitForQuiet = true;
    return true;
  }
  endTransaction(state, report);
  // The request has its answer: whatever follows in the chunk answers nothing.
  return false;
}

}  // namespace

ReceiveReport receiveBytes(TransactionState& state, std::span<const std::uint8_t> bytes) {
  ReceiveReport report;
  if (bytes.empty()) {
    return report;
  }
  if (!state.requestOutstanding) {
    // Nothing was asked: a late reply or noise. It is dropped without counting against
    // the link, and the next request waits for a quiet line.
    state.collected.clear();
    state.discardingUntilQuiet = true;
    report.outcome = ReplyOutcome::Unrequested;
    report.waitForQuiet = true;
    return report;
  }
  if (state.discardingUntilQuiet) {
    report.outcome = ReplyOutcome::DiscardedUntilQuiet;
    report.waitForQuiet = true;
    return report;
  }
  for (const std::uint8_t byte : bytes) {
    if (!receiveByte(state, byte, report)) {
      break;
    }
  }
  if (state.holdingReply) {
    report.waitForQuiet = true;
  }
  return report;
}

ReceiveReport lineWentQuiet(TransactionState& state) {
  ReceiveReport report;
  state.discardingUntilQuiet = false;
  if (state.holdingReply && state.requestOutstanding) {
    // The burst is over and its last matching frame (already in `reply`) is the answer.
    state.collected.clear();
    endTransaction(state, report);
  }
  state.holdingReply = false;
  return report;
}

std::size_t bytesAwaited(const TransactionState& state) {
  if (!state.requestOutstanding || state.stationQueryPending || state.discardingUntilQuiet ||
      state.outOfStep || state.holdingReply) {
    return 1;
  }
  const std::size_t have = state.collected.size();
  if (have >= 2) {
    const auto expected = expectedLength(state.collected, state.collected[1]);
    if (!expected) {
      return 1;  // no reply has this function: the next byte runs the error step
    }
    if (*expected > have) {
      return *expected - have;
    }
  }
  return have < kLengthKnownAfter ? kLengthKnownAfter - have : 1;
}

std::size_t answerLength(std::span<const std::uint8_t> request) {
  constexpr std::size_t kReadReplyFrameBytes = 5;  // station, function, count, check
  constexpr std::size_t kBytesPerRegister = 4;
  if (request.size() < 2 || (request[1] & 0x80U) != 0) {
    return 0;
  }
  if (request[1] == kReadRegisters) {
    return request.size() >= 6
               ? kReadReplyFrameBytes +
                     kBytesPerRegister * ((std::size_t{request[4]} << 8U) | request[5])
               : 0;
  }
  return request[1] == kAlarmRead ? 0 : fixedReplyLength(request[1]).value_or(0);
}

void noteResponseArrived(TransactionState& state) {
  state.timeouts = 0;
  state.linkLost = false;
}

bool noteNoAnswerBehindGateway(TransactionState& state) {
  if (++state.timeouts >= kTimeoutsForLinkLost) {
    state.linkLost = true;
    return true;
  }
  return false;
}

bool noteResponseTimeout(TransactionState& state) {
  state.requestOutstanding = false;
  state.holdingReply = false;
  state.outOfStep = true;
  if (++state.timeouts >= kTimeoutsForLinkLost) {
    state.linkLost = true;
    return true;
  }
  return false;
}

}  // namespace tarvo::link
