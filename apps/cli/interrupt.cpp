#include "apps/cli/interrupt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tarvo::cli {
namespace {

volatile std::sig_atomic_t g_signal = 0;
// The self-pipe: the handler writes one byte, which stays unread, so every notifier
// (made before or after the signal) sees the read end ready.
int g_pipe[2] = {-1, -1};

void onSignal(int number) {
  // Both signals are blocked while the handler runs, so nothing comes between the test
  // and the store.
  if (g_signal == 0) {
    g_signal = number;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
  }
}

}  // namespace

void watchForInterrupt() {
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
  }
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // Interrupted system calls go on: the program looks at the note at its own points.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int interruptSignal() {
  return g_signal;
}

std::string_view interruptName() {
  switch (g_signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "";
  }
}

ExitCode interruptExitCode() {
  return g_signal == SIGTERM ? ExitCode::Terminated : ExitCode::Interrupted;
}

InterruptNotifier::InterruptNotifier(QObject* parent) : QObject(parent) {
  if (g_pipe[0] < 0) {
    return;
  }
  m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
    // The byte is left in the pipe for later notifiers; this one has said it.
    m_notifier->setEnabled(false);
    Q_EMIT requested();
  });
}

InterruptNotifier::~InterruptNotifier() = default;

}  // namespace tarvo::cli
