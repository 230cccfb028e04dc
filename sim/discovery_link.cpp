/*
 * Keeps the per-user folder of simulator links. Each link's name encodes the model, station and
 * process id. Simulators create and remove their own links. discoverSimulators lists the folder,
 * parses each name back and prunes links whose process has ended or whose target is gone.
 */
#include "sim/discovery_link.h"

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarvo::sim {
namespace {

// lstat does not follow links, so a symbolic link placed at the folder's path fails S_ISDIR.
bool isOwnPrivateFolder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

// "KV-300-st1-4711" -> model "KV-300", station 1, pid 4711.
std::optional<DiscoveredSimulator> parseName(const std::string& name) {
  // The pid follows the last dash and the station marker is searched before it, so a model name
  // with dashes stays whole. For "KV-300-st1-4711" this gives model "KV-300", station "1", pid
  // "4711".
  const auto pidDash = name.rfind('-');
  if (pidDash == std::string::npos) {
    return std::nullopt;
  }
  const auto stationDash = name.rfind("-st", pidDash - 1);
  // A name starting with "-st" would leave the model name empty.
  if (stationDash == std::string::npos || stationDash == 0) {
    return std::nullopt;
  }
  DiscoveredSimulator found;
  found.modelName = name.substr(0, stationDash);
  char* end = nullptr;
  const std::string station = name.substr(stationDash + 3, pidDash - stationDash - 3);
  found.station = static_cast<int>(std::strtol(station.c_str(), &end, 10));
  // strtol stops at the first non-digit, so "st1x" or an empty station is rejected.
  if (station.empty() || *end != '\0') {
    return std::nullopt;
  }
  const std::string pid = name.substr(pidDash + 1);
  found.processId = std::strtol(pid.c_str(), &end, 10);
  // The pid must be positive because kill() with 0 or a negative pid signals a process group, not
  // one process.
  if (pid.empty() || *end != '\0' || found.processId <= 0) {
    return std::nullopt;
  }
  return found;
}

}  // namespace

std::optional<std::string> discoveryDirectory() {
  std::string folder;
  // Read before any thread of ours touches the environment.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");  // NOLINT(concurrency-mt-unsafe)
  if (runtime != nullptr && *runtime != 0) {
    folder = std::string(runtime) + "/kv-drive-sim";
  } else {
    // The uid in the name keeps users from sharing one folder under /tmp.
    folder = "/tmp/kv-drive-sim-" + std::to_string(getuid());
  }
  // An existing path is accepted here and then checked, since mkdir neither creates it nor sets
  // its mode or owner in that case.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::nullopt;
  }
  if (!isOwnPrivateFolder(folder)) {
    return std::nullopt;
  }
  return folder;
}

std::string discoveryLinkName(std::string_view modelName, int station, long processId) {
  return std::string(modelName) + "-st" + std::to_string(station) + "-" + std::to_string(processId);
}

bool createDiscoveryLink(const std::string& linkPath, const std::string& target) {
  // symlink() fails on an existing path, so an old link of that name goes first; a non-link file
  // there stays, and symlink then fails.
  removeDiscoveryLink(linkPath);
  return symlink(target.c_str(), linkPath.c_str()) == 0;
}

void removeDiscoveryLink(const std::string& linkPath) {
  struct stat info {};
  // Only symbolic links are unlinked, so a file or folder at the path is never removed.
  if (lstat(linkPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    unlink(linkPath.c_str());
  }
}

std::vector<DiscoveredSimulator> discoverSimulators() {
  std::vector<DiscoveredSimulator> found;
  const auto folder = discoveryDirectory();
  if (!folder) {
    return found;
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
    if (!entry.is_symlink(error)) {
      continue;
    }
    auto simulator = parseName(entry.path().filename().string());
    if (!simulator) {
      continue;
    }
    simulator->linkPath = entry.path().string();
    // Signal 0 only tests whether the process exists. EPERM means it exists but belongs to another
    // user, so it counts as alive.
    const bool alive = kill(static_cast<pid_t>(simulator->processId), 0) == 0 || errno == EPERM;
    // exists() follows the link, so a link whose pseudo-terminal is gone is pruned too.
    if (!alive || !std::filesystem::exists(entry.path(), error)) {
      removeDiscoveryLink(simulator->linkPath);
      continue;
    }
    found.push_back(*simulator);
  }
  return found;
}

}  // namespace tarvo::sim
