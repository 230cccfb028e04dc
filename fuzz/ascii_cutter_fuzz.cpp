// Feeds arbitrary bytes to the character-link frame cutter under an arbitrary
// outstanding request and checks that frames stay within their buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "asciilink/frame_cutter.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvo::asciilink;
  if (size < 5) {
    return 0;
  }
  const AsciiAddress outstanding{static_cast<char>(data[0]), static_cast<char>(data[1]),
                                 static_cast<char>(data[2]), static_cast<char>(data[3]),
                                 static_cast<char>(data[4])};
  FrameCutter cutter;
  for (std::size_t i = 5; i < size; ++i) {
    const CutFrame frame = cutter.feed(data[i], outstanding);
    require(cutter.frameLength() <= FrameCutter::kMaxFrameLength);
    require(frame.replyText.size() <= 21);
    require(frame.kind == FrameKind::DataReply || frame.replyText.empty());
  }
  return 0;
}
