#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/cli/parameter_codes.h"
#include "link/drive_value.h"
#include "models/model.h"
#include "models/page_profile.h"
#include "models/parameter_target.h"

// `tarvo set` writes all of its assignments or none: every one is looked up and checked
// (code, number, range; whether the servo must be off) before the first write goes out.
// Plain code: the range check is the drive link's own, handed in as a function.
namespace tarvo::cli {

// One CODE=VALUE, its parameter found.
struct SetRequest {
  ParameterRef parameter;
  std::string typed;  // the value as typed
};

// The assignments looked up in the model's tables, in order; on the first that is no
// CODE=VALUE or names no parameter of the model, none and the message.
struct SetRequests {
  std::vector<SetRequest> requests;
  std::string error;
};
SetRequests lookUpAssignments(models::Model model, std::span<const std::string> arguments);

// The drive link's check of a text for a parameter (link::ParameterAccess::checkWrite).
using ParameterCheck = std::function<link::WriteCheck(const models::ParameterTarget& target,
                                                      std::string_view text, bool asInteger)>;

// An assignment that passed: the text the write sends and its check (whose `shownAs` is
// what the read-back shows when the drive holds the value).
struct CheckedWrite {
  SetRequest request;
  std::string sentText;
  link::WriteCheck check;
};

struct SetPlan {
  std::vector<CheckedWrite> writes;   // every assignment, in order; none when one was refused
  std::vector<std::string> refusals;  // the refusal of each assignment that did not pass
  bool needsServoOff = false;         // a parameter among them is written only with it off
};

// Every request checked as its page row's write would check it (the same candidates,
// see params::chooseCandidate).
SetPlan checkAssignments(std::span<const SetRequest> requests, const ParameterCheck& check,
                         const models::RefusalMessages& refusals);

// The decimal places the parameter's values are shown with: "one decimal".
std::string decimalsText(const models::ParameterGroup& group, const models::ParameterRow& row);

// When the value the drive will show is another number than the one typed (the row's
// decimals round it): "P2-07: 12.55 written as 12.6 (one decimal)"; none otherwise.
std::optional<std::string> roundingNote(const CheckedWrite& write);

// What a set that ended early had done: "written: P2-07, P2-08; not written: P3-01".
// A list that is empty is named "none".
std::string writtenAndNotWritten(std::span<const std::string> written,
                                 std::span<const std::string> notWritten);

}  // namespace tarvo::cli
