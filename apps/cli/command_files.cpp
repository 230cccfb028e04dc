// tarvo upload, download, verify, diff: the parameter file as the loaders write and read
// it, with the download's checks and plan.
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/drive_session.h"
#include "apps/cli/interrupt.h"
#include "apps/cli/json_text.h"
#include "apps/cli/report_texts.h"
#include "files/download_check.h"
#include "files/download_plan.h"
#include "files/download_run.h"
#include "files/download_session.h"
#include "files/parameter_compare.h"
#include "files/parameter_file.h"
#include "files/parameter_set_read.h"
#include "files/text_file.h"
#include "params/write_report.h"
#include "runtime/link/run_and_wait.h"
#include "ui/language.h"

namespace tarvo::cli {
namespace {

// The name of a group by number for failure texts, as "P3" for group 3.
std::string groupName(int group) {
  return "P" + std::to_string(group);
}

// The drive's whole parameter set with a progress bar, or the failure naming the group
// that got no valid reply; none with `failure` empty when a signal stopped the read.
std::optional<files::SectionTexts> readDriveSet(DriveSession& session, std::string_view what,
                                                Console& console, std::string& failure) {
  const models::ModelProfile& profile = session.profile();
  // One progress step per section of the model's parameter file.
  const auto groups = static_cast<int>(profile.files.sections.size());
  int done = 0;
  console.progress(what, 0);
  const files::ParameterSetRead read = link::runAndWait(files::readParameterSet(
      profile.model, session.drive(),
      [&console, &done, groups, what] {
        ++done;
        // Whole percent by integer division: 3 of 8 groups gives 37; a model with no sections
        // shows 100 rather than dividing by zero.
        console.progress(what, groups == 0 ? 100 : done * 100 / groups);
      },
      [] { return interruptRequested(); }));
  // The progress line is ended before any failure message is written, so the two do not share a
  // line.
  console.finishProgress();
  // A stopped read leaves `failure` empty; the callers use that to tell an interrupt from a
  // failure.
  if (!read.texts && !read.stopped) {
    const models::ParameterGroup* group = models::findGroup(profile.model, read.failedGroup);
    // The model's own text for the group is used when the group is known; otherwise the generic
    // "P<n>: no valid reply".
    failure = (group != nullptr ? params::groupReadFailureText(*group)
                                : groupName(read.failedGroup) + ": no valid reply") +
              (read.linkLost ? " — the link was lost" : "") + " (" + session.where() + ")";
  }
  return read.texts;
}

// A file whose line count is that of the model's parameter file; a shorter one is not
// a parameter file of the model (or was cut off) and is refused before anything is read.
std::optional<std::string> readParameterFileBytes(const std::string& path,
                                                  const models::FileProfile& profile,
                                                  std::string_view modelName,
                                                  std::string& failure) {
  // The file is read whole; a read failure is reported as the path followed by the reason.
  files::FileRead read = files::readCompleteParameterFile(QString::fromStdString(path));
  if (!read.bytes) {
    failure = path + ": " + read.failure.toStdString();
    return std::nullopt;
  }
  std::optional<std::string>& bytes = read.bytes;
  const std::size_t lines = files::textLines(*bytes).size();
  const auto expected = static_cast<std::size_t>(models::parameterFileLineCount(profile));
  // Only a short file is refused; extra lines pass this check. A 100-line file where the model's
  // has 120 is refused as "(100 lines, the model's file has 120)".
  if (lines < expected) {
    failure = path + ": not a " + std::string(modelName) + " parameter file (" +
              std::to_string(lines) + " lines, the model's file has " + std::to_string(expected) +
              ")";
    return std::nullopt;
  }
  return bytes;
}

// Prints the comparison and gives the exit status: 0 equal, 3 when anything differs.
// `leftName`/`rightName` head the human table; `jsonLeft`/`jsonRight` name the members.
int reportComparison(const std::vector<files::ParameterDifference>& differences,
                     std::string_view leftName, std::string_view rightName,
                     std::string_view jsonLeft, std::string_view jsonRight, Console& console) {
  if (console.json()) {
    // The JSON reply always carries "equal" and the differences array, empty when equal.
    console.result(JsonObject()
                       .add("equal", differences.empty())
                       .addRaw("differences", differenceJson(differences, jsonLeft, jsonRight))
                       .text());
  } else if (differences.empty()) {
    console.result("equal");
  } else {
    // The table is written straight to standard output and flushed, so it comes out before the
    // count, which console.message writes.
    std::cout << differenceTable(differences, leftName, rightName);
    std::cout.flush();
  }
  if (!differences.empty()) {
    console.message(std::to_string(differences.size()) +
                    (differences.size() == 1 ? " parameter differs" : " parameters differ"));
    // Differences give their own exit status, apart from a failure, so a script can tell
    // "different" from "could not compare".
    return exitStatus(ExitCode::Differences);
  }
  return exitStatus(ExitCode::Success);
}

// `stoppedWhat` begins what a signal during the read says ("the download was complete; ").
int verifyAgainstDrive(DriveSession& session, const files::SectionTexts& fileSections,
                       files::CompareScope scope, Console& console,
                       const std::string& stoppedWhat = {}) {
  std::string failure;
  const auto drive = readDriveSet(session, "verify", console, failure);
  // No set and no failure text means a signal stopped the read; the caller's prefix says what was
  // already done.
  if (!drive && failure.empty()) {
    return console.interrupted(stoppedWhat + "the drive was not compared with the file");
  }
  if (!drive) {
    return console.fail(ExitCode::DriveFailure, failure);
  }
  const models::ModelProfile& profile = session.profile();
  // The file is always the left side and the drive the right, in the table and in the JSON
  // members.
  return reportComparison(
      files::compareParameterSets(profile.files, models::parameterGroups(profile.model),
                                  fileSections, *drive, scope),
      "file", "drive", "file", "drive", console);
}

bool confirmed(const std::string& question) {
  // The question goes to standard error, so standard output holds only the command's result.
  std::cerr << question << " [y/N] " << std::flush;
  // Ctrl-C at the question ends the wait at once (the caller then says nothing was done).
  const std::optional<std::string> answer = readLineUnlessInterrupted();
  // Only "y", "Y" or "yes" confirm; an empty line, any other answer, end of input or Ctrl-C count
  // as no.
  return answer && (*answer == "y" || *answer == "Y" || *answer == "yes");
}

// tarvo's answers: the station change is said on standard error and answered by
// --keep-station; the last question by --yes or at the terminal.
class CommandLineQuestions : public files::DownloadQuestions {
 public:
  CommandLineQuestions(const CliOptions& options, Console& console, std::string question)
      : m_options(options), m_console(console), m_question(std::move(question)) {}

  // Never declines the choice: --keep-station keeps the drive's address, otherwise the file's
  // address is followed and the new station is said on standard error.
  std::optional<files::StationChoice> chooseStation(const files::StationChange& change) override {
    const std::string from = std::to_string(change.from);
    const std::string to = std::to_string(change.to);
    if (m_options.keepStation) {
      m_console.message("the drive keeps station address " + from + ": " + change.parameterCode +
                        " is written as " + from + ", not the file's " + to + " (--keep-station)");
      return files::StationChoice::KeepDrive;
    }
    m_console.message(files::stationChangeText(change) + "; it is addressed at station " + to +
                      " from then on (--keep-station keeps " + from + ")");
    return files::StationChoice::FollowFile;
  }
  // With --yes the terminal is never asked, since the || skips confirmed().
  bool confirmOverwrite() override { return m_options.yes || confirmed(m_question); }

 private:
  const CliOptions& m_options;
  Console& m_console;
  std::string m_question;
};

}  // namespace

int runUpload(const CliOptions& options, Console& console) {
  // From opening the port to the file saved: how long the drive was busy with us.
  QElapsedTimer clock;
  // Timing starts before the port opens, so the reported seconds include opening the session as
  // well as the read and the save.
  clock.start();
  // A target nothing may be saved to (a device, a pipe, a folder) is refused before the
  // drive is read.
  const QString refusal =
      files::saveTargetRefusal(QString::fromStdString(options.arguments.front()));
  if (!refusal.isEmpty()) {
    return console.fail(ExitCode::BadInput, "cannot save to " + options.arguments.front() + ": " +
                                                refusal.toStdString() + "; nothing was read");
  }
  SessionFailure failure;
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  const models::FileProfile& files = session->profile().files;
  std::string readFailure;
  const auto texts = readDriveSet(*session, "upload", console, readFailure);
  // An interrupted read saves nothing and reports the interrupt rather than a failure.
  if (!texts && readFailure.empty()) {
    return console.interrupted("nothing was saved");
  }
  if (!texts) {
    // Nothing of a failed read is saved: the file would not be this drive's.
    return console.fail(ExitCode::DriveFailure, readFailure + "; nothing was saved");
  }
  const std::string& path = options.arguments.front();
  QString error;
  // The file text is built from the sections read and saved in one step, so a failed save does not
  // leave a half-written parameter file.
  if (!files::saveFileAtomically(QString::fromStdString(path),
                                 files::parameterFileText(files, *texts), &error)) {
    // A save failure is a bad-input exit, not a drive failure, since the drive was read
    // completely.
    return console.fail(ExitCode::BadInput, ui::shownString(files.upload.saveFailureMessage) +
                                                " (" + path + ": " + error.toStdString() + ")");
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  if (console.json()) {
    console.result(JsonObject()
                       .add("file", path)
                       .add("model", session->profile().driveName)
                       .add("groups", static_cast<int>(texts->size()))
                       .add("seconds", seconds)
                       .text());
  } else {
    char took[32];
    // Two decimals: 1.234567 seconds is printed as "1.23 s"; the JSON gets the full value.
    std::snprintf(took, sizeof took, "%.2f", seconds);
    console.result("saved " + path + " in " + took + " s");
  }
  return exitStatus(ExitCode::Success);
}

int runDownload(const CliOptions& options, Console& console) {
  SessionFailure failure;
  // The model is settled from the options first, so the file can be checked against the model's
  // profile before any port is opened.
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  const models::ModelProfile& profile = models::modelProfile(target->model);
  const models::FileProfile& files = profile.files;
  const models::DownloadProfile& download = files.download;
  const std::string& path = options.arguments.front();

  // The whole file is checked before the drive is touched, as the download window does.
  const files::FileRead read = files::readCompleteParameterFile(QString::fromStdString(path));
  if (!read.bytes) {
    return console.fail(ExitCode::BadInput, path + ": " + read.failure.toStdString());
  }
  // Every group and value is checked before the drive is touched; a failed check names the first
  // parameter at fault.
  const files::CheckedFile file = files::checkFile(profile, *read.bytes);
  const files::DownloadCheck& check = file.check;
  if (!check.passed) {
    // The model's own check messages name the group at most: the code follows them.
    const std::string code = files::parameterCode(check.group, check.index);
    return console.fail(ExitCode::BadInput,
                        path + ": " + ui::shownString(check.message) +
                            (check.message.starts_with(code + " ") ? "" : " (" + code + ")"));
  }
  // A model whose plan is empty for this file is refused here, before a port is opened.
  if (files::planDownload(files, file.sections).empty()) {
    return console.fail(ExitCode::BadInput,
                        std::string(profile.driveName) + " has no download layout");
  }
  // Without a terminal the overwrite question cannot be asked, so --yes is required; this is
  // refused before the port is opened.
  if (!options.yes && !Console::inputIsTerminal()) {
    return console.fail(ExitCode::BadInput,
                        "download overwrites the drive's parameters: add --yes to write without "
                        "asking (standard input is not a terminal)");
  }

  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  link::DriveLink& drive = session->drive();
  // A parameter download needs the servo off; no reply and servo on are refused separately, each
  // after the model's own message.
  const link::BusResult<bool> servoOn = link::runAndWait(drive.checkServoOn());
  if (!servoOn) {
    return console.fail(ExitCode::DriveFailure, ui::shownString(download.failureMessage) +
                                                    "\nno reply to the servo-on check (" +
                                                    session->where() + ")");
  }
  if (*servoOn) {
    return console.fail(ExitCode::DriveFailure, ui::shownString(download.servoOnMessage) +
                                                    "\nthe servo must be off for a download");
  }
  // The overwrite question is the model's own text with the path between its prefix and suffix.
  CommandLineQuestions questions(options, console,
                                 ui::shownString(download.confirmationPrefix) + path +
                                     ui::shownString(download.confirmationSuffix));
  const files::PlannedDecision decided =
      files::decideDownload(profile, file, drive.station(), questions, false);
  // Not answered is either Ctrl-C at the prompt or a declined question; the interrupt flag tells
  // which.
  if (decided.decision == files::DownloadDecision::NotAnswered) {
    if (interruptRequested()) {
      return console.interrupted("nothing was written");
    }
    return console.fail(ExitCode::BadInput, "download not confirmed: nothing was written");
  }
  if (decided.decision != files::DownloadDecision::Go) {  // refused or no layout: seen above
    return console.fail(ExitCode::BadInput, path + ": nothing was written");
  }
  // A signal after confirming but before the first write still leaves the drive untouched.
  if (interruptRequested()) {
    return console.interrupted("nothing was written");
  }

  // The bar starts at the model's own starting percent, not necessarily 0.
  console.progress("download", files::downloadStartProgress(files));
  const files::DownloadResult result = link::runAndWait(files::runPlannedDownload(
      profile.model, decided.planned.steps, drive,
      [&console](int percent) { console.progress("download", percent); },
      // Between two groups only: a group is written whole or not at all.
      [] { return interruptRequested(); }));
  const files::DownloadOutcome& outcome = result.outcome;
  const std::vector<std::string>& unansweredWrites = result.unansweredWrites;
  if (outcome.completed) {
    // The bar is set to the maximum only when every step was accepted; a failed run leaves it
    // where it stopped.
    console.progress("download", models::kProcessProgressMaximum);
  }
  console.finishProgress();

  if (outcome.stopped) {
    const std::string done =
        downloadedGroupsText(downloadedGroups(decided.planned.steps, outcome.acceptedSteps));
    return console.interrupted(done, JsonObject().add("file", path).add("done", done));
  }
  if (!outcome.completed) {
    std::string text;
    const std::string_view unanswered = profile.pages.refusals.writeUnanswered;
    // Writes the drive never answered are listed under the model's own heading, one code per line,
    // ahead of the failure message.
    if (!unanswered.empty() && !unansweredWrites.empty()) {
      text += ui::shownString(unanswered);
      for (const std::string& code : unansweredWrites) {
        text += "\n" + code;
      }
      text += "\n";
    }
    text += ui::shownString(download.failureMessage);
    // Group 0 stands for no failing group, so no "P<n> failed" line is added then.
    if (outcome.firstFailedGroup != 0) {
      text += "\n" + groupName(outcome.firstFailedGroup) + " failed";
    }
    if (outcome.linkLost) {
      text += " — the link was lost";
    }
    return console.fail(ExitCode::DriveFailure, text + " (" + session->where() + ")");
  }
  if (!download.successMessage.empty()) {
    console.message(ui::shownString(download.successMessage));
  }
  if (options.verify) {
    // Only the sections the download wrote are compared, not the whole set; a signal during this
    // read reports that the download itself was complete.
    return verifyAgainstDrive(*session, decided.planned.written,
                              files::CompareScope::WrittenByDownload, console,
                              "the download was complete; ");
  }
  if (console.json()) {
    console.result(JsonObject().add("file", path).add("written", true).text());
  } else {
    console.result("written " + path);
  }
  return exitStatus(ExitCode::Success);
}

int runVerify(const CliOptions& options, Console& console) {
  // With --manifest the check is against a backup's manifest and the file argument is not used.
  if (!options.manifestPath.empty()) {
    return runVerifyManifest(options, console);
  }
  SessionFailure failure;
  const std::optional<Target> target = resolveTarget(options, failure);
  if (!target) {
    return console.fail(failure.code, failure.message);
  }
  const models::ModelProfile& profile = models::modelProfile(target->model);
  std::string fileFailure;
  // The file is read and its length checked before the session opens, so a wrong file costs no
  // drive traffic.
  const auto bytes = readParameterFileBytes(options.arguments.front(), profile.files,
                                            profile.driveName, fileFailure);
  if (!bytes) {
    return console.fail(ExitCode::BadInput, fileFailure);
  }
  const std::unique_ptr<DriveSession> session = DriveSession::open(options, failure);
  if (!session) {
    return console.fail(failure.code, failure.message);
  }
  return verifyAgainstDrive(*session, files::readParameterFile(profile.files, *bytes),
                            files::CompareScope::EveryParameter, console);
}

int runDiff(const CliOptions& options, Console& console) {
  // Diff reads no drive, so the model must come from --model; it is dereferenced without a check.
  const models::ModelProfile& profile = models::modelProfile(*options.model);
  std::vector<files::SectionTexts> sets;
  for (const std::string& path : options.arguments) {
    std::string fileFailure;
    // The first unreadable or short file ends the command; the others are not read.
    const auto bytes = readParameterFileBytes(path, profile.files, profile.driveName, fileFailure);
    if (!bytes) {
      return console.fail(ExitCode::BadInput, fileFailure);
    }
    sets.push_back(files::readParameterFile(profile.files, *bytes));
  }
  return reportComparison(
      files::compareParameterSets(profile.files, models::parameterGroups(profile.model), sets[0],
                                  sets[1], files::CompareScope::EveryParameter),
      options.arguments[0], options.arguments[1], "a", "b", console);
}

}  // namespace tarvo::cli
