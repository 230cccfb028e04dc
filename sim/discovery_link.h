#pragma once

#include <optional>
#include <string>
#include <vector>

// Running simulators announce themselves with a symbolic link to their pseudo-terminal
// in a per-user folder, so a port chooser can offer them:
//   $XDG_RUNTIME_DIR/kv-drive-sim/KV-300-st1-<pid>  ->  /dev/pts/N
// (or /tmp/kv-drive-sim-<uid>/ without XDG_RUNTIME_DIR). A line of several drives makes
// one such link per drive, all to its one pty: each reads as a simulator of one model and
// station, so the readers list every drive of the line.
namespace tarvo::sim {

// The folder, created with mode 0700 if missing. Returns nullopt when it exists but is
// not a folder owned by this user (someone else's link must never be followed).
std::optional<std::string> discoveryDirectory();

// "KV-300-st1-4711"
std::string discoveryLinkName(std::string_view modelName, int station, long processId);

// Creates `linkPath` pointing at `target`, replacing a stale link of the same name.
// Returns false (and leaves nothing behind) on failure.
bool createDiscoveryLink(const std::string& linkPath, const std::string& target);

// Removes the link if it is still a symbolic link.
void removeDiscoveryLink(const std::string& linkPath);

struct DiscoveredSimulator {
  std::string linkPath;
  std::string modelName;  // "KV-300"
  int station = 0;
  long processId = 0;
};

// Simulators whose process is still running; stale links are removed on the way.
std::vector<DiscoveredSimulator> discoverSimulators();

}  // namespace tarvo::sim
