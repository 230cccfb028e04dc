#pragma once

#include <string>
#include <string_view>

#include "apps/cli/exit_codes.h"
#include "apps/cli/json_text.h"

// Where `tarvo` writes: results on standard output (for people, or one JSON object per
// result with --json), messages and progress on standard error.
namespace tarvo::cli {

class Console {
 public:
  explicit Console(bool json);

  [[nodiscard]] bool json() const { return m_json; }
  // A result line (or JSON text) on standard output, newline added.
  void result(std::string_view text) const;
  // A message for the user on standard error, "tarvo: " before it.
  void message(std::string_view text) const;
  // A failure: its message on standard error and, with --json, {"error", "exitCode"} on
  // standard output, so a script that reads only the output still learns what failed.
  // Returns the exit status to end with.
  int fail(ExitCode code, std::string_view text) const;
  // The same with more members in the JSON object (what was done before the failure).
  int fail(ExitCode code, std::string_view text, JsonObject details) const;
  // A command stopped by SIGINT or SIGTERM: "interrupted by SIGINT: <done>" as a failure
  // (with "signal" in the JSON object) and the signal's exit code (130 or 143).
  int interrupted(std::string_view done, JsonObject details = {}) const;

  // Progress of a long step (`what`: "upload"): a bar redrawn in place on a terminal,
  // one plain line per change of value otherwise. finishProgress ends the bar's line.
  void progress(std::string_view what, int percent);
  void finishProgress();

  // Whether standard input and standard output are terminals.
  [[nodiscard]] static bool inputIsTerminal();
  [[nodiscard]] static bool outputIsTerminal();

 private:
  bool m_json = false;
  bool m_errorIsTerminal = false;
  bool m_barShown = false;
  int m_lastPercent = -1;
};

}  // namespace tarvo::cli
