// tarvo status [--watch]: the status block and the terminals, as the main window shows them.
#include <optional>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/json_text.h"
#include "runtime/link/run_and_wait.h"
#include "status/alarm_commands.h"
#include "status/status_texts.h"
#include "status/terminal_lamps.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// One pass's readings, gathered before anything is printed. alarms points at the session profile's
// alarm names; alarm stays empty when its read gets no valid reply.
struct StatusRead {
  const models::AlarmProfile* alarms = nullptr;
  std::optional<status::PresentAlarm> alarm;  // none when its read got no valid reply
  std::vector<status::StatusText> items;
  std::vector<status::LampState> inputs;
  std::vector<status::LampState> outputs;
};

// The label beside the lamp of `state` (lamps are listed in profile order).
std::string_view lampLabel(std::span<const models::TerminalLamp> lamps, std::size_t index) {
  // An index past the profile's lamps gives an empty label instead of reading out of range, so a
  // drive that reports more terminals than the profile lists still prints.
  return index < lamps.size() ? lamps[index].label : std::string_view();
}

// One object per lamp state the drive reported, labelled by its position in the profile's lamp
// list.
std::string lampsJson(std::span<const models::TerminalLamp> lamps,
                      const std::vector<status::LampState>& states) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < states.size(); ++i) {
    items.push_back(JsonObject()
                        .add("name", ui::shownString(lampLabel(lamps, i)))
                        .add("on", states[i].on)
                        .text());
  }
  return jsonArray(items);
}

std::string lampsLine(std::span<const models::TerminalLamp> lamps,
                      const std::vector<status::LampState>& states) {
  std::string line;
  for (std::size_t i = 0; i < states.size(); ++i) {
    // For example, lamps labelled "FWD" (on) and "REV" (off) give "FWD on  REV off": two spaces
    // between entries, none before the first.
    line += (i == 0 ? "" : "  ") + ui::shownString(lampLabel(lamps, i)) +
            (states[i].on ? " on" : " off");
  }
  return line;
}

// The present alarm's own name for its code, in the user's language.
std::string alarmName(const StatusRead& read) {
  // Precondition: read.alarm holds a value and read.alarms is set. Both callers check read.alarm
  // before calling.
  return ui::shownString(models::alarmName(*read.alarms, read.alarm->code));
}

// Prints one read either as a single JSON object (alarm, status items, inputs, outputs) or as text
// lines: the status items with their names padded to one width, then the alarm, inputs and outputs
// lines. Each text.item indexes the profile's status items.
void printStatus(const models::StatusProfile& profile, const StatusRead& read, Console& console) {
  if (console.json()) {
    std::vector<std::string> items;
    for (const status::StatusText& text : read.items) {
      const models::StatusItem& item = profile.items[text.item];
      items.push_back(JsonObject()
                          .add("item", item.caption)
                          .add("name", ui::shownString(item.name))
                          .add("value", ui::shownString(text.text))
                          .text());
    }
    console.result(
        JsonObject()
            .addRaw(
                "alarm",
                read.alarm
                    ? JsonObject().add("code", read.alarm->code).add("name", alarmName(read)).text()
                    : std::string("null"))
            .addRaw("status", jsonArray(items))
            .addRaw("inputs", lampsJson(profile.inputLamps, read.inputs))
            .addRaw("outputs", lampsJson(profile.outputLamps, read.outputs))
            .text());
    return;
  }
  // The widest shown name sets the column, so the values line up; with names of 5 and 8
  // characters, the 5-character one gets 3 spaces.
  std::size_t nameWidth = 0;
  for (const status::StatusText& text : read.items) {
    nameWidth = std::max(nameWidth, ui::shownString(profile.items[text.item].name).size());
  }
  for (const status::StatusText& text : read.items) {
    const models::StatusItem& item = profile.items[text.item];
    std::string name = ui::shownString(item.name);
    // nameWidth is at least every name's size by construction, so the pad count never goes
    // negative.
    name.append(nameWidth - name.size(), ' ');
    console.result(std::string(item.caption) + "  " + name + "  " + ui::shownString(text.text));
  }
  console.result(read.alarm ? "alarm:   " + std::to_string(read.alarm->code) + " " + alarmName(read)
                            : std::string("alarm:   (no valid reply)"));
  console.result("inputs:  " + lampsLine(profile.inputLamps, read.inputs));
  console.result("outputs: " + lampsLine(profile.outputLamps, read.outputs));
}

}  // namespace

// Opens the session, then reads the status block, the terminals and the present alarm, and prints
// them. Without --watch that happens once; with --watch it repeats until interrupted or until
// --count reads are done. A failed status or terminal read ends the command with DriveFailure,
// even after earlier reads in a watch.
int runStatus(const CliOptions& options, Console& console) {
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  const models::StatusProfile& profile = session->profile().status;
  link::StatusAccess& drive = session->drive();
  int reads = 0;
  // A do-while, so there is always at least one read, with or without --watch.
  do {
    if (interruptRequested()) {
      // Ctrl-C is how a watch ends once it has shown the status; before that, and for a
      // single read, the command was stopped before it did its work.
      if (options.watch && reads > 0) {
        break;
      }
      return console.interrupted("the status was not read");
    }
    const auto values = link::runAndWait(drive.readStatusBlock({}));
    if (!values) {
      return console.fail(
          ExitCode::DriveFailure,
          "status: " + link::describeBusError(values.error()) + " (" + session->where() + ")");
    }
    const auto terminals = link::runAndWait(drive.readTerminals());
    if (!terminals) {
      return console.fail(ExitCode::DriveFailure,
                          "terminals: " + link::describeBusError(terminals.error()) + " (" +
                              session->where() + ")");
    }
    StatusRead read;
    read.alarms = &session->profile().alarms;
    // A failed alarm read does not stop the command: the alarm is left empty and printed as "(no
    // valid reply)", or as null in JSON.
    read.alarm =
        link::runAndWait(status::readPresentAlarm(session->profile().alarms, session->drive()));
    read.items = status::statusTexts(profile, *values);
    read.inputs = status::inputLampStates(profile, terminals->inputs);
    read.outputs = status::outputLampStates(profile, terminals->outputs);
    // In text watch mode a blank line separates one block from the next; none is printed before
    // the first block or in JSON mode.
    if (options.watch && !console.json() && reads > 0) {
      console.result("");
    }
    printStatus(profile, read, console);
    ++reads;
  } while (options.watch && !interruptRequested() && (!options.count || reads < *options.count));
  return exitStatus(ExitCode::Success);
}

}  // namespace tarvo::cli
