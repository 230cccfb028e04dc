#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/file_profile.h"

// The parameter file of a drive model as plain text: one header line per section, then
// one value line per parameter, every line ended by CR LF. Readers take the value lines
// by position and never check the headers, so a file is only meaningful for the model
// that wrote it.
namespace tarvo::files {

// The value texts of one parameter set: one list per section of the model's file, in
// section order, each in parameter order (Pn-01 first).
using SectionTexts = std::vector<std::vector<std::string>>;

// The code of parameter `index` (1-based) of group `group`: "P2-07".
std::string parameterCode(int group, int index);

// A catalogued motor (P1-01 a whole number other than 0): the motor constants P1-02 to
// P1-09 become "default". Does nothing when the first section is not P1 or too short.
void applyMotorIdRule(SectionTexts& sections);

// Whether the file's P1-01 names a catalogued motor (a whole number other than 0).
bool motorIsCatalogued(const SectionTexts& sections);

// The file's lines without their ends: every section's header, then its value texts. A
// section with fewer texts than the model's layout gets empty lines, so the file always
// has the model's line count.
std::vector<std::string> parameterFileLines(const models::FileProfile& profile,
                                            const SectionTexts& sections);

// The whole file: parameterFileLines, each followed by CR LF.
std::string parameterFileText(const models::FileProfile& profile, const SectionTexts& sections);

// Reads a file's value lines by position: for each section of the model one header line
// is skipped unchecked and the next valueCount lines are taken. Lines end with LF or
// CR LF; a missing line reads as an empty text. Bytes that are not printable ASCII stay
// in the texts (the download check refuses them).
SectionTexts readParameterFile(const models::FileProfile& profile, std::string_view bytes);

// Every line of a text, without its end (LF or CR LF), as the viewer shows it. A last
// line without an end counts; an end at the very end adds no empty line.
std::vector<std::string> textLines(std::string_view bytes);

// Every file this suite writes ends each line, the last one too. A last line without its
// end (no LF after it, or a CR alone) means the file was cut off while it was written or
// copied, mid-value perhaps ("-260.0" cut to "-26"): the 1-based number of that line, or
// none when the text ends with a line end (or is empty).
std::optional<std::size_t> unendedLastLine(std::string_view bytes);

// The refusal of a file whose last line has no end, naming the line.
std::string unendedLineMessage(std::size_t line);

}  // namespace tarvo::files
