#include "files/download_run.h"

#include <QPointer>

#include <optional>
#include <span>
#include <string>

#include "models/parameter_group.h"

namespace tarvo::files {
namespace {

// The file's texts for the rows of `group` from `first` on (the group has a row for each),
// each as the value the drive link's check makes of it; none when a text is refused (the
// file check lets none through).
std::optional<std::vector<link::WriteValue>> checkedValues(const models::ParameterGroup& group,
                                                           std::size_t first,
                                                           std::span<const std::string> texts,
                                                           const link::ParameterAccess& drive) {
  std::vector<link::WriteValue> values;
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const link::WriteCheck check =
        drive.checkWrite(models::targetOf(group, group.rows[first + i]), texts[i], false);
    if (!check.accepted) {
      return std::nullopt;
    }
    values.push_back(*check.accepted);
  }
  return values;
}

QCoro::Task<link::BusAck> sendStep(models::Model model, const DownloadStep& step,
                                   link::DriveLink& drive) {
  const models::ParameterGroup* group = models::findGroup(model, step.group);
  const auto first = static_cast<std::size_t>(step.firstIndex - 1);
  const bool block = step.kind == DownloadStepKind::BlockWrite;
  // A single write takes the step's first text alone.
  const std::size_t count = block ? step.texts.size() : 1;
  if (group == nullptr || step.firstIndex < 1 || first >= group->rows.size() ||
      step.texts.empty() || count > group->rows.size() - first) {
    co_return link::BusError{link::BusErrorKind::NotOnThisLink};
  }
  std::optional<std::vector<link::WriteValue>> values =
      checkedValues(*group, first, std::span<const std::string>(step.texts).first(count), drive);
  if (!values) {
    co_return link::BusError{link::BusErrorKind::EncodeFailed};
  }
  if (block) {
    co_return co_await drive.writeParameterBlock(*group, first, std::move(*values));
  }
  co_return co_await drive.writeParameter(models::targetOf(*group, group->rows[first]),
                                          values->front());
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
      if (drive.linkLost() || !drive.portOpen() ||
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
