#pragma once

// What `tarvo` tells the script that ran it. Scripts branch on these numbers, so they
// never change meaning.
namespace tarvo::cli {

enum class ExitCode : int {
  Success = 0,
  DriveFailure = 1,  // no reply, refused by the drive, lost link, port not opened
  BadInput = 2,      // bad usage, unknown parameter, value out of range, malformed file
  Differences = 3,   // verify or diff found parameters that differ
};

constexpr int exitStatus(ExitCode code) {
  return static_cast<int>(code);
}

}  // namespace tarvo::cli
