/*
 * Carries out the Console's output rules: results go to standard output, messages to standard
 * error behind "tarvo: ", and a failure goes to both, with a JSON error object on standard output
 * in --json mode. Every write is flushed at once. Progress is drawn as a bar redrawn in place when
 * standard error is a terminal, or as plain lines otherwise. m_lastPercent and m_barShown are
 * shared between progress and finishProgress, so finishProgress must follow each run of progress
 * calls before other text goes to standard error.
 */
#include "apps/cli/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "apps/cli/interrupt.h"
#include "apps/cli/json_text.h"
#include "apps/cli/report_texts.h"

namespace tarvo::cli {
namespace {

void write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  // Flushing after every write keeps the result lines and messages in the order they were written,
  // even with both streams sent to one terminal or file.
  std::fflush(stream);
}

}  // namespace

// Whether standard error is a terminal is decided once, here, and chooses the progress style for
// the Console's whole life.
Console::Console(bool json) : m_json(json), m_errorIsTerminal(isatty(STDERR_FILENO) == 1) {}

void Console::result(std::string_view text) const {
  write(stdout, std::string(text) + "\n");
}

void Console::message(std::string_view text) const {
  write(stderr, "tarvo: " + std::string(text) + "\n");
}

int Console::fail(ExitCode code, std::string_view text) const {
  return fail(code, text, JsonObject());
}

int Console::fail(ExitCode code, std::string_view text, JsonObject details) const {
  message(text);
  if (m_json) {
    // Any details the caller passed stay in the object, and "error" and "exitCode" are added after
    // them.
    result(details.add("error", text).add("exitCode", exitStatus(code)).text());
  }
  return exitStatus(code);
}

int Console::interrupted(std::string_view done, JsonObject details) const {
  const std::string_view signal = interruptName();
  // For example, SIGINT with done "the status was not read" gives "interrupted by SIGINT: the
  // status was not read"; an empty done leaves out the ": ".
  return fail(
      interruptExitCode(),
      "interrupted by " + std::string(signal) + (done.empty() ? "" : ": ") + std::string(done),
      std::move(details.add("signal", signal)));
}

void Console::progress(std::string_view what, int percent) {
  // A percentage equal to the last one shown is dropped, so the plain style prints one line per
  // change of value and the bar is not redrawn for nothing.
  if (percent == m_lastPercent) {
    return;
  }
  m_lastPercent = percent;
  if (m_errorIsTerminal) {
    // "\r" returns to the start of the line, so each bar overwrites the one before; no newline is
    // written until finishProgress.
    write(stderr, "\r" + std::string(what) + " " + progressBar(percent));
    m_barShown = true;
  } else {
    write(stderr, std::string(what) + ": " + std::to_string(percent) + "%\n");
  }
}

void Console::finishProgress() {
  if (m_barShown) {
    write(stderr, "\n");
  }
  m_barShown = false;
  // Resetting to -1 lets the next progress run show its first value, even 0 or the value the last
  // run ended on.
  m_lastPercent = -1;
}

bool Console::inputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

bool Console::outputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

}  // namespace tarvo::cli
