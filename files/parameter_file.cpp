/*
 * Converts a parameter set between per-section value texts and the model's line-based file text.
 * Writing emits each profile section's header and then its value lines, padding any missing
 * values. Reading splits the bytes with textLines and takes the value lines purely by position.
 * The motor-ID rule overwrites the first section's constant range when its ID text is catalogued.
 * unendedLastLine finds a truncated last line, and unendedLineMessage words the refusal.
 */
#include "files/parameter_file.h"

#include <algorithm>
#include <cstddef>

#include "params/page_logic.h"

namespace tarvo::files {
namespace {

// The model constants are 1-based parameter indices; subtracting one turns them into positions
// within a section's vector.
constexpr std::size_t kMotorIdPosition = models::kMotorIdParameter.index - 1;
constexpr std::size_t kFirstConstantPosition = models::kFirstMotorConstantIndex - 1;
constexpr std::size_t kLastConstantPosition = models::kLastMotorConstantIndex - 1;

}  // namespace

bool motorIsCatalogued(const SectionTexts& sections) {
  // An empty set, or a first section too short to reach the ID, counts as not catalogued, so the
  // rule below never fires on it.
  if (sections.empty() || sections.front().size() <= kMotorIdPosition) {
    return false;
  }
  // The page's rule on the file's text: no whole number counts as no catalogue ID.
  return params::motorIsCatalogued(sections.front()[kMotorIdPosition]).value_or(false);
}

void applyMotorIdRule(SectionTexts& sections) {
  // The rule needs the whole constant range to be present; a first section that stops inside the
  // range is left untouched rather than partly overwritten.
  if (!motorIsCatalogued(sections) || sections.front().size() <= kLastConstantPosition) {
    return;
  }
  for (std::size_t i = kFirstConstantPosition; i <= kLastConstantPosition; ++i) {
    sections.front()[i] = std::string(models::kMotorConstantPlaceholder);
  }
}

std::vector<std::string> parameterFileLines(const models::FileProfile& profile,
                                            const SectionTexts& sections) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(models::parameterFileLineCount(profile)));
  for (std::size_t s = 0; s < profile.sections.size(); ++s) {
    const models::FileSection& section = profile.sections[s];
    lines.emplace_back(section.header);
    for (std::size_t i = 0; i < static_cast<std::size_t>(section.valueCount); ++i) {
      // A missing section or value becomes an empty line, so the line count still follows the
      // profile. For example, a section of 3 values given 2 texts yields header, text, text, "".
      const bool present = s < sections.size() && i < sections[s].size();
      lines.push_back(present ? sections[s][i] : std::string());
    }
  }
  return lines;
}

std::string parameterFileText(const models::FileProfile& profile, const SectionTexts& sections) {
  std::string text;
  for (const std::string& line : parameterFileLines(profile, sections)) {
    text += line;
    text += models::kParameterFileLineEnd;
  }
  return text;
}

std::vector<std::string> textLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // find gives npos when no LF is left, and substr(0, npos) then takes the rest. "a\r\nb\n" yields
  // "a" and "b"; the loop then ends on empty bytes, adding no trailing empty line.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A CR is dropped only directly before an LF or at the very end of the text.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.emplace_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::size_t> unendedLastLine(std::string_view bytes) {
  if (bytes.empty() || bytes.back() == '\n') {
    return std::nullopt;
  }
  // The unended line comes after every LF. For "a\nb" there is one LF, so the answer is 2; for
  // "x\r" there are no LFs, so the answer is 1.
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
}

std::string unendedLineMessage(std::size_t line) {
  return "line " + std::to_string(line) +
         " has no line end: the file was cut off (every line of a parameter file ends with "
         "CR LF)";
}

SectionTexts readParameterFile(const models::FileProfile& profile, std::string_view bytes) {
  const std::vector<std::string> lines = textLines(bytes);
  std::size_t next = 0;
  // Past the end it returns empty without advancing, so a short file reads as empty texts for
  // every remaining value.
  auto takeLine = [&lines, &next]() -> std::string {
    return next < lines.size() ? lines[next++] : std::string();
  };
  SectionTexts sections;
  sections.reserve(profile.sections.size());
  for (const models::FileSection& section : profile.sections) {
    takeLine();  // the header, not checked
    std::vector<std::string>& values = sections.emplace_back();
    values.reserve(static_cast<std::size_t>(section.valueCount));
    for (int i = 0; i < section.valueCount; ++i) {
      values.push_back(takeLine());
    }
  }
  return sections;
}

std::string parameterCode(int group, int index) {
  // Indexes below 10 get one leading zero; 10 and above are written as they are, so group 3, index
  // 12 gives "P3-12".
  return "P" + std::to_string(group) + "-" + (index < 10 ? "0" : "") + std::to_string(index);
}

}  // namespace tarvo::files
