#include "files/download_run.h"

#include <QPointer>

#include "models/parameter_group.h"

namespace tarvo::files {
namespace {

QCoro::Task<link::BusAck> sendStep(models::Model model, const DownloadStep& step,
                                   link::DriveLink& drive) {
  const models::ParameterGroup* group = models::findGroup(model, step.group);
  const auto first = static_cast<std::size_t>(step.firstIndex - 1);
  if (group == nullptr || step.firstIndex < 1 || first >= group->rows.size() ||
      step.texts.empty()) {
    co_return link::BusError{link::BusErrorKind::NotOnThisLink};
  }
  if (step.kind == DownloadStepKind::BlockWrite) {
    co_return co_await drive.writeParameterBlock(*group, first, step.texts);
  }
  co_return co_await drive.writeParameter(models::targetOf(*group, group->rows[first]),
                                          step.texts.front(), false);
}

}  // namespace

QCoro::Task<DownloadOutcome> runDownload(models::Model model, std::vector<DownloadStep> plan,
                                         link::DriveLink& drive, DownloadProgressSeen progress,
                                         DownloadFailureSeen failed, DownloadStopAsked stopAsked) {
  QPointer<link::DriveLink> guard(&drive);
  DownloadOutcome outcome;
  int skippedGroup = 0;   // a failed write ended the rest of this group
  int previousGroup = 0;  // the group of the last write step
  for (std::size_t index = 0; index < plan.size(); ++index) {
    const DownloadStep& step = plan[index];
    if (step.kind == DownloadStepKind::SwitchStation) {
      // The address follows the file only once the drive has taken it with P1.
      if (outcome.failedRequests == 0) {
        drive.setStation(step.station);
      }
      continue;
    }
    const bool firstOfGroup = step.group != previousGroup;
    previousGroup = step.group;
    if (firstOfGroup && stopAsked && stopAsked()) {
      outcome.stopped = true;
      co_return outcome;
    }
    if (step.failureEndsGroup && step.group == skippedGroup) {
      continue;
    }
    const link::BusAck ack = co_await sendStep(model, step, drive);
    if (!guard) {
      outcome.linkLost = true;
      co_return outcome;
    }
    if (ack) {
      outcome.acceptedSteps.push_back(index);
    } else {
      ++outcome.failedRequests;
      if (outcome.firstFailedGroup == 0) {
        outcome.firstFailedGroup = step.group;
      }
      if (failed) {
        failed(step, ack.error());
      }
      if (drive.linkLost() || !drive.port().isOpen() ||
          ack.error().kind == link::BusErrorKind::PortClosed) {
        outcome.linkLost = true;
        co_return outcome;
      }
      if (step.failureEndsGroup) {
        skippedGroup = step.group;
      }
    }
    if (progress) {
      progress(step.progressAfter);
    }
  }
  outcome.completed = outcome.failedRequests == 0;
  co_return outcome;
}

}  // namespace tarvo::files
