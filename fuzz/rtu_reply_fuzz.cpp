// Feeds arbitrary bytes, cut into arbitrary chunks, to the register-protocol receive
// step and checks the invariants the rest of the loader relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "link/reply_step.h"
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
  TransactionState state(RtuModelRegisters{26, 2000});
  // First byte: which request is outstanding and whether a station query is pending.
  state.StationQueryPending = (data[0] & 0x01U) != 0;
  state.Register = (data[0] & 0x02U) != 0 ? 26 : 10;
  state.ReadCount = static_cast<std::uint16_t>(data[0] >> 4U);
  MAKE_REQUEST_ARRAY(state, kReadRegisters);

  // Then repeatedly: one byte giving the chunk length, then that many bytes.
  std::size_t position = 1;
  while (position < size) {
    const std::size_t chunk = std::min<std::size_t>(data[position] % 64 + 1, size - position - 1);
    ++position;
    receiveBytes(state, std::span(data + position, chunk));
    position += chunk;

    require(state.ReplyText.size() <= kFrameBufferSize);
    require(state.ReplyLength >= 0 && state.ReplyLength <= static_cast<int>(kFrameBufferSize));
    require(state.ErrorCount >= 0 && state.ErrorCount <= kMaxConsecutiveErrors);
    for (const std::uint8_t bit : state.InputBits) {
      require(bit <= 1);
    }
    require(state.OutputBits[10] == 0);
  }
  return 0;
}
