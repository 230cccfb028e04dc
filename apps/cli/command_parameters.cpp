// tarvo get, tarvo set: parameters by their code, read and written as the pages do.
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/json_text.h"
#include "apps/cli/parameter_codes.h"
#include "link/port/run_and_wait.h"
#include "models/page_profile.h"
#include "params/parameter_reads.h"
#include "params/write_report.h"
#include "params/write_sequence.h"

namespace tarvo::cli {
namespace {

// One parameter asked for, or a whole group ("P2").
struct ReadRequest {
  const models::ParameterGroup* group = nullptr;
  const models::ParameterRow* row = nullptr;  // none: the whole group
};

struct ValueLine {
  std::string code;
  std::string name;
  std::string value;
};

void printValues(const std::vector<ValueLine>& lines, std::string_view listName, Console& console) {
  if (console.json()) {
    std::vector<std::string> items;
    items.reserve(lines.size());
    for (const ValueLine& line : lines) {
      items.push_back(JsonObject()
                          .add("code", line.code)
                          .add("name", line.name)
                          .add("value", line.value)
                          .text());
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
    code.append(code.size() < 7 ? 7 - code.size() : 0, ' ');
    code.append("  ").append(name).append("  ").append(line.value);
    console.result(code);
  }
}

std::string nameOf(const models::ParameterRow& row) {
  return std::string(row.name);
}

}  // namespace

int runGet(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  // Every code is looked up before anything goes on the wire.
  std::vector<ReadRequest> requests;
  for (const std::string& code : options.arguments) {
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
    if (request.row == nullptr) {
      const auto texts =
          link::runAndWait(params::readGroupTexts(*request.group, session->drive(), {}));
      if (!texts) {
        return console.fail(ExitCode::DriveFailure, params::groupReadFailureText(*request.group) +
                                                        " (" + session->where() + ")");
      }
      for (std::size_t i = 0; i < request.group->rows.size() && i < texts->size(); ++i) {
        const models::ParameterRow& row = request.group->rows[i];
        lines.push_back({params::plainCode(row), nameOf(row), (*texts)[i]});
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
    lines.push_back({params::plainCode(*request.row), nameOf(*request.row), *text});
  }
  printValues(lines, "parameters", console);
  return exitStatus(ExitCode::Success);
}

int runSet(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  struct WriteRequest {
    ParameterRef parameter;
    std::string value;
  };
  std::vector<WriteRequest> requests;
  for (const std::string& argument : options.arguments) {
    const std::optional<Assignment> assignment = parseAssignment(argument);
    if (!assignment) {
      return console.fail(ExitCode::BadInput,
                          "\"" + argument + "\" is no CODE=VALUE (e.g. P2-07=1500)");
    }
    const auto parameter = findParameter(target->model, assignment->code);
    if (!parameter) {
      return console.fail(ExitCode::BadInput, "unknown parameter \"" + assignment->code +
                                                  "\" for " +
                                                  std::string(models::modelName(target->model)));
    }
    requests.push_back({*parameter, assignment->value});
  }
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  const models::RefusalMessages& refusals = session->profile().pages.refusals;
  std::vector<ValueLine> written;
  for (const WriteRequest& request : requests) {
    const models::ParameterRow& row = *request.parameter.row;
    const std::string code = params::plainCode(row);
    const params::WriteResult result = link::runAndWait(
        params::writeRow(*request.parameter.group, row,
                         rowInputForValue(row.options.source, request.value), session->drive()));
    switch (result.outcome) {
      case params::WriteOutcome::WrongParameter:
        return console.fail(ExitCode::BadInput, params::refusalText(row, result.check, refusals));
      case params::WriteOutcome::ServoOn:
        return console.fail(ExitCode::DriveFailure,
                            std::string(models::kServoOnMessage) + "\n" + code +
                                ": written only with the servo off — not written");
      case params::WriteOutcome::ServoStateUnknown:
        return console.fail(
            ExitCode::DriveFailure,
            code + ": no reply to the servo-on check — not written (" + session->where() + ")");
      case params::WriteOutcome::Sent:
        break;
    }
    if (const auto report = params::writeReport(row, result, refusals)) {
      return console.fail(ExitCode::DriveFailure, *report + " (" + session->where() + ")");
    }
    written.push_back({code, std::string(row.name), result.readBack.value_or(result.sentText)});
  }
  printValues(written, "written", console);
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
