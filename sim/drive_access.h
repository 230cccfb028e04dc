#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/model.h"
#include "sim/drive_exchange.h"

// What tests and the operator may read and set on a simulated drive, whichever line it
// sits on. Every accessor goes through withExchange(), the one place where a drive
// serialises outside access with its own traffic: a drive on the pseudo-terminal or the
// network takes its line's mutex there (SharedDriveLine), the in-process drive (one
// thread) just runs the action.
namespace tarvo::sim {

class DriveAccess {
 public:
  virtual ~DriveAccess() = default;
  DriveAccess(const DriveAccess&) = delete;
  DriveAccess& operator=(const DriveAccess&) = delete;

  [[nodiscard]] models::Model model() const { return m_model; }

  // --- State, for tests and the operator ---
  [[nodiscard]] std::uint8_t station() const;
  [[nodiscard]] std::optional<double> registerValue(std::uint16_t registerAddress) const;
  bool setRegister(std::uint16_t registerAddress, double value);
  [[nodiscard]] std::optional<std::string> parameterText(char letter, int number) const;
  void raiseAlarm(int code);
  void resetAlarm();
  void setServoOn(bool on);
  [[nodiscard]] int presentAlarm() const;
  // Runs `action` on the drive model, serialised with the drive's traffic.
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
  // The requests since the log was cleared: the first 1000 and the latest 1000.
  [[nodiscard]] std::vector<std::vector<std::uint8_t>> requests() const;
  // When each request of requests() was complete, on the drive's clock.
  [[nodiscard]] std::vector<SimClock::time_point> requestTimes() const;
  void clearRequestLog();

 protected:
  explicit DriveAccess(models::Model model) : m_model(model) {}

  // Runs `action` on the drive's exchange with the drive's own traffic held off. Const,
  // because reading the drive's state needs it too; the exchange it hands out is the
  // drive's, not part of this object's value.
  virtual void withExchange(const std::function<void(DriveExchange&)>& action) const = 0;

 private:
  // The value `read` returns from the exchange.
  template <typename Result, typename Read>
  Result query(Read read) const {
    Result result{};
    withExchange([&result, &read](DriveExchange& exchange) { result = read(exchange); });
    return result;
  }

  models::Model m_model;
};

}  // namespace tarvo::sim
