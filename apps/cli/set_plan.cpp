/*
 * Prepares `tarvo set` so that it writes all of its assignments or none. lookUpAssignments turns
 * CODE=VALUE arguments into parameter rows and stops at the first bad one. checkAssignments runs
 * each row through the same candidate choice its page uses, with the range check supplied by the
 * caller, and keeps the writes only if nothing was refused. decimalsText and roundingNote explain
 * a checked value that the drive will show differently from the one typed. writtenAndNotWritten
 * reports a set that stopped early.
 */
#include "apps/cli/set_plan.h"

#include "apps/cli/report_texts.h"
#include "link/number_text.h"
#include "params/page_logic.h"
#include "params/write_report.h"

namespace tarvo::cli {
namespace {

std::string listOrNone(std::span<const std::string> codes) {
  return codes.empty() ? std::string("none") : listText(codes);
}

}  // namespace

SetRequests lookUpAssignments(models::Model model, std::span<const std::string> arguments) {
  SetRequests looked;
  for (const std::string& argument : arguments) {
    const std::optional<Assignment> assignment = parseAssignment(argument);
    if (!assignment) {
      // The first bad argument ends the lookup: the requests found so far are dropped and only the
      // message is returned.
      return {{}, "\"" + argument + "\" is no CODE=VALUE (e.g. P2-07=1500)"};
    }
    const auto parameter = findParameter(model, assignment->code);
    if (!parameter) {
      return {{},
              "unknown parameter \"" + assignment->code + "\" for " +
                  std::string(models::modelName(model))};
    }
    looked.requests.push_back({*parameter, assignment->value});
  }
  return looked;
}

SetPlan checkAssignments(std::span<const SetRequest> requests, const ParameterCheck& check,
                         const models::RefusalMessages& refusals) {
  SetPlan plan;
  for (const SetRequest& request : requests) {
    const models::ParameterRow& row = *request.parameter.row;
    const models::ParameterTarget target = models::targetOf(*request.parameter.group, row);
    // The typed value is turned into what the row's input would hold, and chooseCandidate tries
    // its candidates through the check. The lambda binds this row's target so the caller's check
    // sees the full target.
    params::ChosenCandidate chosen = params::chooseCandidate(
        row.options.source, rowInputForValue(row.options.source, request.typed),
        [&check, &target](std::string_view text, bool asInteger) {
          return check(target, text, asInteger);
        });
    if (!chosen.text) {
      // A refused assignment does not stop the loop, so every refusal is collected and reported in
      // one pass.
      plan.refusals.push_back(params::refusalText(row, chosen.check, refusals));
      continue;
    }
    // needsServoOff is set if any accepted row needs the servo off.
    plan.needsServoOff = plan.needsServoOff || row.servoOff;
    plan.writes.push_back({request, std::move(*chosen.text), std::move(chosen.check)});
  }
  if (!plan.refusals.empty()) {
    // All or none: one refusal empties the writes, even those that passed.
    plan.writes.clear();
  }
  return plan;
}

std::string decimalsText(const models::ParameterGroup& group, const models::ParameterRow& row) {
  // The character link keeps decimal places; the register tables a rounding exponent.
  const int places =
      group.letter != 0 ? static_cast<int>(row.record.Decimals) : -row.descriptor.roundingExponent;
  if (places <= 0) {
    return "whole numbers";
  }
  switch (places) {
    case 1:
      return "one decimal";
    case 2:
      return "two decimals";
    case 3:
      return "three decimals";
    default:
      return std::to_string(places) + " decimals";
  }
}

std::optional<std::string> roundingNote(const CheckedWrite& write) {
  const std::optional<double> typed = link::parseDecimal(write.request.typed);
  const std::optional<double> shown = link::parseDecimal(write.check.shownAs);
  // The strings are compared as numbers, so "12.50" against "12.5" gives no note. If either side
  // does not parse as a number, no note is given either.
  if (!typed || !shown || *typed == *shown) {
    return std::nullopt;
  }
  const models::ParameterRow& row = *write.request.parameter.row;
  return params::plainCode(row) + ": " + write.request.typed + " written as " +
         write.check.shownAs + " (" + decimalsText(*write.request.parameter.group, row) + ")";
}

std::string writtenAndNotWritten(std::span<const std::string> written,
                                 std::span<const std::string> notWritten) {
  return "written: " + listOrNone(written) + "; not written: " + listOrNone(notWritten);
}

}  // namespace tarvo::cli
