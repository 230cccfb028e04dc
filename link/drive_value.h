#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

// What a drive reports for one parameter or status item, whatever the protocol: the
// register protocol sends numbers, which a window rounds to the item's decimals; the
// character link sends text, which a window shows as it came.
namespace tarvo::link {

struct DriveValue {
  // The value as a number; NaN when the drive's text holds none.
  float number = std::numeric_limits<float>::quiet_NaN();
  // The drive's own text, without the blanks that pad its field; empty when the drive
  // sends numbers.
  std::string text;

  [[nodiscard]] bool isText() const { return !text.empty(); }
};

// Told about each value of a multi-value read as soon as it arrives (the character
// link reads one item per request, and windows show them one after another).
using ValueArrived = std::function<void(std::size_t index, const DriveValue& value)>;

// Whether a value text may be written to a parameter, as the parameter's own table says.
enum class WriteVerdict : std::uint8_t {
  Accepted,
  OutOfRange,  // empty, outside the limits, not whole where it must be, or too long
  NotANumber,  // (character link) the text is no number at all
};

// A value the drive link's check accepted, as the write operations take it: the check is
// the one place a typed text becomes a number.
struct WriteValue {
  double number = 0.0;
  // Checked as a whole number (a row whose text converts as an integer): the register
  // protocol sends it in its integer encoding whatever the parameter's kind.
  bool whole = false;

  friend bool operator==(const WriteValue&, const WriteValue&) = default;
};

struct WriteCheck {
  WriteVerdict verdict = WriteVerdict::OutOfRange;
  // The parameter's limits as a refusal names them.
  std::string minimumText;
  std::string maximumText;
  // The text a read-back shows when the drive holds the value written (Accepted only).
  std::string shownAs;
  // What to write (Accepted only).
  std::optional<WriteValue> accepted = std::nullopt;
};

}  // namespace tarvo::link
