#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The bookkeeping of the one register-protocol transaction in flight, private to the
// bus: the request frame on the line, the reply being collected, the last complete
// reply and the link's own counters. Only one transaction is ever in flight, so it
// needs no lock. Results never live here: a bus step decodes the reply it got and
// returns the values.
namespace tarvo::link {

// Size of the request and reply buffers. A request of function 16 therefore carries at
// most 47 values, and one read asks for at most 48 registers.
inline constexpr std::size_t kFrameBufferSize = 200;
inline constexpr std::size_t kMaxWriteValues = 47;
inline constexpr std::size_t kMaxReadRegisters = 48;

// A 32-bit register value as the request frames carry it: high word first.
struct ValueWord {
  std::uint16_t high = 0;
  std::uint16_t low = 0;

  friend bool operator==(const ValueWord&, const ValueWord&) = default;
};

struct TransactionState {
  // The request on the line: a reply must answer it.
  std::array<std::uint8_t, kFrameBufferSize> request{};
  std::size_t requestLength = 0;
  // A request waits for its answer. Cleared by its reply (good or with a bad check) and
  // by its timeout; until the next request, whatever arrives is dropped.
  bool requestOutstanding = true;
  // After an error step, or bytes that answered nothing: what arrives is dropped until the
  // line has been quiet for the silent interval, so the rest of a broken frame never
  // passes for the start of a new one.
  bool discardingUntilQuiet = false;
  // A request timed out: a late reply may still come, followed by the replies to the
  // requests sent since (a drive answers in order). A reply then counts only when the
  // line goes quiet after it, and the last matching frame of the burst is the answer.
  bool outOfStep = false;
  // Out of step: a frame that matches the request is kept in `reply` until the line
  // goes quiet.
  bool holdingReply = false;
  // The one-byte station query is outstanding: the next byte is the drive's address.
  bool stationQueryPending = false;
  std::uint8_t stationAnswer = 0;

  // Bytes of the reply being collected, and the last complete reply.
  std::vector<std::uint8_t> collected;
  std::array<std::uint8_t, kFrameBufferSize> reply{};
  std::size_t replyLength = 0;

  // The link's counters.
  std::int32_t badReplies = 0;  // consecutive bad replies
  std::int32_t timeouts = 0;    // consecutive response timeouts
  bool linkLost = false;
};

}  // namespace tarvo::link
