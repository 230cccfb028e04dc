/*
 * Reads the drive's groups one at a time in the order of the model's file sections, awaiting each
 * group's texts. A set is returned only when every section got exactly its value count. Each
 * failure ends the read with the failing group, and whether the link was lost. After the last
 * group, the motor-ID rule is applied to the complete set.
 */
#include "files/parameter_set_read.h"

#include <QPointer>

#include "models/file_profile.h"
#include "models/parameter_group.h"
#include "params/parameter_reads.h"

namespace tarvo::files {

QCoro::Task<ParameterSetRead> readParameterSet(models::Model model, link::DriveLink& drive,
                                               std::function<void()> groupRead,
                                               std::function<bool()> stopAsked) {
  // The drive may be destroyed while a read is awaited; the guard is checked after each await
  // before the drive is touched again.
  QPointer<link::DriveLink> guard(&drive);
  const models::FileProfile& profile = models::fileProfile(model);
  ParameterSetRead result;
  SectionTexts sections;
  sections.reserve(profile.sections.size());
  for (const models::FileSection& section : profile.sections) {
    if (stopAsked && stopAsked()) {
      result.stopped = true;
      co_return result;
    }
    const models::ParameterGroup* group = models::findGroup(model, section.group);
    std::optional<std::vector<std::string>> texts;
    // A section whose group the model lacks leaves texts empty, so it fails below with that
    // section's group.
    if (group != nullptr) {
      texts = co_await params::readGroupTexts(*group, drive, {});
    }
    if (!guard) {
      result.failedGroup = section.group;
      result.linkLost = true;
      co_return result;
    }
    // A reply with the wrong number of values counts as a failure too, so a partial group never
    // enters the set.
    if (!texts || texts->size() != static_cast<std::size_t>(section.valueCount)) {
      result.failedGroup = section.group;
      // A port that closed (adapter pulled) is a lost link as much as three timeouts.
      result.linkLost = drive.linkLost() || !drive.portOpen();
      co_return result;
    }
    sections.push_back(std::move(*texts));
    if (groupRead) {
      groupRead();
    }
  }
  // Applied only here, on a complete set, so the rule always sees the whole of the first section.
  applyMotorIdRule(sections);
  result.texts = std::move(sections);
  co_return result;
}

}  // namespace tarvo::files
