#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "asciilink/frame_cutter.h"
#include "link/reply_step.h"
#include "link/transaction_state.h"

// The loader's end of a serial line, reduced to what the integration tests need: a
// device opened raw, bytes sent in one block, and replies collected with a deadline by
// the same receive steps the loaders use (link::receiveBytes, asciilink::FrameCutter).
namespace tarvo::test {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

// How long a test waits for a reply that must come. Generous, so a loaded machine or a
// sanitizer build never turns a slow answer into a failure; a passing test never waits
// this long.
inline constexpr std::chrono::milliseconds kReplyWait{3000};
// How long a test listens to show that no reply comes. A timeout, not synchronisation:
// the simulator answers within milliseconds when it answers at all.
inline constexpr std::chrono::milliseconds kSilenceWait{300};

inline Deadline deadlineIn(std::chrono::milliseconds wait) {
  return Clock::now() + wait;
}

struct RtuExchange {
  // The receive step's verdict; nullopt when the deadline passed while the reply was
  // still incomplete (or nothing came).
  std::optional<link::ReplyOutcome> outcome;
  std::vector<std::uint8_t> received;  // every byte that arrived, in order

  [[nodiscard]] bool handled() const { return outcome == link::ReplyOutcome::Handled; }
};

struct AsciiExchange {
  asciilink::CutFrame frame;           // kind None: no complete frame before the deadline
  std::vector<std::uint8_t> received;  // every byte that arrived, in order
};

class PtyClient {
 public:
  // Opens `devicePath` (a pty slave or a link to one) raw, without making it the
  // controlling terminal. Throws std::system_error when it cannot.
  explicit PtyClient(const std::string& devicePath);
  ~PtyClient();
  PtyClient(const PtyClient&) = delete;
  PtyClient& operator=(const PtyClient&) = delete;

  void send(std::span<const std::uint8_t> bytes);

  // Collects bytes until `count` have arrived or the deadline passes.
  std::vector<std::uint8_t> receive(std::size_t count, Deadline deadline);
  // Everything that arrives within `window`: empty when the line stays silent.
  std::vector<std::uint8_t> listen(std::chrono::milliseconds window);

  // Makes `frame` the request in flight (`state.request`, as the bus does), sends it
  // and feeds what arrives to link::receiveBytes until it reports anything other than
  // Incomplete. A handled reply is then in `state.reply`.
  RtuExchange exchangeRtu(link::TransactionState& state, std::span<const std::uint8_t> frame,
                          Deadline deadline);

  // Sends a character-link request and cuts what arrives with a fresh FrameCutter until
  // it completes a frame (good or bad). `outstanding` is the address the loader would
  // hold for this request; it chooses the length of a data reply's text.
  AsciiExchange exchangeAscii(std::span<const std::uint8_t> request,
                              const asciilink::AsciiAddress& outstanding, Deadline deadline);

 private:
  // Waits for input until the deadline and appends what one read returns. False when
  // nothing arrived in time.
  bool readSome(std::vector<std::uint8_t>& out, Deadline deadline);

  int m_fd = -1;
};

}  // namespace tarvo::test
