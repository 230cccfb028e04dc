// tarvo get, tarvo set: parameters by their code, read and written as the pages do.
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/json_text.h"
#include "apps/cli/parameter_codes.h"
#include "apps/cli/set_plan.h"
#include "link/number_text.h"
#include "models/page_profile.h"
#include "params/parameter_reads.h"
#include "params/write_report.h"
#include "params/write_sequence.h"
#include "runtime/link/run_and_wait.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// One parameter asked for, or a whole group ("P2").
struct ReadRequest {
  // Always set; for a single parameter it is the group the row belongs to.
  const models::ParameterGroup* group = nullptr;
  const models::ParameterRow* row = nullptr;  // none: the whole group
};

// One printed line of get or set output.
struct ValueLine {
  std::string code;
  std::string name;
  std::string value;
  std::string meaning;  // what the value stands for, for a parameter chosen from a list
};

// A row's value as read, with its meaning where the row is chosen from a list.
ValueLine valueLine(const models::ParameterRow& row, const std::string& text) {
  // meaning stays empty when choiceMeaningOfText yields nothing for this row and text.
  std::string meaning;
  if (const auto item = params::choiceMeaningOfText(row, text)) {
    meaning = ui::shownString(*item);
  }
  return {params::plainCode(row), ui::shownString(row.name), ui::shownString(text), meaning};
}

// Prints the lines under listName in JSON, leaving out empty meanings. Otherwise it prints one
// aligned line each: the code, the name padded to the widest name, the value, and the meaning in
// parentheses.
void printValues(const std::vector<ValueLine>& lines, std::string_view listName, Console& console) {
  if (console.json()) {
    std::vector<std::string> items;
    items.reserve(lines.size());
    for (const ValueLine& line : lines) {
      JsonObject item;
      item.add("code", line.code).add("name", line.name).add("value", line.value);
      if (!line.meaning.empty()) {
        item.add("meaning", line.meaning);
      }
      items.push_back(item.text());
    }
    console.result(JsonObject().addRaw(listName, jsonArray(items)).text());
    return;
  }
  std::size_t nameWidth = 0;
  for (const ValueLine& line : lines) {
    nameWidth = std::max(nameWidth, line.name.size());
  }
  for (const ValueLine& line : lines) {
    std::string name = line.name;
    name.append(nameWidth - name.size(), ' ');
    std::string code = line.code;
    // Codes shorter than 7 characters are padded to 7; for example, a 5-character code gets 2
    // spaces. Longer codes are not padded, and two more spaces always follow.
    code.append(code.size() < 7 ? 7 - code.size() : 0, ' ');
    code.append("  ").append(name).append("  ").append(line.value);
    if (!line.meaning.empty()) {
      code.append(" (").append(line.meaning).append(")");
    }
    console.result(code);
  }
}

}  // namespace

// Reads each requested parameter or whole group in argument order, then prints all values
// together. Any read failure or interrupt ends the command with nothing printed.
int runGet(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  // Every code is looked up before anything goes on the wire.
  std::vector<ReadRequest> requests;
  for (const std::string& code : options.arguments) {
    // A single parameter is tried before a group, so a code matching both is read as the one
    // parameter.
    if (const auto parameter = findParameter(target->model, code)) {
      requests.push_back({parameter->group, parameter->row});
    } else if (const models::ParameterGroup* group = findGroupByCode(target->model, code)) {
      requests.push_back({group, nullptr});
    } else {
      return console.fail(ExitCode::BadInput, "unknown parameter \"" + code + "\" for " +
                                                  std::string(models::modelName(target->model)));
    }
  }
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  std::vector<ValueLine> lines;
  for (const ReadRequest& request : requests) {
    // Checked before each request. Values already read are discarded, not printed.
    if (interruptRequested()) {
      return console.interrupted("nothing was printed");
    }
    if (request.row == nullptr) {
      const auto texts =
          link::runAndWait(params::readGroupTexts(*request.group, session->drive(), {}));
      if (!texts) {
        return console.fail(ExitCode::DriveFailure, params::groupReadFailureText(*request.group) +
                                                        " (" + session->where() + ")");
      }
      // Rows are paired with texts only up to the shorter of the two lists.
      for (std::size_t i = 0; i < request.group->rows.size() && i < texts->size(); ++i) {
        const models::ParameterRow& row = request.group->rows[i];
        lines.push_back(valueLine(row, (*texts)[i]));
      }
      continue;
    }
    const auto text = link::runAndWait(
        params::readTargetText(models::targetOf(*request.group, *request.row), session->drive()));
    if (!text) {
      return console.fail(ExitCode::DriveFailure,
                          params::plainCode(*request.row) +
                              ": no reply from the drive — value not read (" + session->where() +
                              ")");
    }
    lines.push_back(valueLine(*request.row, *text));
  }
  printValues(lines, "parameters", console);
  return exitStatus(ExitCode::Success);
}

// Runs the checks in a fixed order: lookup, then range checks, then the servo state. Any of these
// failing writes nothing. Only then does it write each parameter in plan order, stopping at the
// first failure.
int runSet(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  const SetRequests looked = lookUpAssignments(target->model, options.arguments);
  if (!looked.error.empty()) {
    return console.fail(ExitCode::BadInput, looked.error + "; nothing was written");
  }
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  link::DriveLink& drive = session->drive();
  const models::RefusalMessages& refusals = session->profile().pages.refusals;
  // Every assignment passes its range check before the first write goes out.
  const SetPlan plan = checkAssignments(
      looked.requests,
      [&drive](const models::ParameterTarget& parameter, std::string_view text, bool asInteger) {
        return drive.checkWrite(parameter, text, asInteger);
      },
      refusals);
  // Every refusal is listed, one per line, not just the first.
  if (!plan.refusals.empty()) {
    std::string text;
    for (const std::string& refusal : plan.refusals) {
      text += refusal + "\n";
    }
    return console.fail(ExitCode::BadInput, text + "nothing was written");
  }
  // And the servo is off, when a parameter among them is written only then.
  if (plan.needsServoOff) {
    // The servo state is read once, before any write. Each write can still report ServoOn or
    // ServoStateUnknown on its own.
    const auto servoOn = link::runAndWait(drive.checkServoOn());
    if (!servoOn) {
      return console.fail(ExitCode::DriveFailure, "no reply to the servo-on check (" +
                                                      session->where() + "); nothing was written");
    }
    if (*servoOn) {
      return console.fail(ExitCode::DriveFailure,
                          ui::shownString(models::kServoOnMessage) +
                              "\nparameters among them are written only with the servo off; "
                              "nothing was written");
    }
  }

  std::vector<ValueLine> written;
  std::vector<std::string> writtenCodes;
  // The codes not written yet, from the write at `index` on.
  const auto notWrittenFrom = [&plan](std::size_t index) {
    std::vector<std::string> codes;
    for (std::size_t i = index; i < plan.writes.size(); ++i) {
      codes.push_back(params::plainCode(*plan.writes[i].request.parameter.row));
    }
    return codes;
  };
  // A failure after some writes says which were written, so nobody has to guess what the
  // drive holds now. `next` is the first write not sent; a write whose acknowledgement or
  // read-back failed is between the two lists, and its own report says so.
  const auto failAt = [&](std::size_t index, std::size_t next, ExitCode code,
                          const std::string& text) {
    // Only when nothing was written and the failing write was never sent does the caller's exit
    // code stand. Otherwise the exit is DriveFailure, and the written and not-written codes are
    // also given as "done" in JSON.
    if (writtenCodes.empty() && next == index) {
      return console.fail(code, text + "; nothing was written");
    }
    const std::string done = writtenAndNotWritten(writtenCodes, notWrittenFrom(next));
    return console.fail(ExitCode::DriveFailure, text + "\n" + done, JsonObject().add("done", done));
  };
  for (std::size_t index = 0; index < plan.writes.size(); ++index) {
    if (interruptRequested()) {
      return console.interrupted(writtenAndNotWritten(writtenCodes, notWrittenFrom(index)));
    }
    const CheckedWrite& write = plan.writes[index];
    const models::ParameterRow& row = *write.request.parameter.row;
    const std::string code = params::plainCode(row);
    const params::WriteResult result = link::runAndWait(
        params::writeRow(*write.request.parameter.group, row,
                         rowInputForValue(row.options.source, write.request.typed), drive));
    // These three outcomes mean the write never went out, so next equals index and the code counts
    // as not written.
    switch (result.outcome) {
      case params::WriteOutcome::WrongParameter:
        return failAt(index, index, ExitCode::BadInput,
                      params::refusalText(row, result.check, refusals));
      case params::WriteOutcome::ServoOn:
        return failAt(index, index, ExitCode::DriveFailure,
                      ui::shownString(models::kServoOnMessage) + "\n" + code +
                          ": written only with the servo off — not written");
      case params::WriteOutcome::ServoStateUnknown:
        return failAt(
            index, index, ExitCode::DriveFailure,
            code + ": no reply to the servo-on check — not written (" + session->where() + ")");
      case params::WriteOutcome::Sent:
        break;
    }
    // Example: writes A, B and C, where B is unacknowledged. failAt(1, 2) lists A as written and C
    // as not written, and B's own report tells that its state is unknown.
    if (const auto report = params::writeReport(row, result, refusals)) {
      // Unacknowledged or not read back: whether the drive took it is not known.
      return failAt(index, index + 1, ExitCode::DriveFailure,
                    *report + " (" + session->where() + ")");
    }
    if (const std::optional<std::string> note = roundingNote(write)) {
      console.message(*note);
    }
    writtenCodes.push_back(code);
    // The printed value is the read-back value when there is one, else the text that was sent.
    written.push_back(valueLine(row, result.readBack.value_or(result.sentText)));
  }
  // Printed only after every write has succeeded. Earlier failures report through failAt instead.
  printValues(written, "written", console);
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
