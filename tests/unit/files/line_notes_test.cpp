/*
 * Checks the per-line notes that fileLineNotes gives a parameter file. For every model, a set of
 * all "0" values is turned into file lines by parameterFileLines, one extra line is appended past
 * the layout, and the notes must match one to one. The header note must start with the group, the
 * first value's note with its plain code and name, and the extra line's note must be empty. A
 * second check sets a KV-300 choice parameter and expects its note to end with that choice's
 * meaning.
 */
#include "files/line_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "files/parameter_file.h"
#include "models/model_profile.h"

namespace tarvo::files {
namespace {

// Handed to fileLineNotes as its text converter; it returns each text as it stands, so expected
// notes can be built from the raw values.
std::string asWritten(std::string_view text) {
  return std::string(text);
}

// Every line of a model's file is named by position: headers by their page, values by
// their parameter, a list parameter's number by its item; lines past the layout get none.
TEST(FileLineNotes, EachLineIsNamedByItsPositionInTheModelsLayout) {
  for (const models::Model model : models::kAllModels) {
    const models::ModelProfile& profile = models::modelProfile(model);
    SectionTexts texts;
    for (const models::FileSection& section : profile.files.sections) {
      // One "0" for each value the section declares, so the file has exactly the layout's line
      // count and the appended "extra" is the only line past it.
      texts.emplace_back(static_cast<std::size_t>(section.valueCount), "0");
    }
    std::vector<std::string> lines = parameterFileLines(profile.files, texts);
    lines.emplace_back("extra");
    const std::vector<std::string> notes =
        fileLineNotes(profile.files, profile.groups, lines, &asWritten);
    ASSERT_EQ(notes.size(), lines.size()) << models::modelName(model);
    const models::FileSection& first = profile.files.sections.front();
    EXPECT_EQ(notes[0].rfind("P" + std::to_string(first.group), 0), 0U) << notes[0];
    const models::ParameterGroup& group = *models::findGroup(profile.groups, first.group);
    EXPECT_EQ(
        notes[1].rfind(
            std::string(group.rows[0].plainCode()) + "  " + std::string(group.rows[0].name), 0),
        0U)
        << notes[1];
    // Notes come back one per line, and a line the layout does not cover gets an empty note rather
    // than being dropped.
    EXPECT_EQ(notes.back(), "") << "a line past the model's layout";
  }

  // KV-300: Control Mode's number is named by its item.
  const models::ModelProfile& kv300 = models::modelProfile(models::Model::Kv300);
  SectionTexts texts;
  for (const models::FileSection& section : kv300.files.sections) {
    texts.emplace_back(static_cast<std::size_t>(section.valueCount), "0");
  }
  texts[1][0] = "2";  // P2-01
  const std::vector<std::string> lines = parameterFileLines(kv300.files, texts);
  const std::vector<std::string> notes =
      fileLineNotes(kv300.files, kv300.groups, lines, &asWritten);
  const models::ParameterRow& controlMode = *models::findGroup(kv300.groups, 2)->findRow("*P2-01");
  // One header line, then P1's values, then P2's header, then P2-01. With KV-300's 20 P1 values
  // this is 1 + 20 + 1 = 22.
  const std::size_t line = 1 + static_cast<std::size_t>(kv300.files.sections[0].valueCount) + 1;
  // A choice parameter's note shows the code, two blanks, the name, " = " and the row's meaning
  // for the chosen value 2.
  EXPECT_EQ(notes[line], "P2-01  Control Mode = " + std::string(*controlMode.choiceMeaning(2)));
}

}  // namespace
}  // namespace tarvo::files
