#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/parameter_file.h"
#include "models/file_profile.h"
#include "models/parameter_group.h"

// The check a download makes before it writes anything: every value of the file against
// its parameter's limits, group by group, stopping at the first refusal. Only a file
// that passes whole is written, so a drive never ends up with half a parameter set.
namespace tarvo::files {

// A file value as the download sends it. Files written by older tools on systems that
// use a decimal comma hold "0,5"; a single comma in a text without a point is read as
// the decimal point, unless the text reads as a number grouped by thousands
// (commaIsAmbiguous), which stays as it is. Nothing else changes.
std::string downloadValueText(std::string_view fileText);

// Whether a value's one comma may as well be a thousands separator as a decimal comma:
// a sign, one to three digits not starting with 0, the comma and exactly three digits
// ("1,500", "-2,000"). Such a text is refused rather than guessed at. A comma after a
// leading 0 or more than three digits, or followed by other than three digits ("0,500",
// "1234,5", "1,5", "1,5000"), is no thousands grouping and reads as the decimal point.
bool commaIsAmbiguous(std::string_view text);

// The file as the download reads it: readParameterFile with downloadValueText applied
// to every value.
SectionTexts readDownloadFile(const models::FileProfile& profile, std::string_view bytes);

enum class ValueVerdict {
  Accepted,
  OutOfRange,      // empty, or a number outside the parameter's limits
  NotANumber,      // not a number, or a fraction or exponent for a whole-number parameter
  AmbiguousComma,  // "1,500": a thousands separator or a decimal comma (commaIsAmbiguous)
  RunsCommand,     // a command parameter (ParameterRow::runsCommand) at anything but 0
};

// One value against its row's limits (both inclusive). The register protocol compares
// the value as it would go on the wire (a single for float parameters, a whole number
// for integer ones); the character link uses the row's record, whose parameters without
// decimal places take whole numbers only. A command parameter takes 0 only: any other
// value would make the drive act (initialise every parameter) in the middle of the
// download, which would then still report success.
ValueVerdict checkFileValue(const models::ParameterGroup& group, const models::ParameterRow& row,
                            std::string_view text);

struct DownloadCheck {
  bool passed = false;
  // The refusal shown to the user; empty when passed. An ambiguous comma or a command
  // parameter is refused with a text that names the parameter and its value; the other
  // refusals are the model's own check messages.
  std::string message;
  int group = 0;  // n of Pn of the refused value
  int index = 0;  // its xx (1-based)
};

// Checks the file's values in section order. For a catalogued motor (P1-01 a whole
// number other than 0) P1-01 is checked alone and then the tail from P1-10; the motor
// constants in between are neither checked nor written. Otherwise every value of every
// section is checked. `groups` are the model's parameter groups (models::parameterGroups).
DownloadCheck checkDownload(const models::FileProfile& profile,
                            std::span<const models::ParameterGroup> groups,
                            const SectionTexts& sections);

}  // namespace tarvo::files
