#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/file_profile.h"
#include "models/parameter_group.h"

// What each line of a parameter file stands for, as the model's readers take the lines
// by position: a group's header names its page, a value line its parameter's code and
// name and, for a parameter chosen from a list, the item its number stands for. Shown
// beside a file's lines, which stay as they are.
namespace tarvo::files {

// Where a text is shown, it is put in the user's language first.
using ShownText = std::string (*)(std::string_view);

// One note per line of `lines` (empty for lines past the model's layout).
std::vector<std::string> fileLineNotes(const models::FileProfile& profile,
                                       std::span<const models::ParameterGroup> groups,
                                       std::span<const std::string> lines, ShownText shown);

}  // namespace tarvo::files
