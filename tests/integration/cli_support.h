#pragma once

#include <QJsonObject>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "models/model.h"

// What the tests that run `tarvo` and kv-drive-sim as processes share: a folder of their
// own, JSON output parsed, a file read whole, and a parameter every model lets them write.
namespace tarvo::test {

// How long a kv-drive-sim (or ser2net) process may take to start and print its line.
inline constexpr std::chrono::seconds kStartWait{10};
// A command that gets every reply ends at once; one that waits out a lost link takes a
// few response waits.
inline constexpr std::chrono::seconds kCommandLimit{60};
// The station the tests' simulated drives sit at (not the default 1, so that a command
// that forgets --station is caught).
inline constexpr int kStation = 7;

// "KV300" for KV-300: a test name.
std::string testName(models::Model model);
// The model addresses stations (KV-100 does not).
bool hasStations(models::Model model);

// `arguments` plus what addresses the tests' drive of `model` at `port`: --model, --port
// and, where the model has stations, --station kStation.
std::vector<std::string> addressedAt(models::Model model, const std::string& port,
                                     std::vector<std::string> arguments);

// A folder of its own for one test: the simulators' runtime folder, the user's settings
// and the files.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// A parsed JSON object from a command's standard output; fails the test when it does
// not parse.
QJsonObject jsonOf(const std::string& output);

std::string readFile(const std::filesystem::path& path);

// A parameter every model has that a page writes from a typed value at any time (no
// servo interlock, no list, no station or motor rule), and two whole-number values in
// its range plus one above it.
struct TestParameter {
  std::string code;
  std::string low;
  std::string high;
  std::string tooHigh;
  std::uint16_t registerAddress = 0;  // register-protocol models
};
TestParameter testParameter(models::Model model);

}  // namespace tarvo::test
