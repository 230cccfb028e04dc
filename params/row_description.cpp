/*
 * Builds a parameter row's tool-tip text: code and translated name, then range and unit for rows
 * that run no command, then the list items, then the servo-off note. The range comes either from
 * the character link's record, formatted to its rounded decimal places, or from the register
 * descriptor's limits.
 */
#include "params/row_description.h"

#include <cmath>

#include "asciilink/ascii_frames.h"
#include "link/value_codec.h"

namespace tarvo::params {
namespace {

// How many list items a description names before it says how many more there are.
constexpr std::size_t kItemsNamed = 12;

std::string rangeText(const models::ParameterRow& row, bool characterLink) {
  if (characterLink) {
    const int places = static_cast<int>(std::lround(row.record.Decimals));
    return asciilink::formatWriteValue(row.record.Minimum, places) + " to " +
           asciilink::formatWriteValue(row.record.Maximum, places);
  }
  return link::parameterValueText(row.descriptor, row.descriptor.minimum) + " to " +
         link::parameterValueText(row.descriptor, row.descriptor.maximum);
}

}  // namespace

std::string_view rowUnit(std::string_view name) {
  // Trailing spaces are skipped: "Time[ms] " gives "ms", while "Time[]" (close minus open is 1)
  // and a name without a final ']' give empty.
  const auto close = name.find_last_not_of(' ');
  if (close == std::string_view::npos || name[close] != ']') {
    return {};
  }
  const auto open = name.rfind('[', close);
  if (open == std::string_view::npos || close - open < 2) {
    return {};
  }
  return name.substr(open + 1, close - open - 1);
}

std::string rowDescription(const models::ParameterRow& row, bool characterLink, ShownText shown) {
  std::string text = std::string(row.plainCode()) + "  " + shown(row.name);
  if (!row.runsCommand()) {
    text += "\nRange: " + rangeText(row, characterLink);
    const std::string_view unit = rowUnit(row.name);
    if (!unit.empty()) {
      text += " " + std::string(unit);
    }
  }
  const auto choices = row.choices();
  if (!choices.empty()) {
    text += "\nValues:";
    std::size_t named = 0;
    for (const auto& [value, item] : choices) {
      // With 15 items, twelve are named and the thirteenth pass adds "… 3 more" before stopping.
      if (named == kItemsNamed) {
        text += "\n  … " + std::to_string(choices.size() - named) + " more";
        break;
      }
      text += "\n  " + std::to_string(value) + " = " + shown(item);
      ++named;
    }
  }
  if (row.servoOff) {
    text += "\nWritten only while the servo is off.";
  }
  return text;
}

}  // namespace tarvo::params
