/*
 * Spawns a program with posix_spawn, its standard input from /dev/null and its standard output and
 * error on two pipes, then gathers what it writes with poll and read under a steady-clock
 * deadline. readSome is the single reader: it appends to the kept output and error texts and marks
 * a pipe closed at end of file, and readLine, restOfOutput, restOfErrors and waitForStatus all
 * drive it. waitForStatus drains both pipes before it reaps the child, so everything written up to
 * the exit is kept, and the destructor terminates and reaps a child whose status was never taken.
 */
#include "program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

extern char** environ;

namespace tarvo::test {
namespace {

// Rounded up, so a poll never ends before the deadline, and held at 0 once the deadline has passed
// so poll returns at once: 2.3 ms left gives 3.
int millisecondsUntil(ProgramClock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - ProgramClock::now()).count();
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left, 0));
}

}  // namespace

ProgramProcess::ProgramProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment) {
  int out[2];
  int err[2];
  // Close-on-exec on all four ends: the child keeps only the copies dup2 puts on descriptors 1 and
  // 2.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

  // argv[0] is the program path; the pointers point into argumentTexts, which stays alive until
  // the spawn is done.
  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : argumentTexts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts;
  // A name is the text before the first '=', so an overridden entry such as PATH is dropped here
  // and its new value appended below.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    if (environment.count(text.substr(0, text.find('='))) == 0) {
      environmentTexts.push_back(text);
    }
  }
  for (const auto& [name, value] : environment) {
    environmentTexts.push_back(name + "=" + value);
  }
  std::vector<char*> envp;
  for (std::string& text : environmentTexts) {
    envp.push_back(text.data());
  }
  envp.push_back(nullptr);

  // posix_spawn returns its error number instead of setting errno, which is why `spawned` goes
  // into the exception.
  const int spawned =
      posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write ends, so the read ends report end of file once the child's copies
  // close.
  close(out[1]);
  close(err[1]);
  m_out = out[0];
  m_err = err[0];
  // The destructor does not run when the constructor throws, so the read ends are closed here.
  if (spawned != 0) {
    m_pid = -1;
    close(m_out);
    close(m_err);
    throw std::system_error(spawned, std::generic_category(), "posix_spawn " + program);
  }
}

ProgramProcess::~ProgramProcess() {
  // Only an unreaped child is signalled: once m_status is set, its pid may already belong to
  // another process.
  if (m_pid > 0 && !m_status) {
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  close(m_out);
  close(m_err);
}

bool ProgramProcess::readSome(ProgramClock::time_point deadline) {
  if (!m_outOpen && !m_errOpen) {
    return false;
  }
  // A closed pipe gets descriptor -1, which poll skips; false when both are closed, nothing came
  // before the deadline, or poll failed.
  pollfd watched[2] = {{m_outOpen ? m_out : -1, POLLIN, 0}, {m_errOpen ? m_err : -1, POLLIN, 0}};
  if (poll(watched, 2, millisecondsUntil(deadline)) <= 0) {
    return false;
  }
  char buffer[4096];
  for (int i = 0; i < 2; ++i) {
    // Any event counts, a hang-up included; read then returns 0 and that pipe is marked closed.
    if (watched[i].revents == 0) {
      continue;
    }
    const ssize_t count = read(watched[i].fd, buffer, sizeof buffer);
    std::string& text = i == 0 ? m_outText : m_errText;
    bool& open = i == 0 ? m_outOpen : m_errOpen;
    if (count <= 0) {
      open = false;
    } else {
      text.append(buffer, static_cast<std::size_t>(count));
    }
  }
  return true;
}

std::optional<std::string> ProgramProcess::readLine(ProgramClock::time_point deadline) {
  for (;;) {
    // The line is returned without its '\n'; a last piece with no newline stays in m_outText for
    // output() or restOfOutput.
    const auto newline = m_outText.find('\n');
    if (newline != std::string::npos) {
      std::string line = m_outText.substr(0, newline);
      m_outText.erase(0, newline + 1);
      return line;
    }
    if (!readSome(deadline)) {
      return std::nullopt;
    }
  }
}

bool ProgramProcess::signal(int number) const {
  return m_pid > 0 && kill(m_pid, number) == 0;
}

std::string ProgramProcess::restOfOutput(ProgramClock::time_point deadline) {
  // readSome also reads standard error on the way, keeping it in m_errText; the text returned here
  // is cleared from the process.
  while (m_outOpen && readSome(deadline)) {
  }
  return std::exchange(m_outText, {});
}

std::string ProgramProcess::restOfErrors(ProgramClock::time_point deadline) {
  while (m_errOpen && readSome(deadline)) {
  }
  return std::exchange(m_errText, {});
}

std::optional<int> ProgramProcess::waitForStatus(ProgramClock::time_point deadline) {
  // Drained first, so a child blocked on a full pipe can go on and exit; then polled with WNOHANG
  // every 5 ms until reaped or the deadline.
  while ((m_outOpen || m_errOpen) && readSome(deadline)) {
  }
  while (!m_status) {
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_status = status;
    } else if (ProgramClock::now() >= deadline) {
      return std::nullopt;
    } else {
      poll(nullptr, 0, 5);  // output closed, exit not yet reaped: a moment more
    }
  }
  return m_status;
}

std::optional<int> ProgramProcess::waitForExit(ProgramClock::time_point deadline) {
  const std::optional<int> status = waitForStatus(deadline);
  // A child ended by a signal has no exit code and gives none, as a timeout does.
  if (!status || !WIFEXITED(*status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(*status);
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment,
                      std::chrono::milliseconds limit) {
  ProgramProcess process(program, arguments, environment);
  ProgramRun run;
  // Output is taken after the wait; on a timeout the process is still running and the destructor
  // terminates it.
  run.exitCode = process.waitForExit(ProgramClock::now() + limit);
  run.output = process.output();
  run.errors = process.errors();
  return run;
}

}  // namespace tarvo::test
