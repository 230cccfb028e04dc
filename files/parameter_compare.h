#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "models/file_profile.h"
#include "models/parameter_group.h"

// Two parameter sets of one model side by side, parameter by parameter: a file and what
// a drive holds, or two files. Used to check that a download took, and to show what a
// download would change before anything is written.
namespace tarvo::files {

// Which parameters count.
enum class CompareScope {
  EveryParameter,     // every value line of the file
  WrittenByDownload,  // only those a download writes (e.g. not KV-200S P8-16 to P8-20)
};

struct ParameterDifference {
  int group = 0;                              // n of Pn
  int index = 0;                              // xx (1-based)
  std::string code;                           // "P2-07"
  std::string name;                           // the parameter's name on its page
  std::string left;                           // the first set's text ("" where the set has no line)
  std::string right;                          // the second set's text
  const models::ParameterRow* row = nullptr;  // the page's row, where the model has one
};

// Whether two value texts stand for the same value: equal as decimal numbers when both
// are numbers ("0.50" and "0.5", the character link's "0012.3" and "12.3"), else equal as
// texts. A decimal comma counts as the point.
bool sameValue(std::string_view left, std::string_view right);

// One parameter of both sets, as a side-by-side view shows it.
struct ParameterComparison {
  ParameterDifference values;  // code, name and both texts
  bool compared = true;        // false for a "default" motor constant
  bool differs = false;
};

// Every parameter in scope, in file order, with whether it differs.
std::vector<ParameterComparison> compareParameterRows(
    const models::FileProfile& profile, std::span<const models::ParameterGroup> groups,
    const SectionTexts& left, const SectionTexts& right, CompareScope scope);

// The parameters whose values differ, in file order. A motor constant that either set
// holds as "default" (a catalogued motor) is not compared: neither a file nor a download
// gives it a value.
std::vector<ParameterDifference> compareParameterSets(
    const models::FileProfile& profile, std::span<const models::ParameterGroup> groups,
    const SectionTexts& left, const SectionTexts& right, CompareScope scope);

}  // namespace tarvo::files
