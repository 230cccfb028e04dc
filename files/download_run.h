#pragma once

#include <QCoroTask>

#include <functional>
#include <vector>

#include "files/download_plan.h"
#include "link/port/drive_link.h"
#include "models/model.h"

// Sends a download plan over the drive link and judges it by every request: any
// request without an answer, or refused by the drive, counts, and the first group that
// failed is named. A lost link (or a port that went away) stops the download at once,
// so nothing more is sent into a line that does not answer. When the P1 write failed the
// station switch is not made: the drive took no new address.
namespace tarvo::files {

struct DownloadOutcome {
  bool completed = false;    // every request was answered and accepted
  int firstFailedGroup = 0;  // n of Pn of the first failed request; 0 when none failed
  int failedRequests = 0;
  bool linkLost = false;  // stopped before the end: the link was lost
};

// Hears the progress bar's value after each step.
using DownloadProgressSeen = std::function<void(int percent)>;
// Hears of each write that failed, as it fails, and why (the character link tells the
// user of writes that got no answer).
using DownloadFailureSeen =
    std::function<void(const DownloadStep& step, const link::BusError& error)>;

// Runs `plan` for `model` over `drive`. The caller owns the link for the step and has
// stopped every reader.
QCoro::Task<DownloadOutcome> runDownload(models::Model model, std::vector<DownloadStep> plan,
                                         link::DriveLink& drive, DownloadProgressSeen progress,
                                         DownloadFailureSeen failed);

}  // namespace tarvo::files
