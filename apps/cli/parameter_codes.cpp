/*
 * Turns command-line text into references into a model's parameter table: a row found by its code,
 * a group by "P" and its number, an assignment split into code and value, and a value's text made
 * into the RowInput used for writing. Codes compare without regard to case, and numbers must be
 * whole decimal text with nothing around them.
 */
#include "apps/cli/parameter_codes.h"

#include <cctype>
#include <charconv>

#include "params/write_report.h"

namespace tarvo::cli {
namespace {

// toupper folds only single bytes; the cast keeps bytes above 0x7F from reaching it as negative
// values.
bool sameCode(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) {
    return false;
  }
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(left[i])) !=
        std::toupper(static_cast<unsigned char>(right[i]))) {
      return false;
    }
  }
  return true;
}

// The whole text must be the number: "", "12a", " 7" and values beyond int give none.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// The encoder list: items up to this index are sent as their index, later ones as
// index + 1 (params::writeCandidates).
constexpr int kLastEncoderIndexSentAsIs = 7;

}  // namespace

std::optional<ParameterRef> findParameter(models::Model model, std::string_view code) {
  for (const models::ParameterGroup& group : models::parameterGroups(model)) {
    for (const models::ParameterRow& row : group.rows) {
      if (sameCode(params::plainCode(row), code)) {
        return ParameterRef{&group, &row};
      }
    }
  }
  return std::nullopt;
}

const models::ParameterGroup* findGroupByCode(models::Model model, std::string_view code) {
  // "p12" and "P12" both look up group 12; "P" alone or "P1a" find none.
  if (code.size() < 2 || std::toupper(static_cast<unsigned char>(code[0])) != 'P') {
    return nullptr;
  }
  const std::optional<int> number = wholeNumber(code.substr(1));
  return number ? models::findGroup(model, *number) : nullptr;
}

std::optional<Assignment> parseAssignment(std::string_view text) {
  // Splits at the first '=', so "a=b=c" gives the value "b=c"; an empty value is kept, an empty
  // code refused.
  const auto equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return std::nullopt;
  }
  return Assignment{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

params::RowInput rowInputForValue(models::ValueSource source, std::string_view text) {
  // The text is always kept; index -1 means no index.
  params::RowInput input{std::string(text), -1};
  const std::optional<int> number = wholeNumber(text);
  switch (source) {
    case models::ValueSource::ByInput:
      break;
    case models::ValueSource::ListIndex:
    case models::ValueSource::IndexThenText:
      input.index = number.value_or(-1);
      break;
    case models::ValueSource::EncoderIndex:
      if (number && *number >= 0 && *number <= kLastEncoderIndexSentAsIs) {
        input.index = *number;
      } else if (number && *number > kLastEncoderIndexSentAsIs + 1) {
        input.index = *number - 1;
      }
      break;
  }
  return input;
}

}  // namespace tarvo::cli
