#include "link/reply_step.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/value_codec.h"

namespace tarvo::link {
namespace {

constexpr std::uint8_t kExceptionOfRead = 0x83;
constexpr std::uint8_t kExceptionOfWrite = 0x86;
constexpr std::uint8_t kExceptionOfMultiWrite = 0x90;
constexpr std::size_t kExceptionReplyLength = 5;
constexpr std::size_t kWriteReplyLength = 10;  // function 6 and the command frames
constexpr std::size_t kMultiWriteReplyLength = 8;

// Length at which the reply in ReplyText is complete, 0 while unknown (fewer than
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

bool isReadOfIoStatusRegister(const TransactionState& state) {
  const auto requestedRegister =
      static_cast<std::uint16_t>((state.Request[2] << 8U) | state.Request[3]);
  return requestedRegister == state.Registers.ioStatusRegister && state.Request[5] == 1;
}

// Inputs are bits 16..27 and outputs bits 0..9 of the register value.
void decodeTerminalBits(TransactionState& state) {
  const std::uint8_t* data = state.ReplyBytes.data() + 3;
  for (std::size_t bit = 0; bit < 8; ++bit) {
    state.InputBits[bit] = (data[1] >> bit) & 1U;
    state.OutputBits[bit] = (data[3] >> bit) & 1U;
  }
  for (std::size_t bit = 0; bit < 4; ++bit) {
    state.InputBits[8 + bit] = (data[0] >> bit) & 1U;
  }
  for (std::size_t bit = 0; bit < 2; ++bit) {
    state.OutputBits[8 + bit] = (data[2] >> bit) & 1U;
  }
}

// Decodes every whole 4-byte group of the data field; a stray partial group at the end
// would include check bytes and is not a value.
void decodeValues(TransactionState& state) {
  const std::size_t count = std::min<std::size_t>(state.ReplyBytes[2] / 4, kValueSlots);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* group = state.ReplyBytes.data() + 3 + 4 * i;
    state.Values[i] = registerValueToNumber(group[0], group[1], group[2], group[3]);
  }
}

void applyReplyAction(TransactionState& state) {
  switch (state.ReplyFunction) {
    case kReadRegisters:
      if (isReadOfIoStatusRegister(state)) {
        decodeTerminalBits(state);
      } else {
        decodeValues(state);
      }
      break;
    case kAlarmRead:
      decodeValues(state);
      break;
    case kWriteRegister:
    case kJogCommand:
    case kAutoJogCommand:
    case kSimulationCommand:
    case kAlarmCommand:
      state.CommandAcknowledged = true;
      break;
    default:  // function 16 and exception replies: handled, nothing to store
      break;
  }
}

void countError(TransactionState& state, ReceiveReport& report) {
  if (++state.ErrorCount > kMaxConsecutiveErrors) {
    state.ErrorCount = 0;
    report.errorLimitReached = true;
  }
}

void runErrorStep(TransactionState& state, ReceiveReport& report) {
  state.ReplyText.clear();
  report.flushPort = true;
  countError(state, report);
}

bool sameBytes(const TransactionState& state, std::size_t first, std::size_t count) {
  return std::equal(state.ReplyBytes.begin() + static_cast<std::ptrdiff_t>(first),
                    state.ReplyBytes.begin() + static_cast<std::ptrdiff_t>(first + count),
                    state.Request.begin() + static_cast<std::ptrdiff_t>(first));
}

// Station and function must be the request's (an exception sets bit 7 of the function),
// and what the reply echoes must be what was asked: the byte count of a read, the
// register of a write or command, register and count of a block write. So a late reply
// to another request is never mistaken for this one's.
bool answersOutstandingRequest(const TransactionState& state) {
  const std::uint8_t function = state.ReplyBytes[1];
  const std::uint8_t requested = state.Request[1];
  if (state.ReplyBytes[0] != state.Request[0]) {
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
      const auto count = static_cast<std::size_t>((state.Request[4] << 8U) | state.Request[5]);
      return state.ReplyBytes[2] == 4 * count;
    }
    case kWriteRegisters:
      return sameBytes(state, 2, 4);
    case kAlarmRead:
      return true;
    default:  // single writes and command frames echo their register
      return sameBytes(state, 2, 2);
  }
}

// Moves the complete reply out of ReplyText and checks its CRC.
bool takeCompleteReply(TransactionState& state) {
  const std::size_t length = state.ReplyText.size();
  std::copy(state.ReplyText.begin(), state.ReplyText.end(), state.ReplyBytes.begin());
  state.ReplyLength = static_cast<std::int32_t>(length);
  state.ReplyText.clear();
  state.ReplyCrc = Make_CRCvalue(state.ReplyBytes.data(), length - 2);
  return state.ReplyBytes[length - 1] == (state.ReplyCrc >> 8U) &&
         state.ReplyBytes[length - 2] == (state.ReplyCrc & 0xFFU);
}

// One received byte. Returns false when the error step ran and the rest of the chunk
// goes with the flushed port input.
bool receiveByte(TransactionState& state, std::uint8_t byte, ReceiveReport& report) {
  state.ReplyText.push_back(byte);
  state.ReplyFunction = state.ReplyText.size() >= 2 ? state.ReplyText[1] : 0;

  if (state.ReplyText.size() == 1 && state.StationQueryPending) {
    state.StationQueryPending = false;
    state.StationAddress = byte;
    state.ReplyText.clear();
    report.outcome = ReplyOutcome::StationByteTaken;
    report.signalCompletion = true;
    return true;
  }

  const auto expected = expectedLength(state.ReplyText, state.ReplyFunction);
  if (!expected) {
    if (state.ReplyText.size() > 2) {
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
  if (*expected == 0 || state.ReplyText.size() < *expected) {
    return true;
  }

  if (!takeCompleteReply(state)) {
    report.signalCompletion = true;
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
  state.ErrorCount = 0;
  applyReplyAction(state);
  report.outcome = ReplyOutcome::Handled;
  return true;
}

}  // namespace

ReceiveReport receiveBytes(TransactionState& state, std::span<const std::uint8_t> bytes) {
  ReceiveReport report;
  for (const std::uint8_t byte : bytes) {
    if (!receiveByte(state, byte, report)) {
      break;
    }
  }
  return report;
}

void noteResponseArrived(TransactionState& state) {
  state.TimeoutCount = 0;
  state.LinkLost = false;
}

bool noteResponseTimeout(TransactionState& state) {
  if (++state.TimeoutCount >= kTimeoutsForLinkLost) {
    state.LinkLost = true;
    return true;
  }
  return false;
}

}  // namespace tarvo::link
