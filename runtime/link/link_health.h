#pragma once

#include <chrono>
#include <cstdint>

namespace tarvo::link {

// What has come in on the line so far: a link watch compares two looks to tell a line
// that stays silent from one that is answering.
struct LineActivity {
  std::uint64_t bytesReceived = 0;  // every byte received, whatever became of it
  bool replyInProgress = false;     // a reply is half received
};

// The session's view of the link: whether it can carry requests at all, whether it has
// been found lost, and the waits it gives a reply.
class LinkHealth {
 public:
  // Whether the port is open: with it closed every request fails at once.
  [[nodiscard]] virtual bool portOpen() const = 0;
  // The link counts as lost after three timeouts in a row, or when a link watch says so;
  // a reply clears it.
  [[nodiscard]] virtual bool linkLost() const = 0;
  virtual void markLinkLost() = 0;
  virtual void clearLinkLoss() = 0;
  // Drops a partial reply and whatever the port holds in either direction. A link that
  // proves its line in step (see RtuBus) proves it again before its next request.
  virtual void clearLink() = 0;
  virtual void setResponseWait(std::chrono::milliseconds wait) = 0;
  [[nodiscard]] virtual LineActivity lineActivity() const = 0;

 protected:
  ~LinkHealth() = default;
};

}  // namespace tarvo::link
