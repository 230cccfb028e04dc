#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/drive_value.h"
#include "models/parameter_group.h"

// The plain rules of a parameter page: which texts a write tries, the value texts of a
// group read, the motor-ID rule and the derived [rad/sec] rows.
namespace tarvo::params {

// What a row's input holds when its write button is pressed: the edit text, or the
// combo box text and its selected item (-1 when the user typed instead of picking).
struct RowInput {
  std::string text;
  int index = -1;
};

// The texts a write converts, in order; the first one the range check accepts is sent.
// List index: the index as a number (-1 when nothing is picked, which no range takes).
// Index then text: the index, then the text. Encoder index: the index, except that an
// index above 7 is sent as index + 1.
std::vector<std::string> writeCandidates(models::ValueSource source, const RowInput& input);

// The encoder index is converted as an integer whatever the row's kind.
bool convertsAsInteger(models::ValueSource source);

// The text a write sends: the first of the write candidates the range check `check`
// (the drive link's own, called with each text and whether it converts as an integer)
// accepts, with that check; without one, no text and the check of the last refused.
struct ChosenCandidate {
  std::optional<std::string> text;
  link::WriteCheck check;
};
using CandidateCheck = std::function<link::WriteCheck(std::string_view text, bool asInteger)>;
ChosenCandidate chooseCandidate(models::ValueSource source, const RowInput& input,
                                const CandidateCheck& check);

// A read value as the row shows it: the drive's own text, or the number rounded to the
// row's decimals (with more decimals where that rounding would carry a value that is
// within the range past its limit: 9999.9 with no decimals and a maximum of 9999.9).
std::string rowValueText(const models::ParameterRow& row, const link::DriveValue& value);
// The same for a parameter of a register-protocol `descriptor` (or the character link,
// whose text is shown as it came).
std::string valueText(const link::ParameterDescriptor& descriptor, const link::DriveValue& value);

// The value texts of a group read: value i as row i shows it.
std::vector<std::string> groupTexts(const models::ParameterGroup& group,
                                    std::span<const link::DriveValue> values);

// The motor-ID rule: a motor with a catalogue ID (not 0) hides its constants. None when
// the text is no whole number, so the rows stay as they are.
std::optional<bool> motorIsCatalogued(std::string_view motorIdText);

// A derived [rad/sec] display: the source value (Hz) times 6.28 in the shortest general
// format; none when the source display holds no number.
std::optional<std::string> radPerSecText(std::string_view hertzText);

}  // namespace tarvo::params
