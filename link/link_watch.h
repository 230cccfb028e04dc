#pragma once

// The link watch of a loader whose station the user picks: soon after connecting, a
// timer samples whether the drive is answering at all. A wrong station or a dead cable
// shows up as ticks in which nothing arrived.
namespace tarvo::link {

enum class LinkWatchVerdict {
  KeepWatching,  // not decided yet: the timer keeps sampling
  LinkAlive,     // enough ticks saw replies: the timer stops
  LinkLost,      // nearly every tick was silent: the link is reported lost
};

class LinkWatchCounter {
 public:
  // After more than `decisionTicks` ticks: more than `emptyTicksForLoss` silent ticks
  // mean the link is lost, fewer mean it is alive, exactly that many keep sampling.
  LinkWatchCounter(int decisionTicks, int emptyTicksForLoss)
      : m_decisionTicks(decisionTicks), m_emptyTicksForLoss(emptyTicksForLoss) {}

  // Zeroes both counters (each connection starts a new watch).
  void restart() {
    m_ticks = 0;
    m_emptyTicks = 0;
  }

  // One tick. `silent`: no reply byte arrived since the previous tick.
  LinkWatchVerdict tick(bool silent) {
    ++m_ticks;
    if (silent) {
      ++m_emptyTicks;
    }
    if (m_ticks <= m_decisionTicks) {
      return LinkWatchVerdict::KeepWatching;
    }
    if (m_emptyTicks > m_emptyTicksForLoss) {
      return LinkWatchVerdict::LinkLost;
    }
    if (m_emptyTicks < m_emptyTicksForLoss) {
      return LinkWatchVerdict::LinkAlive;
    }
    return LinkWatchVerdict::KeepWatching;
  }

  [[nodiscard]] int ticks() const { return m_ticks; }
  [[nodiscard]] int emptyTicks() const { return m_emptyTicks; }

 private:
  int m_decisionTicks;
  int m_emptyTicksForLoss;
  int m_ticks = 0;
  int m_emptyTicks = 0;
};

}  // namespace tarvo::link
