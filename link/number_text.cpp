#include "link/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarvo::link {

std::string_view trimBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

namespace {

// from_chars takes no leading '+'; accept one, but not "+-1".
std::string_view dropPlusSign(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

double powerOfTen(int exponent) {
  double result = 1.0;
  for (int i = 0; i < exponent; ++i) {
    result *= 10.0;
  }
  return result;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  text = dropPlusSign(trimBlanks(text));
  if (text.empty()) {
    return std::nullopt;
  }
  // Only digits, one sign, a point and an exponent are numbers here; from_chars
  // would also take "inf" and "nan".
  for (char c : text) {
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) {
      return std::nullopt;
    }
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
  text = dropPlusSign(trimBlanks(text));
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

double roundToPowerOfTen(double value, int exponent) {
  // Multiplying by an exact power of ten is more accurate than dividing by 10^-n,
  // which has no exact binary form. nearbyint rounds halves to even.
  if (exponent < 0) {
    const double scale = powerOfTen(-exponent);
    return std::nearbyint(value * scale) / scale;
  }
  const double scale = powerOfTen(exponent);
  return std::nearbyint(value / scale) * scale;
}

std::string formatGeneral(double value) {
  if (value == 0.0) {
    return "0";
  }
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
  return {buffer.data(), result.ptr};
}

std::string formatFixedShortest(double value) {
  if (value == 0.0) {
    return "0";
  }
  // The largest double in fixed notation needs 309 digits plus sign.
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return {buffer.data(), result.ptr};
}

std::string formatFixedShortestSingle(float value) {
  if (value == 0.0F) {
    return "0";
  }
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return {buffer.data(), result.ptr};
}

}  // namespace tarvo::link
