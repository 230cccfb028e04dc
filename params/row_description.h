#pragma once

#include <string>
#include <string_view>

#include "models/parameter_group.h"

// What a parameter row's tool tip says of it: its code and name, the range the drive
// takes with the unit its name gives, the list items a number stands for, and whether it
// is written only with the servo off.
namespace tarvo::params {

// The unit a row's name ends with, without its brackets ("Mode CHG Time[ms]": "ms");
// empty when the name names none.
std::string_view rowUnit(std::string_view name);

// Where a text is shown, it is put in the user's language first.
using ShownText = std::string (*)(std::string_view);

// The lines of a row's description, ended by newlines but the last. `characterLink`
// says which table holds the row's range (the character link's record, else the
// register descriptor).
std::string rowDescription(const models::ParameterRow& row, bool characterLink, ShownText shown);

}  // namespace tarvo::params
