#pragma once

#include <ostream>

#include "models/model.h"

// The parameter list of a model as CSV, so users and scripts can see what a drive holds:
// model,group,code,name,register,kind,min,max,decimals,servo_off,marked,choices
namespace tarvo::models {

void writeParameterListHeader(std::ostream& out);

// One line per parameter row of every group, in page and row order. The register is
// decimal (for the character-link model the group letter and two digits, "M01"); the
// kind is int or float (empty for the character-link model); limits are plain
// decimals; decimals as the tables hold them; servo_off True or False; marked True where
// the page stars the code ("*P2-29"; the code column holds it without the star); choices
// "value=item" pairs separated by ";" for a row chosen from a list, else empty.
void writeParameterList(std::ostream& out, Model model);

}  // namespace tarvo::models
