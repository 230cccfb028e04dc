/*
 * Compares two parameter sets by walking the profile's sections in file order and pairing the
 * texts at each position, so both sets are read by the same layout. compareParameterRows gives
 * every row in scope and marks rows with a placeholder motor constant as not compared.
 * compareParameterSets keeps only the rows that differ. sameValue does the value test on the texts
 * as downloadValueText gives them.
 */
#include "files/parameter_compare.h"

#include <algorithm>

#include "files/download_check.h"
#include "link/number_text.h"
#include "params/write_report.h"

namespace tarvo::files {
namespace {

std::string textAt(const SectionTexts& sections, std::size_t section, std::size_t index) {
  // A set shorter than the layout yields an empty text, which then compares as text against the
  // other side.
  if (section < sections.size() && index < sections[section].size()) {
    return sections[section][index];
  }
  return {};
}

// How many values of section `position` a download writes.
std::size_t writtenCount(const models::FileProfile& profile, std::size_t position) {
  const auto& writes = profile.download.groupWrites;
  // A section the download layout does not list writes nothing, so in WrittenByDownload scope it
  // gives no rows.
  if (position >= writes.size()) {
    return 0;
  }
  return static_cast<std::size_t>(writes[position].writeCount);
}

bool isPlaceholder(std::string_view text) {
  return text == models::kMotorConstantPlaceholder;
}

}  // namespace

bool sameValue(std::string_view left, std::string_view right) {
  const std::string leftText = downloadValueText(left);
  const std::string rightText = downloadValueText(right);
  const auto leftNumber = link::parseDecimal(leftText);
  const auto rightNumber = link::parseDecimal(rightText);
  // Numbers compare by value only when both sides parse; if only one does, as with "5" against "",
  // the texts must match exactly, so they differ.
  if (leftNumber && rightNumber) {
    return *leftNumber == *rightNumber;
  }
  return leftText == rightText;
}

std::vector<ParameterComparison> compareParameterRows(
    const models::FileProfile& profile, std::span<const models::ParameterGroup> groups,
    const SectionTexts& left, const SectionTexts& right, CompareScope scope) {
  std::vector<ParameterComparison> rows;
  for (std::size_t s = 0; s < profile.sections.size(); ++s) {
    const models::FileSection& section = profile.sections[s];
    const models::ParameterGroup* group = models::findGroup(groups, section.group);
    auto count = static_cast<std::size_t>(section.valueCount);
    if (scope == CompareScope::WrittenByDownload) {
      // Scope can only shorten the count: a writeCount larger than valueCount is capped by
      // std::min.
      count = std::min(count, writtenCount(profile, s));
    }
    for (std::size_t i = 0; i < count; ++i) {
      ParameterComparison row;
      ParameterDifference& values = row.values;
      values.group = section.group;
      values.index = static_cast<int>(i) + 1;
      if (group != nullptr && i < group->rows.size()) {
        values.row = &group->rows[i];
        values.code = params::plainCode(group->rows[i]);
        values.name = std::string(group->rows[i].name);
      } else {
        values.code = parameterCode(section.group, static_cast<int>(i) + 1);
      }
      values.left = textAt(left, s, i);
      values.right = textAt(right, s, i);
      // A placeholder on either side marks the row not compared, so differs stays false for it.
      row.compared = !isPlaceholder(values.left) && !isPlaceholder(values.right);
      row.differs = row.compared && !sameValue(values.left, values.right);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<ParameterDifference> compareParameterSets(
    const models::FileProfile& profile, std::span<const models::ParameterGroup> groups,
    const SectionTexts& left, const SectionTexts& right, CompareScope scope) {
  std::vector<ParameterDifference> differences;
  // Each row is moved out of the temporary vector, which lives until the loop ends.
  for (ParameterComparison& row : compareParameterRows(profile, groups, left, right, scope)) {
    if (row.differs) {
      differences.push_back(std::move(row.values));
    }
  }
  return differences;
}

}  // namespace tarvo::files
