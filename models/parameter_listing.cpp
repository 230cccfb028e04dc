/*
 * Writes a model's parameter rows as CSV lines, one per row, in the column order of the header.
 * The address, kind, limits and decimals come from the character-link record or from the register
 * descriptor, depending on the model. Text fields are quoted where needed, and rows chosen from a
 * list add their value/item pairs.
 */
#include "models/parameter_listing.h"

#include <cmath>
#include <string>
#include <string_view>

#include "link/number_text.h"
#include "models/parameter_group.h"

namespace tarvo::models {
namespace {

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  // Each embedded quote is doubled inside surrounding quotes, so the text a,"b" becomes "a,""b""".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  return quoted + '"';
}

std::string characterLinkAddress(char letter, int number) {
  std::string address(1, letter);
  // The number is always written as two digits, so letter 'M' with row 1 gives "M01".
  address += static_cast<char>('0' + number / 10);
  address += static_cast<char>('0' + number % 10);
  return address;
}

// "0=토크;1=속도;..." for a row chosen from a list; empty for the others.
std::string choicesText(const ParameterRow& row) {
  std::string text;
  for (const auto& [value, meaning] : row.choices()) {
    // Pairs are joined by ";" with no separator before the first, which gives "0=토크;1=속도".
    text += (text.empty() ? "" : ";") + std::to_string(value) + "=" + std::string(meaning);
  }
  return text;
}

}  // namespace

void writeParameterListHeader(std::ostream& out) {
  out << "model,group,code,name,register,kind,min,max,decimals,servo_off,marked,choices\n";
}

void writeParameterList(std::ostream& out, Model model) {
  // Decided once per model, since all of a model's rows use the same table column.
  const bool characterLink = usesCharacterLink(model);
  for (const ParameterGroup& group : parameterGroups(model)) {
    for (const ParameterRow& row : group.rows) {
      out << modelName(model) << ",P" << group.number << ',' << csvField(row.plainCode()) << ','
          << csvField(row.name) << ',';
      if (characterLink) {
        // The kind column stays empty for the character link, hence the double comma; the decimals
        // are held as a double and rounded to a whole number.
        out << characterLinkAddress(group.letter, row.number()) << ",,"
            << link::formatFixedShortest(row.record.Minimum) << ','
            << link::formatFixedShortest(row.record.Maximum) << ','
            << std::lround(row.record.Decimals);
      } else {
        const link::ParameterDescriptor& descriptor = row.descriptor;
        // The limits are single floats printed in shortest fixed form; the decimals column is the
        // descriptor's roundingExponent.
        out << descriptor.registerAddress << ','
            << (descriptor.kind == link::ValueKind::Float ? "float" : "int") << ','
            << link::formatFixedShortestSingle(descriptor.minimum) << ','
            << link::formatFixedShortestSingle(descriptor.maximum) << ','
            << descriptor.roundingExponent;
      }
      // The marked column reads the star from the raw code, because the code column printed the
      // plain form.
      out << ',' << (row.servoOff ? "True" : "False") << ','
          << (row.code.starts_with('*') ? "True" : "False") << ',' << csvField(choicesText(row))
          << '\n';
    }
  }
}

}  // namespace tarvo::models
