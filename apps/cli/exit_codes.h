#pragma once

// What `tarvo` tells the script that ran it. Scripts branch on these numbers, so they
// never change meaning.
namespace tarvo::cli {

enum class ExitCode : int {
  Success = 0,
  DriveFailure = 1,  // no reply, refused by the drive, lost link, port not opened
  BadInput = 2,      // bad usage, unknown parameter, value out of range, malformed file
  Differences = 3,   // verify or diff found parameters that differ
  // Stopped by a signal after the transaction in progress (128 + the signal's number, as
  // a shell reports a program the signal ended).
  Interrupted = 130,  // SIGINT (Ctrl-C)
  Terminated = 143,   // SIGTERM
};

constexpr int exitStatus(ExitCode code) {
  return static_cast<int>(code);
}

}  // namespace tarvo::cli
