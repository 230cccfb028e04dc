/*
 * Builds one note per file line by walking the profile's sections in order. Each section has a
 * header line naming the group and its page caption, then valueCount value lines. Each value line
 * is matched to the group's row at the same index.
 */
#include "files/line_notes.h"

#include "files/parameter_file.h"
#include "params/write_report.h"

namespace tarvo::files {

std::vector<std::string> fileLineNotes(const models::FileProfile& profile,
                                       std::span<const models::ParameterGroup> groups,
                                       std::span<const std::string> lines, ShownText shown) {
  std::vector<std::string> notes(lines.size());
  std::size_t line = 0;
  for (const models::FileSection& section : profile.sections) {
    const models::ParameterGroup* group = models::findGroup(groups, section.group);
    // line advances past a header even when no note is written, so the value loop's own bound ends
    // the walk.
    if (line < notes.size()) {
      notes[line] = "P" + std::to_string(section.group);
      if (group != nullptr && !group->pageCaption.empty()) {
        notes[line] += "  " + shown(group->pageCaption);
      }
    }
    ++line;
    for (int index = 0; index < section.valueCount; ++index, ++line) {
      if (line >= notes.size()) {
        // Lines beyond the given text end the walk; lines past the layout keep empty notes.
        return notes;
      }
      const auto row = static_cast<std::size_t>(index);
      if (group == nullptr || row >= group->rows.size()) {
        // A value with no row in the model still gets a code: index 15 of group 8 gives
        // parameterCode(8, 16).
        notes[line] = parameterCode(section.group, index + 1);
        continue;
      }
      const models::ParameterRow& parameter = group->rows[row];
      std::string& note = notes[line];
      note = std::string(parameter.plainCode()) + "  " + shown(parameter.name);
      // When a meaning is found for the line's text, it is appended after " = ".
      if (const auto meaning = params::choiceMeaningOfText(parameter, lines[line])) {
        note += " = " + shown(*meaning);
      }
    }
  }
  return notes;
}

}  // namespace tarvo::files
