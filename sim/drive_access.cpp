/*
 * Each public accessor wraps one call on the drive, its fault plan or its exchange in a lambda and
 * hands it to withExchange(), which a subclass supplies and which keeps the drive's own traffic
 * off while the lambda runs. Reads go through query(), which value-initialises a result, assigns
 * it inside withExchange() and returns it by value, so the caller holds nothing that points into
 * the exchange once withExchange() has returned. Calls with no result go to withExchange()
 * directly. Every method here is one such wrapper, so all outside access to a drive passes through
 * the same serialising point.
 */
#include "sim/drive_access.h"

namespace tarvo::sim {

std::uint8_t DriveAccess::station() const {
  return query<std::uint8_t>(
      [](const DriveExchange& exchange) { return exchange.drive().station(); });
}

std::optional<double> DriveAccess::registerValue(std::uint16_t registerAddress) const {
  return query<std::optional<double>>([registerAddress](const DriveExchange& exchange) {
    return exchange.drive().read(registerAddress);
  });
}

bool DriveAccess::setRegister(std::uint16_t registerAddress, double value) {
  // Goes through query<bool> although it writes, because the caller needs setValue()'s answer:
  // false when no cell exists at the address. setValue() also pins a status cell to Constant, so a
  // status register set here stops following the motor.
  return query<bool>([registerAddress, value](DriveExchange& exchange) {
    return exchange.drive().setValue(registerAddress, value);
  });
}

std::optional<std::string> DriveAccess::parameterText(char letter, int number) const {
  return query<std::optional<std::string>>([letter, number](const DriveExchange& exchange) {
    return exchange.drive().parameterText(letter, number);
  });
}

void DriveAccess::raiseAlarm(int code) {
  // The alarm is raised as if the drive had tripped: it goes to the front of the history and stops
  // any jog or automatic jog.
  withExchange([code](DriveExchange& exchange) { exchange.drive().raiseAlarm(code); });
}

void DriveAccess::resetAlarm() {
  withExchange([](DriveExchange& exchange) { exchange.drive().resetAlarm(); });
}

void DriveAccess::setServoOn(bool on) {
  withExchange([on](DriveExchange& exchange) { exchange.drive().setServoOn(on); });
}

int DriveAccess::presentAlarm() const {
  return query<int>([](const DriveExchange& exchange) { return exchange.drive().presentAlarm(); });
}

void DriveAccess::withDrive(const std::function<void(DriveModel&)>& action) {
  // `action` is captured by reference, so withExchange() must run the lambda before it returns.
  withExchange([&action](DriveExchange& exchange) { action(exchange.drive()); });
}

void DriveAccess::addFault(const FaultRule& rule) {
  // Takes effect on the next request the drive answers; the rules already added stay in the plan.
  withExchange([&rule](DriveExchange& exchange) { exchange.faults().add(rule); });
}

void DriveAccess::clearFaults() {
  withExchange([](DriveExchange& exchange) { exchange.faults().clear(); });
}

std::uint64_t DriveAccess::framesReceived(std::uint8_t function) const {
  return query<std::uint64_t>(
      [function](const DriveExchange& exchange) { return exchange.framesReceived(function); });
}

std::uint64_t DriveAccess::framesReceived(const std::string& kind) const {
  // `kind` is captured by reference, which holds only while withExchange() runs the lambda before
  // returning.
  return query<std::uint64_t>(
      [&kind](const DriveExchange& exchange) { return exchange.framesReceived(kind); });
}

std::uint64_t DriveAccess::badFrames() const {
  return query<std::uint64_t>([](const DriveExchange& exchange) { return exchange.badFrames(); });
}

std::uint64_t DriveAccess::transactions() const {
  return query<std::uint64_t>(
      [](const DriveExchange& exchange) { return exchange.transactions(); });
}

std::vector<std::uint8_t> DriveAccess::lastRequest() const {
  return query<std::vector<std::uint8_t>>([](const DriveExchange& exchange) {
    // An empty log, never filled or just cleared, yields an empty vector instead of calling back()
    // on nothing.
    return exchange.requests().empty() ? std::vector<std::uint8_t>{} : exchange.requests().back();
  });
}

std::vector<SimClock::time_point> DriveAccess::requestTimes() const {
  return query<std::vector<SimClock::time_point>>(
      [](const DriveExchange& exchange) { return exchange.requestTimes(); });
}

std::vector<std::vector<std::uint8_t>> DriveAccess::requests() const {
  return query<std::vector<std::vector<std::uint8_t>>>(
      [](const DriveExchange& exchange) { return exchange.requests(); });
}

void DriveAccess::clearRequestLog() {
  // Clears only the logged requests and their times; frame counts, bad frames and transactions go
  // on counting.
  withExchange([](DriveExchange& exchange) { exchange.clearRequestLog(); });
}

}  // namespace tarvo::sim
