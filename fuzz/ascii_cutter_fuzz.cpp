// Feeds arbitrary bytes, in arbitrary chunks, to the character link's receive step
// (frame cutter, counters, events) while requests of every kind are awaited and waits
// run out, and checks what the step promises: an event ends only the wait it answers,
// reply texts stay within their buffers, counters and flags stay consistent. (The
// too-many messages are not checked against the counters after a chunk: a good reply
// later in the same chunk starts the count again.)
//
// Input: five bytes of the outstanding address, then operations. An operation byte's
// top two bits choose: 0 feed the next (low six bits) bytes as one chunk, 1 a new request
// awaiting (low two bits) Nothing/Acknowledge/Read/Write, 2 a read wait runs out, 3 a
// write wait runs out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "asciilink/frame_cutter.h"
#include "asciilink/link_events.h"
#include "fuzz/fuzz_require.h"

using tarvo::fuzz::require;

namespace {

using namespace tarvo::asciilink;

bool answers(Awaited awaited, LinkEvent event) {
  switch (event) {
    case LinkEvent::None:
      return true;
    case LinkEvent::Acknowledged:
      return awaited == Awaited::Acknowledge;
    case LinkEvent::ReadAnswered:
      return awaited == Awaited::Read;
    case LinkEvent::WriteAccepted:
    case LinkEvent::WriteRefused:
      return awaited == Awaited::Write;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) {
    return 0;
  }
  CharacterLinkState state;
  state.outstanding = AsciiAddress{static_cast<char>(data[0]), static_cast<char>(data[1]),
                                   static_cast<char>(data[2]), static_cast<char>(data[3]),
                                   static_cast<char>(data[4])};
  std::size_t at = 5;
  while (at < size) {
    const std::uint8_t operation = data[at++];
    switch (operation >> 6U) {
      case 0: {
        const std::size_t length = std::min<std::size_t>(operation & 0x3FU, size - at);
        const Awaited before = state.awaited;
        const CharacterReceiveReport report =
            receiveCharacters(state, std::span(data + at, length));
        at += length;
        require(answers(before, report.event));
        require(report.event == LinkEvent::None || state.awaited == Awaited::Nothing);
        require(report.event != LinkEvent::ReadAnswered || state.replyText.size() <= 21);
        // One acknowledge per frame at most, and a frame takes at least three bytes.
        require(report.acknowledgesToSend >= 0 &&
                static_cast<std::size_t>(report.acknowledgesToSend) <= length / 3 + 1);
        break;
      }
      case 1:
        state.awaited = static_cast<Awaited>(operation & 0x03U);
        break;
      case 2: {
        const bool lost = noteReadTimeout(state);
        require(lost == (state.readMisses > kReadMissLimit));
        require(!lost || state.linkLost);
        require(state.awaited == Awaited::Nothing);
        break;
      }
      default:
        noteWriteTimeout(state);
        require(state.writeFailFlag && state.awaited == Awaited::Nothing);
        break;
    }
    require(state.refusals >= 0 && state.writeFails >= 0 && state.readMisses >= 0);
    require(state.cutter.frameLength() <= FrameCutter::kMaxFrameLength);
  }
  return 0;
}
