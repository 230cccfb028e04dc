/*
 * Holds the download steps every front end shares, in the order they run. checkFile reads the
 * bytes into sections and checks them. decideDownload asks the front end's questions and fills the
 * plan. runPlannedDownload runs the plan through runDownload and collects the codes of writes that
 * timed out. The plan is filled only when decideDownload ends at Go or NoLayout, so a caller runs
 * steps only on Go.
 */
#include "files/download_session.h"

#include "params/write_report.h"

namespace tarvo::files {
namespace {

// "P2-07" for the first parameter a step writes; "P2" when the step names none.
std::string codeOf(models::Model model, const DownloadStep& step) {
  const models::ParameterGroup* group = models::findGroup(model, step.group);
  const auto row = static_cast<std::size_t>(step.firstIndex - 1);
  // firstIndex is tested before row is used, because firstIndex 0 makes row wrap round to the
  // largest size_t; group 2 with firstIndex 0 gives "P2".
  if (group == nullptr || step.firstIndex < 1 || row >= group->rows.size()) {
    return "P" + std::to_string(step.group);
  }
  return params::plainCode(group->rows[row]);
}

}  // namespace

CheckedFile checkFile(const models::ModelProfile& profile, std::string_view bytes) {
  CheckedFile file;
  file.sections = readDownloadFile(profile.files, bytes);
  file.check = checkDownload(profile.files, models::parameterGroups(profile.model), file.sections);
  return file;
}

PlannedDecision decideDownload(const models::ModelProfile& profile, const CheckedFile& file,
                               std::uint8_t station, DownloadQuestions& questions,
                               bool refuseAfterQuestions) {
  PlannedDecision result;
  // Without refuseAfterQuestions a failed check refuses at once and asks nothing; with it, the
  // refusal waits until confirmOverwrite has been answered.
  if (!file.check.passed && !refuseAfterQuestions) {
    result.decision = DownloadDecision::Refused;
    return result;
  }
  // A file that would move the drive to another address says so before anything else is
  // asked; the last question that follows is still the way out.
  StationChoice choice = StationChoice::FollowFile;
  // A failed file skips the station question, so a window that refuses after the questions asks
  // only the last one.
  if (const std::optional<StationChange> change =
          file.check.passed ? stationChangeOf(profile.files, file.sections, station)
                            : std::nullopt) {
    const std::optional<StationChoice> chosen = questions.chooseStation(*change);
    if (!chosen) {
      // An unanswered question leaves the default decision, NotAnswered, with an empty plan.
      return result;
    }
    choice = *chosen;
  }
  if (!questions.confirmOverwrite()) {
    return result;
  }
  if (!file.check.passed) {
    result.decision = DownloadDecision::Refused;
    return result;
  }
  result.planned = planDownload(profile.files, file.sections, station, choice);
  // An empty plan means the model has no download layout, so it is reported as NoLayout rather
  // than Go.
  result.decision =
      result.planned.steps.empty() ? DownloadDecision::NoLayout : DownloadDecision::Go;
  return result;
}

QCoro::Task<DownloadResult> runPlannedDownload(models::Model model, std::vector<DownloadStep> steps,
                                               link::DriveLink& drive,
                                               DownloadProgressSeen progress,
                                               DownloadStopAsked stopAsked) {
  DownloadResult result;
  std::vector<std::string>& unanswered = result.unansweredWrites;
  result.outcome = co_await runDownload(
      model, std::move(steps), drive, std::move(progress),
      [&unanswered, model](const DownloadStep& step, const link::BusError& error) {
        // Only timeouts are listed, one code per failed write; refusals and other errors count in
        // the outcome but not here.
        if (error.kind == link::BusErrorKind::Timeout) {
          unanswered.push_back(codeOf(model, step));
        }
      },
      std::move(stopAsked));
  co_return result;
}

}  // namespace tarvo::files
