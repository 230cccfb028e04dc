#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

#include "files/parameter_file.h"
#include "models/model.h"
#include "runtime/link/drive_link.h"

// Reading a drive's whole parameter set, as the upload, the download's drive view and the
// report do: every group of the model's file in section order, each value as a page
// shows it, with the motor-ID rule applied to P1.
namespace tarvo::files {

struct ParameterSetRead {
  std::optional<SectionTexts> texts;  // none when a group read failed or it was stopped
  int failedGroup = 0;                // n of Pn of the group that got no valid reply
  bool linkLost = false;              // the link was reported lost
  bool stopped = false;               // the caller asked it to stop before the end
};

// Reads every group of the model's file. Stops at the first group that gets no valid
// reply (no set of stale or partial values is ever given back). `groupRead` (may be
// empty) hears of each group as it is done; `stopAsked` (may be empty) is asked before
// each group's read, and true ends the read there, with no texts. The caller owns the
// link for the step.
QCoro::Task<ParameterSetRead> readParameterSet(models::Model model, link::DriveLink& drive,
                                               std::function<void()> groupRead,
                                               std::function<bool()> stopAsked = {});

}  // namespace tarvo::files
