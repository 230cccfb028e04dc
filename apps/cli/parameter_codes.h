#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"
#include "models/parameter_group.h"
#include "params/page_logic.h"

// Parameters named on the command line by their code, as the pages show it without the
// star: "P2-07" one parameter, "P2" a whole group. Case does not matter.
namespace tarvo::cli {

struct ParameterRef {
  const models::ParameterGroup* group = nullptr;
  const models::ParameterRow* row = nullptr;
};

std::optional<ParameterRef> findParameter(models::Model model, std::string_view code);

// "P2" (or "p2"): the group, when the model has it.
const models::ParameterGroup* findGroupByCode(models::Model model, std::string_view code);

// "P2-07=1500" split at the first "="; none without one or with nothing before it.
struct Assignment {
  std::string code;
  std::string value;
};
std::optional<Assignment> parseAssignment(std::string_view text);

// What a page row's input would hold for a typed value. The value is the drive's own
// (what `get` shows): rows whose page writes the picked item's index take the number
// as that index; the encoder list sends index + 1 above 7, so a value above 8 is
// index + 1 and 8 itself has no item (index -1, which every range refuses).
params::RowInput rowInputForValue(models::ValueSource source, std::string_view text);

}  // namespace tarvo::cli
