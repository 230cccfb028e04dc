#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/parameter_descriptor.h"
#include "link/transaction_state.h"

// Conversions between the text a user types, the 32-bit register value on the wire and
// the text shown on screen.
namespace tarvo::link {

// Why a typed value cannot be written.
enum class ValueRefusal : std::uint8_t {
  NotANumber,  // not a number of the parameter's kind (text, a fraction for an integer, ...)
  OutOfRange,  // a number outside the parameter's limits
};

// The 32-bit value a write sends, or why the text was refused. Encoding changes nothing
// else: the caller sends the word or reports the refusal.
struct EncodedValue {
  std::optional<ValueWord> word;
  ValueRefusal refusal = ValueRefusal::NotANumber;  // when there is no word

  [[nodiscard]] bool ok() const { return word.has_value(); }
};

// `text` as a real number for the float parameter `descriptor`. The range check
// compares the IEEE single that will go on the wire with the stored single limits, so a
// value the drive itself reports (999.99 for 0.01..999.99) can be written back, and
// 999.991 cannot. The word is the single's bits.
EncodedValue encodeFloat(const ParameterDescriptor& descriptor, std::string_view text);

// `text` as a whole number for the integer parameter `descriptor`; fractions and
// exponents are refused. 0..65535 go out as a zero high word and the value,
// -32768..-1 as a zero high word and the 16-bit two's complement (-5 -> 00 00 FF FB),
// anything else as the IEEE single of the value so that it is never cut to 16 bits (the
// read decode turns that single back into the same number).
EncodedValue encodeInteger(const ParameterDescriptor& descriptor, std::string_view text);

// The encoding a write uses for the descriptor's kind.
EncodedValue encodeForWrite(const ParameterDescriptor& descriptor, std::string_view text);

// The word a write sends for `number`, a value already read from its text: with `whole`
// or for an integer parameter the integer encoding (encodeInteger; a number that is not
// a whole 32-bit one is NotANumber), otherwise the single (encodeFloat). The limits are
// checked as for a text.
EncodedValue encodeNumber(const ParameterDescriptor& descriptor, double number, bool whole);

// Four reply bytes (most significant first) taken as an IEEE single; the patterns
// FFFFFFFF and 7F800000 read as 0.
float decodeSingle(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// The read decode of one 32-bit register value: a zero high word means an unsigned
// 16-bit integer, anything else is a single (decodeSingle).
float registerValueToNumber(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// Display text of a value read from the drive: rounded to the power of ten
// `roundingExponent` (a descriptor's; halves to even), shortest general format ("12.5",
// "100", "-0.3").
std::string numberToDisplayText(double value, int roundingExponent);

// A parameter's value as it is shown: rounded to the descriptor's decimals, except where
// that rounding would carry a value within the range past a limit (KV-200S P2-08 shows
// whole numbers and allows up to 9999.9, which would read "10000"). Such a text is not
// what the drive holds and would be refused when written back, so the value gets as many
// more decimals as keep it within the range. A value outside the range is rounded as
// usual.
std::string parameterValueText(const ParameterDescriptor& descriptor, double value);

// Pulse counts are shown as whole numbers.
std::string wholeNumberText(double value);

}  // namespace tarvo::link
