#include "apps/cli/interrupt.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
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

std::optional<std::string> readLineUnlessInterrupted() {
  std::string line;
  while (g_signal == 0) {
    std::array<pollfd, 2> watched{{{STDIN_FILENO, POLLIN, 0}, {g_pipe[0], POLLIN, 0}}};
    if (poll(watched.data(), g_pipe[0] < 0 ? 1 : 2, -1) < 0) {
      if (errno == EINTR) {
        continue;  // the signal's note is looked at above
      }
      return std::nullopt;
    }
    if (g_signal != 0) {
      break;
    }
    if ((watched[0].revents & (POLLERR | POLLNVAL)) != 0) {
      return std::nullopt;  // no input to read from
    }
    if ((watched[0].revents & (POLLIN | POLLHUP)) == 0) {
      continue;
    }
    char c = 0;
    const ssize_t got = read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return std::nullopt;  // the input ended
    }
    if (c == '\n') {
      return line;
    }
    line += c;
  }
  return std::nullopt;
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
