#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "models/model.h"
#include "sim/drive_model.h"
#include "sim/fault_plan.h"
#include "sim/pseudo_terminal.h"

// A simulated drive on a pseudo-terminal, served by a thread of its own. A loader (or a
// test, or any serial tool) opens devicePath() like a real serial port. Everything the
// public functions touch is guarded by one mutex, so tests may read and set the drive
// while a loader talks to it.
namespace tarvo::sim {

struct SimulatorOptions {
  models::Model model = models::Model::Kv300;
  std::uint8_t station = 1;
  // Realtime pacing: bytes leave at `baud` (10 bit times per byte) after `turnaroundMs`.
  bool realtime = false;
  int baud = 9600;
  int turnaroundMs = 0;
  std::vector<FaultRule> faults;
  std::uint32_t seed = 1;
  // Called (on the simulator thread) with one line per transaction when set.
  std::function<void(const std::string&)> log;
};

class SimulatedDrive {
 public:
  explicit SimulatedDrive(SimulatorOptions options);
  ~SimulatedDrive();
  SimulatedDrive(const SimulatedDrive&) = delete;
  SimulatedDrive& operator=(const SimulatedDrive&) = delete;

  [[nodiscard]] const std::string& devicePath() const { return m_terminal.slavePath(); }
  [[nodiscard]] models::Model model() const { return m_options.model; }

  // Ends the serving thread (the pty closes with the object).
  void stop();

  // --- State, for tests and the operator ---
  [[nodiscard]] std::uint8_t station() const;
  [[nodiscard]] std::optional<double> registerValue(std::uint16_t registerAddress) const;
  bool setRegister(std::uint16_t registerAddress, double value);
  [[nodiscard]] std::optional<std::string> parameterText(char letter, int number) const;
  void raiseAlarm(int code);
  void resetAlarm();
  void setServoOn(bool on);
  [[nodiscard]] int presentAlarm() const;
  // Runs `action` on the drive model under the lock.
  void withDrive(const std::function<void(DriveModel&)>& action);

  void addFault(const FaultRule& rule);
  void clearFaults();

  // --- What came over the wire ---
  // Register protocol: frames received by function code (good check, any station).
  [[nodiscard]] std::uint64_t framesReceived(std::uint8_t function) const;
  // Character link: frames received by their first two body characters ("PR", "PW",
  // "MI", "MA", "CJ", ...); the link check counts as "\xFC".
  [[nodiscard]] std::uint64_t framesReceived(const std::string& kind) const;
  [[nodiscard]] std::uint64_t badFrames() const;
  [[nodiscard]] std::uint64_t transactions() const;
  [[nodiscard]] std::vector<std::uint8_t> lastRequest() const;
  [[nodiscard]] std::vector<std::vector<std::uint8_t>> requests() const;
  void clearRequestLog();

 private:
  void serve();
  void handleByte(std::uint8_t byte);
  void answer(const std::vector<std::uint8_t>& request,
              std::optional<std::vector<std::uint8_t>> reply,
              const std::vector<std::uint8_t>& exception);
  void send(const ReplyShape& shape);
  void writeAll(const std::uint8_t* bytes, std::size_t length);
  void advanceClock();

  SimulatorOptions m_options;
  PseudoTerminal m_terminal;

  mutable std::mutex m_mutex;
  DriveModel m_drive;
  FaultPlan m_faults;
  std::map<std::uint8_t, std::uint64_t> m_rtuCounts;
  std::map<std::string, std::uint64_t> m_asciiCounts;
  std::uint64_t m_badFrames = 0;
  std::vector<std::vector<std::uint8_t>> m_requests;

  std::unique_ptr<class RtuRequestCutter> m_rtuCutter;
  std::unique_ptr<class AsciiRequestCutter> m_asciiCutter;
  std::chrono::steady_clock::time_point m_lastByte;
  std::chrono::steady_clock::time_point m_lastAdvance;

  std::atomic<bool> m_stopping{false};
  std::thread m_thread;
};

}  // namespace tarvo::sim
