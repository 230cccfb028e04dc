/*
 * Turns the status cycles reported by the loader session into comparable ShownCycle values,
 * records them as they arrive, and checks them against a reference taken from an idle drive.
 * recordCycles must be called first: fullCycle and idleReference only read `shown`. idleReference
 * takes one full cycle and marks which of its items are constant, then requires the next two
 * cycles to show the same lamps. differencesFromIdle turns each mismatch into a line, and
 * expectEveryCycleShowsTheDrive reports each line as a test failure.
 */
#include "watched_loader.h"

namespace tarvo::loader::test {

// Lamps on, off, on give "101". No lamps give "", which the comparisons treat as a failed read.
std::string lampPattern(const std::vector<status::LampState>& lamps) {
  std::string pattern;
  for (const status::LampState& lamp : lamps) {
    pattern += lamp.on ? '1' : '0';
  }
  return pattern;
}

ShownCycle shownCycle(const status::StatusCycle& cycle) {
  ShownCycle shown;
  for (const status::StatusText& text : cycle.texts) {
    shown.texts.push_back(text.text);
    shown.items.push_back(text.item);
  }
  shown.inputLamps = lampPattern(cycle.inputLamps);
  shown.outputLamps = lampPattern(cycle.outputLamps);
  return shown;
}

std::string describe(const ShownCycle& shown) {
  // Example: "in 101 out 01 st 12 3.5". The lamps come first, then each status text separated by a
  // space.
  std::string text = "in " + shown.inputLamps + " out " + shown.outputLamps + " st";
  for (const std::string& value : shown.texts) {
    text += " " + value;
  }
  return text;
}

std::vector<std::string> differencesFromIdle(const std::vector<ShownCycle>& shown,
                                             const IdleReference& reference) {
  std::vector<std::string> differences;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ShownCycle& cycle = shown[i];
    const std::string where = "cycle " + std::to_string(i) + ": ";
    // An empty text list marks a failed status read. Its texts are skipped, and only its lamps can
    // still be compared.
    if (!cycle.texts.empty()) {
      if (cycle.texts.size() != reference.cycle.texts.size()) {
        differences.push_back(where + "status item count " + describe(cycle));
        // A count that differs from the reference's gives one line. The continue also skips the
        // lamp check for this cycle.
        continue;
      }
      for (std::size_t item = 0; item < cycle.texts.size(); ++item) {
        // Only items marked steady are compared. Measured items are expected to vary even when the
        // drive is idle.
        if (reference.steady[item] && cycle.texts[item] != reference.cycle.texts[item]) {
          differences.push_back(where + "item " + std::to_string(item) + " shows " +
                                cycle.texts[item] + " for " + reference.cycle.texts[item]);
        }
      }
    }
    // The output lamps are checked only when the input lamps were read, and a mismatch in either
    // is reported as a single line.
    if (!cycle.inputLamps.empty() && (cycle.inputLamps != reference.cycle.inputLamps ||
                                      cycle.outputLamps != reference.cycle.outputLamps)) {
      differences.push_back(where + "lamps " + describe(cycle) + " for " +
                            describe(reference.cycle));
    }
  }
  return differences;
}

sim::FaultRule fault(const std::string& text) {
  const auto parsed = sim::parseFaultRule(text);
  // A rule that fails to parse records a non-fatal failure and yields a default-constructed rule,
  // so the test keeps running.
  EXPECT_TRUE(parsed.rule.has_value()) << text << ": " << parsed.error;
  return parsed.rule.value_or(sim::FaultRule{});
}

void WatchedLoaderTest::connect(bool query) {
  if (profile.link.station.selection == models::StationSelection::AskSingleDrive && !query) {
    dialogs.queueConfirm(false);
    connectWithStationDialog("1");
  } else {
    connectAsUser();
  }
}

void WatchedLoaderTest::recordCycles() {
  // Drops any earlier recording first, so calling this twice does not store each cycle twice.
  QObject::disconnect(m_recording);
  // The window is the context object, so the connection also ends when the window is destroyed.
  m_recording = QObject::connect(
      &window->session(), &LoaderSession::cycleCompleted, window.get(),
      [this](const status::StatusCycle& cycle) { shown.push_back(shownCycle(cycle)); });
}

ShownCycle WatchedLoaderTest::fullCycle() {
  // Starts at the current size, so only cycles recorded after this call count. The lambda advances
  // `found` so that cycles already checked are not scanned again.
  std::size_t found = shown.size();
  EXPECT_TRUE(waitUntil(
      [this, &found] {
        for (; found < shown.size(); ++found) {
          if (!shown[found].texts.empty() && !shown[found].inputLamps.empty()) {
            return true;
          }
        }
        return false;
      },
      8000));
  // If the wait fails, an empty ShownCycle is returned along with the failure.
  return found < shown.size() ? shown[found] : ShownCycle{};
}

IdleReference WatchedLoaderTest::idleReference() {
  IdleReference reference{fullCycle(), {}};
  for (const std::size_t item : reference.cycle.items) {
    // An item index beyond the profile's status items counts as not steady.
    reference.steady.push_back(item < profile.status.items.size() &&
                               profile.status.items[item].measure ==
                                   models::StatusMeasure::Constant);
  }
  for (int i = 0; i < 2; ++i) {
    const ShownCycle next = fullCycle();
    // The input and output strings are compared as one concatenation for each of the two following
    // full cycles.
    EXPECT_EQ(next.inputLamps + next.outputLamps,
              reference.cycle.inputLamps + reference.cycle.outputLamps);
  }
  return reference;
}

void WatchedLoaderTest::expectEveryCycleShowsTheDrive(const IdleReference& reference) const {
  for (const std::string& difference : differencesFromIdle(shown, reference)) {
    ADD_FAILURE() << difference;
  }
}

}  // namespace tarvo::loader::test
