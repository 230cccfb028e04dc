#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Locale-independent conversions between numbers and the texts users type and see.
// "." is always the decimal separator, whatever the system locale, so a value typed
// or saved on one PC means the same on any other.
namespace tarvo::link {

// The text without the blanks (space, tab, CR, LF) around it.
std::string_view trimBlanks(std::string_view text);

// A finite decimal number ("12.5", "-3", "1E2", " +7 "); surrounding blanks are
// ignored. Infinity, NaN, hexadecimal and anything with trailing text are refused.
std::optional<double> parseDecimal(std::string_view text);

// A whole number in the 32-bit signed range ("-5", "+100"); surrounding blanks are
// ignored. Fractions and exponents ("1.5", "1E2") are refused.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Rounds to a power of ten: exponent -2 keeps two decimal places, 0 whole numbers,
// 1 tens. Exact halves go to the even neighbour.
double roundToPowerOfTen(double value, int exponent);

// Shortest general format with up to 15 significant digits and no trailing zeros:
// 12.5, 100, -0.3. Negative zero is shown as "0".
std::string formatGeneral(double value);

// Shortest fixed-point text that reads back as the same double: 12.3, 100000, -0.25.
std::string formatFixedShortest(double value);

// Shortest fixed-point text that reads back as the same single: 999.99, 0.001, -9999.9.
std::string formatFixedShortestSingle(float value);

}  // namespace tarvo::link
