#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A program of the suite run as a real process, its standard output and error on pipes
// and its input from /dev/null: run to its end (a command), or kept running (a
// simulated drive) and read line by line.
namespace tarvo::test {

using ProgramClock = std::chrono::steady_clock;

class ProgramProcess {
 public:
  // `environment` entries replace those of the test's own environment.
  ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {});
  ~ProgramProcess();  // a process still running is killed
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return m_pid; }
  // Sends signal `number` to the process; false when it cannot be sent.
  bool signal(int number) const;

  // The next line of standard output; none at the deadline or the end of the output.
  std::optional<std::string> readLine(ProgramClock::time_point deadline);
  // Everything not yet taken of standard output (or error), read up to its end or the
  // deadline, and taken.
  std::string restOfOutput(ProgramClock::time_point deadline);
  std::string restOfErrors(ProgramClock::time_point deadline);
  // Waits for the end: the exit code, or none when it is still running at the deadline
  // (or ended by a signal). Everything written until then is kept for output()/errors().
  std::optional<int> waitForExit(ProgramClock::time_point deadline);
  // The same with the wait status as waitpid() gives it, a signal's end included.
  std::optional<int> waitForStatus(ProgramClock::time_point deadline);

  [[nodiscard]] const std::string& output() const { return m_outText; }
  [[nodiscard]] const std::string& errors() const { return m_errText; }

 private:
  bool readSome(ProgramClock::time_point deadline);

  pid_t m_pid = -1;
  int m_out = -1;
  int m_err = -1;
  std::string m_outText;
  std::string m_errText;
  bool m_outOpen = true;
  bool m_errOpen = true;
  std::optional<int> m_status;
};

struct ProgramRun {
  std::optional<int> exitCode;  // none: did not end in time
  std::string output;
  std::string errors;
};

// Runs a program to its end.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment,
                      std::chrono::milliseconds limit);

}  // namespace tarvo::test
