#pragma once

// A loader window test that watches what the status cycles put on screen, to check it
// against what an idle simulated drive holds: the line tests and the fault matrix.
#include <string>
#include <vector>

#include "loader_fixture.h"
#include "sim/fault_plan.h"
#include "status/status_reader.h"

namespace tarvo::loader::test {

// What one status cycle put on screen, in a form that compares: the texts of the status
// block and the lamps, each empty when its read got no valid reply.
struct ShownCycle {
  std::vector<std::string> texts;
  std::vector<std::size_t> items;  // the status item each text is of
  std::string inputLamps;
  std::string outputLamps;

  friend bool operator==(const ShownCycle&, const ShownCycle&) = default;
};

std::string lampPattern(const std::vector<status::LampState>& lamps);
ShownCycle shownCycle(const status::StatusCycle& cycle);
std::string describe(const ShownCycle& shown);

// What an idle drive shows: the lamps, and the status items that are no measurement
// (speeds, positions and load vary a little from cycle to cycle on an idle drive too).
struct IdleReference {
  ShownCycle cycle;
  std::vector<bool> steady;  // per text of the cycle: compared
};

// Where `shown` differs from the idle drive, part by part where its read succeeded; one
// line per difference.
std::vector<std::string> differencesFromIdle(const std::vector<ShownCycle>& shown,
                                             const IdleReference& reference);

// A fault rule from its text; a malformed one fails the test.
sim::FaultRule fault(const std::string& text);

class WatchedLoaderTest : public LoaderWindowTest {
 protected:
  // The window outlives `shown` (it goes in the base's destructor) and may still report
  // a cycle while it closes: the recording ends first.
  ~WatchedLoaderTest() override { QObject::disconnect(m_recording); }

  // Connects; the single-drive models pick station 1 in the ID dialog when `query` is
  // false (the one-byte station query carries no check a fault could spoil).
  void connect(bool query = true);
  // Keeps what every status cycle from now on shows, in `shown`.
  void recordCycles();
  // Waits for a cycle whose every read succeeded and returns what it showed.
  ShownCycle fullCycle();
  // A full cycle of the idle drive; the next ones must show the same lamps.
  IdleReference idleReference();
  // Every cycle recorded so far shows the idle drive.
  void expectEveryCycleShowsTheDrive(const IdleReference& reference) const;
  [[nodiscard]] bool onLine() const { return enabled("BtnOFF_LINE"); }

  std::vector<ShownCycle> shown;

 private:
  QMetaObject::Connection m_recording;
};

}  // namespace tarvo::loader::test
