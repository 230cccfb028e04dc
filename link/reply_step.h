#pragma once

#include <cstdint>
#include <span>

#include "link/transaction_state.h"

// The receive side of the register protocol as a pure step: received bytes go in,
// `TransactionState` is updated and the caller learns what to do with the port and the
// waiting bus step. No I/O happens here, and nothing is decoded: a complete reply is
// left in `TransactionState::reply` for the bus step that asked for it.
namespace tarvo::link {

// Consecutive bad replies tolerated; the next one takes the loader off-line.
inline constexpr std::int32_t kMaxConsecutiveErrors = 6;
// Consecutive response timeouts after which the link counts as lost.
inline constexpr std::int32_t kTimeoutsForLinkLost = 3;

enum class ReplyOutcome : std::uint8_t {
  Incomplete,                // bytes kept in `collected` until more arrive
  Handled,                   // complete reply to the request, good check (may be an exception)
  BadCheck,                  // complete reply with a wrong CRC, discarded
  UnknownFunctionDiscarded,  // more than two bytes with a function no reply has
  Overflow,                  // grew past the reply buffer without forming a reply
  StationByteTaken,          // the one-byte answer to the station query
  NotForThisRequest,         // a good frame whose station or function is not the request's
  Unrequested,               // bytes while no request is outstanding: dropped, not counted
};

struct ReceiveReport {
  ReplyOutcome outcome = ReplyOutcome::Incomplete;  // the last event of this chunk
  bool signalCompletion = false;                    // wake the bus step waiting for this reply
  bool flushPort = false;          // the error step ran: flush port input and output
  bool errorLimitReached = false;  // more than kMaxConsecutiveErrors bad replies in a row
};

// A reply belongs to the outstanding request (the frame in `state.request`) only when
// its station byte and its function (or that function with bit 7 set: an exception)
// are the request's and what it echoes is what was asked (the byte count of a read, the
// register of a write). Any other complete frame counts as a bad reply and does not wake
// the waiter; it is a whole frame, so the bytes after it are kept. A read reply echoes
// no register, so a late reply to an earlier read of the same count, arriving while the
// next read waits, cannot be told from its answer by its shape.
//
// Feeds the bytes of one bytes-available event. Bytes are taken one at a time and a
// reply is complete exactly when the length its function code implies is reached, so a
// reply delivered in one chunk or byte by byte gives the same result. Once the request
// has its answer (or after its timeout) nothing is outstanding: the rest of the chunk
// and anything arriving until the next request are dropped without counting. When the
// error step runs (bad check, unknown function, overflow) the bytes still left in the
// chunk are dropped with the port's input, which the caller flushes.
ReceiveReport receiveBytes(TransactionState& state, std::span<const std::uint8_t> bytes);

// The response wait ended with the reply handled: the link is alive.
void noteResponseArrived(TransactionState& state);

// The response wait timed out. Returns true when the link has now been declared lost
// (third timeout in a row), in which case the caller flushes the port.
bool noteResponseTimeout(TransactionState& state);

}  // namespace tarvo::link
