// Feeds arbitrary bytes, cut into arbitrary chunks, to the register-protocol receive
// step and checks the invariants the rest of the loader relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "link/reply_step.h"
#include "link/reply_values.h"
#include "link/request_frames.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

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

  // Then repeatedly: one byte giving the chunk length, then that many bytes.
  std::size_t position = 1;
  while (position < size) {
    const std::size_t chunk = std::min<std::size_t>(data[position] % 64 + 1, size - position - 1);
    ++position;
    const ReceiveReport report = receiveBytes(state, std::span(data + position, chunk));
    position += chunk;

    require(state.collected.size() <= kFrameBufferSize);
    require(state.replyLength <= kFrameBufferSize);
    require(state.badReplies >= 0 && state.badReplies <= kMaxConsecutiveErrors);
    const bool answered = report.outcome == ReplyOutcome::Handled;
    if (!state.requestOutstanding) {
      // The transaction ended (reply, bad check): the bus sends the same request again.
      require(report.signalCompletion);
      state.requestOutstanding = true;
      state.collected.clear();
    }
    if (!answered) {
      continue;
    }
    // A handled reply is decoded the way the bus steps decode it.
    const std::span<const std::uint8_t> reply(state.reply.data(), state.replyLength);
    require(reply.size() >= 5);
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
  }
  return 0;
}
