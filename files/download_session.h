#pragma once

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/download_check.h"
#include "files/download_plan.h"
#include "files/download_run.h"
#include "models/model_profile.h"
#include "runtime/link/drive_link.h"

// The download of a parameter file, written once for the download window and `tarvo
// download`: the file's check, the station rule, the last question, the plan and the run.
// Each front end answers the questions its own way (dialogs, or flags and standard error)
// and shows the outcome in its own words; the steps and their order are here.
namespace tarvo::files {

// What a front end is asked before anything is written.
class DownloadQuestions {
 public:
  virtual ~DownloadQuestions() = default;
  // The file would move the drive from the station it answers at to another: the file's
  // address or the drive's own; none stops the download before anything is written.
  virtual std::optional<StationChoice> chooseStation(const StationChange& change) = 0;
  // The last question before the drive's parameters are overwritten.
  virtual bool confirmOverwrite() = 0;
};

// The file, read and checked: what a download would write.
struct CheckedFile {
  SectionTexts sections;
  DownloadCheck check;
};
CheckedFile checkFile(const models::ModelProfile& profile, std::string_view bytes);

enum class DownloadDecision : std::uint8_t {
  Go,           // planned: run it
  Refused,      // the check refused the file (CheckedFile::check says why)
  NotAnswered,  // the front end stopped at a question
  NoLayout,     // the model has no download layout: nothing may be reported done
};

// Whether and how `file` is written into a drive answering at `station`. The check's
// refusal comes first, or (`refuseAfterQuestions`, as the window does) only once the user
// has answered the questions. The station question comes only for a file that passed.
struct PlannedDecision {
  DownloadDecision decision = DownloadDecision::NotAnswered;
  PlannedDownload planned;
};
PlannedDecision decideDownload(const models::ModelProfile& profile, const CheckedFile& file,
                               std::uint8_t station, DownloadQuestions& questions,
                               bool refuseAfterQuestions);

// A planned download run over `drive`, with the parameter codes of the writes that got no
// answer (the character link ends a group at each, so each stands for its group).
struct DownloadResult {
  DownloadOutcome outcome;
  std::vector<std::string> unansweredWrites;
};
QCoro::Task<DownloadResult> runPlannedDownload(models::Model model, std::vector<DownloadStep> steps,
                                               link::DriveLink& drive,
                                               DownloadProgressSeen progress,
                                               DownloadStopAsked stopAsked = {});

}  // namespace tarvo::files
