#pragma once

#include <cstddef>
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
  DiscardedUntilQuiet,       // bytes after an error step, before the line went quiet
  ReplyHeld,                 // out of step: a matching frame kept until the line goes quiet
};

struct ReceiveReport {
  ReplyOutcome outcome = ReplyOutcome::Incomplete;  // the last event of this chunk
  bool signalCompletion = false;                    // wake the bus step waiting for this reply
  bool flushPort = false;          // the error step ran: flush port input and output
  bool errorLimitReached = false;  // more than kMaxConsecutiveErrors bad replies in a row
  // Call lineWentQuiet() once nothing more has arrived for the silent interval.
  bool waitForQuiet = false;
};

// A reply belongs to the outstanding request (the frame in `state.request`) only when
// its station byte and its function (or that function with bit 7 set: an exception)
// are the request's and what it echoes is what was asked (the byte count of a read, the
// register of a write). Any other complete frame counts as a bad reply and does not wake
// the waiter; it is a whole frame, so the bytes after it are kept.
//
// Feeds the bytes of one bytes-available event. Bytes are taken one at a time and a
// reply is complete exactly when the length its function code implies is reached, so a
// reply delivered in one chunk or byte by byte gives the same result. Once the request
// has its answer nothing is outstanding: the rest of the chunk and anything arriving
// until the next request are dropped without counting. When the error step runs (bad
// check, unknown function, overflow) the port's input is flushed and whatever arrives
// is dropped until the line has been quiet for the silent interval, so the tail of a
// broken frame is never read as the start of another.
//
// A read reply echoes no register, so a late reply to an earlier read of the same count
// cannot be told from the answer by its shape. After a timeout the line is therefore out
// of step until a reply is taken: a matching frame is held, a later matching frame of the
// same burst replaces it (a drive answers queued requests in order, the newest last), and
// only when the line goes quiet does the held frame become the answer.
ReceiveReport receiveBytes(TransactionState& state, std::span<const std::uint8_t> bytes);

// The line has been quiet for the silent interval: ends discarding, and a held reply
// becomes the answer (the report then wakes the waiting bus step).
ReceiveReport lineWentQuiet(TransactionState& state);

// How many more bytes the step needs before it can act on them, so that a port may hold
// its bytes back until then: the rest of the reply being collected once its length is
// known (a read's byte count, a write's echo), and while it is not, the first three bytes
// that tell it. 1 whenever a byte matters on its own or the silence after
// it does: nothing asked, the station query, bytes dropped until the line is quiet, or a
// line out of step, whose frames count only once the line goes quiet behind them.
std::size_t bytesAwaited(const TransactionState& state);

// How long the reply to `request` is when the drive answers it as asked: a read's values
// (function 3: 4 bytes a register), a write's or a command's echo. 0 when only the reply
// itself can tell (the alarm reads, anything else). A refusal is shorter (5 bytes).
std::size_t answerLength(std::span<const std::uint8_t> request);

// The response wait ended with the reply handled: the link is alive.
void noteResponseArrived(TransactionState& state);

// A gateway answered that the drive behind it did not: the line is in step, but for the
// link the drive was silent, counted like a timeout toward a lost link. Returns true when
// the link has now been declared lost.
bool noteNoAnswerBehindGateway(TransactionState& state);

// The response wait timed out; the line is out of step. Returns true when the link has now been
// declared lost (third timeout in a row), in which case the caller flushes the port.
bool noteResponseTimeout(TransactionState& state);

}  // namespace tarvo::link
