// tarvo alarm [reset|clear-history]: the alarm box's work: the present alarm and the
// history, their resets.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/json_text.h"
#include "models/alarm_profile.h"
#include "runtime/link/pause.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_commands.h"
#include "status/alarm_texts.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// The present alarm as lines ("present alarm: 3 OVER LOAD", its remedy where the model
// has one) and a JSON object. The name is the code's own: the loaders' stand-in text for
// code 0 belongs to their alarm box, which reads the code only while the alarm output says
// there is one.
struct PresentText {
  std::vector<std::string> lines;
  std::string json;
};

PresentText presentText(const models::AlarmProfile& alarms, const status::PresentAlarm& alarm) {
  const std::string name = ui::shownString(models::alarmName(alarms, alarm.code));
  std::string remedy;
  if (alarm.remedyIndex) {
    remedy = ui::shownString(status::remedyText(alarms, *alarm.remedyIndex));
    std::replace(remedy.begin(), remedy.end(), '\r', '\n');
  }
  PresentText text{{"present alarm: " + std::to_string(alarm.code) + " " + name}, {}};
  JsonObject json;
  json.add("code", alarm.code).add("name", name);
  if (!remedy.empty()) {
    text.lines.push_back(remedy);
    json.add("remedy", remedy);
  }
  text.json = json.text();
  return text;
}

}  // namespace

int runAlarm(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  const models::AlarmProfile& alarms = session->profile().alarms;
  link::AlarmAccess& drive = session->drive();
  const std::string action = options.arguments.empty() ? "" : options.arguments.front();

  if (action == "reset") {
    if (!link::runAndWait(drive.resetAlarm()).ok()) {
      return console.fail(ExitCode::DriveFailure,
                          "the drive did not take the alarm reset (" + session->where() + ")");
    }
    // The drive needs a moment before it reports the alarm state after a reset.
    link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(models::kResetPauseMs)));
  } else if (action == "clear-history") {
    if (!link::runAndWait(drive.resetAlarmHistory()).ok()) {
      return console.fail(ExitCode::DriveFailure,
                          "the drive did not take the history reset (" + session->where() + ")");
    }
    if (alarms.historyResetPauseMs > 0) {
      link::runAndWait(link::pauseAtLeast(std::chrono::milliseconds(alarms.historyResetPauseMs)));
    }
  }

  const auto present = link::runAndWait(status::readPresentAlarm(alarms, drive));
  if (!present) {
    return console.fail(ExitCode::DriveFailure,
                        "present alarm: no valid reply (" + session->where() + ")");
  }
  const auto history = link::runAndWait(status::readAlarmHistory(alarms, drive));
  if (!history) {
    return console.fail(ExitCode::DriveFailure,
                        "alarm history: no valid reply (" + session->where() + ")");
  }
  const PresentText shown = presentText(alarms, *present);
  std::vector<std::string> names;
  for (const std::string& name : *history) {
    names.push_back(ui::shownString(name));
  }
  if (console.json()) {
    std::vector<std::string> items;
    for (const std::string& name : names) {
      items.push_back(jsonString(name));
    }
    console.result(
        JsonObject().addRaw("present", shown.json).addRaw("history", jsonArray(items)).text());
    return exitStatus(ExitCode::Success);
  }
  for (const std::string& line : shown.lines) {
    console.result(line);
  }
  console.result("history (most recent first):");
  for (std::size_t i = 0; i < names.size(); ++i) {
    console.result("  " + std::to_string(i + 1) + ". " + names[i]);
  }
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
