/*
 * Implements the row and group helpers over the per-model tables held by modelProfile. A row's
 * code yields its number, its value display control name and its plain form, and its combo items
 * become value/item pairs for listings. Groups are found by number and rows by code, with the star
 * marker ignored on either side.
 */
#include "models/parameter_group.h"

#include "models/model_profile.h"

#include <algorithm>

namespace tarvo::models {

// Reads the last two characters as digits, so "*P1-12" gives 1*10+2 = 12; a code shorter than two
// characters gives 0.
int ParameterRow::number() const {
  // The code ends in the two-digit row number: "P2-05", "*P1-12".
  if (code.size() < 2) {
    return 0;
  }
  const char tens = code[code.size() - 2];
  const char units = code[code.size() - 1];
  return (tens - '0') * 10 + (units - '0');
}

ParameterTarget targetOf(const ParameterGroup& group, const ParameterRow& row) {
  return ParameterTarget{row.descriptor, row.record, group.letter, row.number()};
}

InputKind ParameterRow::inputKind() const {
  if (input.empty()) {
    return InputKind::None;
  }
  // A control name starting with "Edit" means an edit box; any other non-empty name is taken as a
  // combo box.
  return input.starts_with("Edit") ? InputKind::Edit : InputKind::Combo;
}

std::string ParameterRow::display() const {
  // "P2-05" -> "STextP2_05"
  std::string control = "SText";
  for (const char c : code) {
    // The star is dropped, so "*P2-29" maps to the same control as "P2-29".
    if (c != '*') {
      control += c == '-' ? '_' : c;
    }
  }
  return control;
}

std::string_view ParameterRow::plainCode() const {
  return code.starts_with('*') ? code.substr(1) : code;
}

std::vector<std::pair<int, std::string_view>> ParameterRow::choices() const {
  std::vector<std::pair<int, std::string_view>> list;
  // Item index i stands for value i. On an encoder list, indexes above 7 shift up by one, so index
  // 8 gives value 9. If every non-empty item just spells its own value ("0", "1", "2"), the list
  // is cleared, so only lists with readable items give pairs.
  if (options.source == ValueSource::ByInput) {
    return list;  // the item's text is the value
  }
  bool meaningful = false;
  for (std::size_t index = 0; index < options.items.size(); ++index) {
    int value = static_cast<int>(index);
    if (options.source == ValueSource::EncoderIndex && value > kLastEncoderIndexSentAsIs) {
      ++value;
    }
    if (options.items[index].empty()) {
      continue;  // no item stands for this value (a motor ID without a motor)
    }
    meaningful = meaningful || options.items[index] != std::to_string(value);
    list.emplace_back(value, options.items[index]);
  }
  if (!meaningful) {
    list.clear();
  }
  return list;
}

std::optional<std::string_view> ParameterRow::choiceMeaning(double value) const {
  for (const auto& [choice, meaning] : choices()) {
    // The match must be exact after the int is converted to double, so 1.5 finds nothing.
    if (static_cast<double>(choice) == value) {
      return meaning;
    }
  }
  return std::nullopt;
}

bool ParameterRow::runsCommand() const {
  return options.step == RowStep::Initialisation;
}

std::uint16_t ParameterGroup::firstRegister() const {
  // Register-protocol groups read from the first descriptor's address; a group without descriptors
  // gives 0.
  return descriptors.empty() ? 0 : descriptors.front().registerAddress;
}

const ParameterRow* ParameterGroup::findRow(std::string_view code) const {
  const auto strip = [](std::string_view text) {
    return text.starts_with('*') ? text.substr(1) : text;
  };
  // Stripping the star on both sides lets "P2-29" find "*P2-29" and the reverse; the first match
  // in row order wins.
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const ParameterRow& row) {
    return strip(row.code) == strip(code);
  });
  return found == rows.end() ? nullptr : &*found;
}

std::span<const ParameterGroup> parameterGroups(Model model) {
  return modelProfile(model).groups;
}

const ParameterGroup* findGroup(Model model, int number) {
  return findGroup(parameterGroups(model), number);
}

const ParameterGroup* findGroup(std::span<const ParameterGroup> groups, int number) {
  const auto found =
      std::find_if(groups.begin(), groups.end(),
                   [number](const ParameterGroup& group) { return group.number == number; });
  return found == groups.end() ? nullptr : &*found;
}

}  // namespace tarvo::models
