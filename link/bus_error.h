#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

// What a bus step got: its result, or why it has none. One error type keeps the three
// kinds of failure apart, because each calls for a different remedy: the line
// (timeout, port closed), the frame (bad check, wrong length, a reply that answers
// another request) and the drive (an exception reply, with the drive's code).
namespace tarvo::link {

enum class BusErrorKind : std::uint8_t {
  // Transport
  Timeout,     // no reply within the response wait
  PortClosed,  // the request could not be sent: the port is closed or the write failed
  // Frame
  BadCheck,           // a complete reply whose CRC is wrong
  WrongLength,        // the reply stopped short, or grew past any reply's length
  NotForThisRequest,  // a well-formed frame of another station or function, or an unknown one
  // A gateway between the port and the drive answered for a drive that did not: the
  // Modbus exceptions "gateway path unavailable" (10) and "gateway target device failed
  // to respond" (11). For the link that is the drive's silence, not its refusal.
  GatewayNoAnswer,
  // Drive
  DriveException,  // the drive refused the request; `exceptionCode` says why
  // The model's link has no such operation (nothing was sent).
  NotOnThisLink,
  // The value cannot be encoded into a request: outside the parameter's limits, not
  // whole where it must be, or too long for the value field (nothing was sent).
  EncodeFailed,
};

struct BusError {
  BusErrorKind kind = BusErrorKind::Timeout;
  std::uint8_t exceptionCode = 0;  // DriveException and GatewayNoAnswer only

  friend bool operator==(const BusError&, const BusError&) = default;
};

// Whether an exception code is a gateway's "no drive answered" rather than a drive's own
// refusal.
constexpr bool isGatewayNoAnswer(std::uint8_t exceptionCode) {
  return exceptionCode == 0x0A || exceptionCode == 0x0B;
}

// A short English description for logs and messages: "no reply from the drive",
// "drive exception 2", ...
std::string describeBusError(const BusError& error);

// The value of a successful step or its error; never both.
template <typename T>
class BusResult {
 public:
  BusResult(T value) : m_content(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  BusResult(BusError error) : m_content(error) {}      // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(m_content); }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  [[nodiscard]] const T& value() const& { return std::get<T>(m_content); }
  [[nodiscard]] T& value() & { return std::get<T>(m_content); }
  [[nodiscard]] T&& value() && { return std::get<T>(std::move(m_content)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // Only when !ok().
  [[nodiscard]] const BusError& error() const { return std::get<BusError>(m_content); }

 private:
  std::variant<T, BusError> m_content;
};

// A step whose only result is that the drive acknowledged it.
struct Acknowledged {
  friend bool operator==(const Acknowledged&, const Acknowledged&) = default;
};
using BusAck = BusResult<Acknowledged>;

}  // namespace tarvo::link
