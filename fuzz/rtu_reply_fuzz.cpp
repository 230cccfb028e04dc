// Feeds arbitrary bytes, cut into arbitrary chunks, to the register-protocol receive
// step and checks the invariants the rest of the loader relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "link/reply_step.h"
#include "link/reply_values.h"
#include "link/request_frames.h"

using tarvo::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo::link;
  if (size < 2) {
    return 0;
  }
  constexpr std::uint16_t kIoStatusRegister = 26;
  TransactionState state;
  // First byte: which request is outstanding and whether a station query is pending.
  state.stationQueryPending = (data[0] & 0x01U) != 0;
  const std::uint16_t first = (data[0] & 0x02U) != 0 ? kIoStatusRegister : 10;
  const auto count = static_cast<std::uint16_t>(data[0] >> 4U);
  std::vector<std::uint8_t> request;
  switch ((data[0] >> 2U) & 0x03U) {
    case 0:
      request = buildReadRequest(1, first, count);
      break;
    case 1: {
      const ValueFrame frame =
          buildValueFrame(1, count % 2 == 0 ? kAlarmRead : kAlarmCommand, first, count);
      request.assign(frame.begin(), frame.end());
      break;
    }
    case 2:
      request = buildWriteRequest(1, first, ValueWord{0, count});
      break;
    default: {
      const std::vector<ValueWord> values(count % 8, ValueWord{0, 1});
      request = buildBlockWriteRequest(1, first, values);
      break;
    }
  }
  std::copy(request.begin(), request.end(), state.request.begin());
  state.requestLength = request.size();

  // Then repeatedly: one control byte, then a chunk of bytes. The control byte gives
  // the chunk's length (low six bits), whether the line then goes quiet (bit 6) and
  // whether the response wait then runs out (bit 7), as the bus's timers would.
  const auto rearm = [&state, &request] {
    // The bus sends the same request again, on a quiet line.
    lineWentQuiet(state);
    std::copy(request.begin(), request.end(), state.request.begin());
    state.requestOutstanding = true;
    state.collected.clear();
  };
  const auto checkHandled = [&](const ReceiveReport& report) {
    if (report.outcome != ReplyOutcome::Handled) {
      return;
    }
    // A handled reply is decoded the way the bus steps decode it.
    require(report.signalCompletion);
    require(!state.holdingReply && !state.outOfStep);
    const std::span<const std::uint8_t> reply(state.reply.data(), state.replyLength);
    require(reply.size() >= 5);
    require(reply[0] == request[0]);
    const std::vector<float> values = decodeRegisterValues(reply);
    require(values.size() * 4 + 5 <= reply.size());
    if (request[1] == kReadRegisters && first == kIoStatusRegister && count == 1) {
      const TerminalBits bits = decodeTerminalBits(reply);
      for (const std::uint8_t bit : bits.inputs) {
        require(bit <= 1);
      }
      for (const std::uint8_t bit : bits.outputs) {
        require(bit <= 1);
      }
      require(bits.outputs[10] == 0);
    }
  };
  const auto checkState = [&state] {
    require(state.collected.size() <= kFrameBufferSize);
    require(state.replyLength <= kFrameBufferSize);
    require(state.badReplies >= 0 && state.badReplies <= kMaxConsecutiveErrors);
    require(!state.holdingReply || state.outOfStep);
  };

  std::size_t position = 1;
  while (position < size) {
    const std::uint8_t control = data[position];
    const std::size_t chunk = std::min<std::size_t>(control % 64 + 1, size - position - 1);
    ++position;
    const bool wasOutstanding = state.requestOutstanding;
    const ReceiveReport report = receiveBytes(state, std::span(data + position, chunk));
    position += chunk;
    checkState();
    checkHandled(report);
    if (!wasOutstanding) {
      // Nothing asked: nothing may be answered or counted.
      require(!report.signalCompletion && !report.errorLimitReached);
    }
    if ((control & 0x40U) != 0) {
      const ReceiveReport quiet = lineWentQuiet(state);
      require(!state.discardingUntilQuiet && !state.holdingReply);
      checkHandled(quiet);
    }
    if ((control & 0x80U) != 0 && state.requestOutstanding) {
      noteResponseTimeout(state);
      require(state.outOfStep && !state.holdingReply);
      rearm();
    } else if (!state.requestOutstanding) {
      // The transaction ended (reply, bad check, station byte).
      rearm();
    }
    checkState();
  }
  return 0;
}
