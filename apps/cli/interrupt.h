#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "apps/cli/exit_codes.h"

// Ctrl-C (SIGINT) and SIGTERM ask the running command to stop. The handler only notes
// which signal came; the command looks at the note between two transactions (never
// while a request waits for its reply), so the drive and the port are left in a clean
// state, and then says what it had done and ends with the signal's exit code.
namespace tarvo::cli {

// Installs the handlers. Called once, first thing in main, so that no signal can end the
// program the default way while a command runs.
void watchForInterrupt();

// The signal that asked to stop (SIGINT or SIGTERM); 0 while none came. The first one
// counts: a second signal changes nothing.
[[nodiscard]] int interruptSignal();
[[nodiscard]] inline bool interruptRequested() {
  return interruptSignal() != 0;
}

// "SIGINT" or "SIGTERM" for the signal that came.
[[nodiscard]] std::string_view interruptName();
// The exit code for the signal that came: 130 for SIGINT, 143 for SIGTERM.
[[nodiscard]] ExitCode interruptExitCode();

// One line typed on standard input (without its end), read so that SIGINT or SIGTERM
// ends the wait at once: none when a signal came (before or while waiting) or the input
// ended.
[[nodiscard]] std::optional<std::string> readLineUnlessInterrupted();

// The same note for an event loop that waits without a transaction to end it (the
// monitor's sampling): `requested` is emitted from the loop, never from the handler, as
// soon as a signal has come (at once when one came before it was made).
class InterruptNotifier : public QObject {
  Q_OBJECT

 public:
  explicit InterruptNotifier(QObject* parent = nullptr);
  ~InterruptNotifier() override;
  InterruptNotifier(const InterruptNotifier&) = delete;
  InterruptNotifier& operator=(const InterruptNotifier&) = delete;

 Q_SIGNALS:
  void requested();

 private:
  std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace tarvo::cli
