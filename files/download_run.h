#pragma once

#include <QCoroTask>

#include <cstddef>
#include <functional>
#include <vector>

#include "files/download_plan.h"
#include "models/model.h"
#include "runtime/link/drive_link.h"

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
  bool stopped = false;   // stopped before the end: the caller asked it to stop
  // The plan's steps (by index) whose request was sent and accepted, in order.
  std::vector<std::size_t> acceptedSteps;
};

// Hears the progress bar's value after each step.
using DownloadProgressSeen = std::function<void(int percent)>;
// Hears of each write that failed, as it fails, and why (the character link tells the
// user of writes that got no answer).
using DownloadFailureSeen =
    std::function<void(const DownloadStep& step, const link::BusError& error)>;

// Asked before the first request of each group (the final single writes count as a group
// of their own): true stops the download there, so that a stop leaves every group
// written whole or not at all and never cuts a request from its reply.
using DownloadStopAsked = std::function<bool()>;

// Runs `plan` for `model` over `drive`. The caller owns the link for the step and has
// stopped every reader.
QCoro::Task<DownloadOutcome> runDownload(models::Model model, std::vector<DownloadStep> plan,
                                         link::DriveLink& drive, DownloadProgressSeen progress,
                                         DownloadFailureSeen failed,
                                         DownloadStopAsked stopAsked = {});

}  // namespace tarvo::files
