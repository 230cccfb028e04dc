/*
 * Turns a file's section texts into the ordered DownloadSteps of a download. planDownload writes
 * the first section (P1) first, for a catalogued motor only P1-01 and the tail. If the file names
 * a valid station ID, it then adds a switch to that station, followed by each later section and
 * the model's final single writes. Planner builds each step, splitting a run into one write per
 * value when the model writes each parameter alone. It stamps every step with the progress value
 * ProgressCount has reached. The overload taking a StationChoice can first replace the file's
 * station ID with the current station, so that the drive keeps its address.
 */
#include "files/download_plan.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "link/number_text.h"

namespace tarvo::files {
namespace {

// Where the progress bar stands; each model moves it in its own way.
class ProgressCount {
 public:
  // The count starts at downloadStartProgress, which is 1 for every profile.
  explicit ProgressCount(const models::FileProfile& profile)
      : m_style(profile.download.progress), m_value(downloadStartProgress(profile)) {}

  // A request is about to go out; `firstOfGroup` when it is its group's first.
  void requestOf(bool firstOfGroup) {
    // With StepPerGroupAndParameter and three single writes in a group, the count goes from 1 to
    // 3, then 4, then 5; other styles add 1 only for a group's first request.
    if (m_style == models::DownloadProgress::StepPerGroupAndParameter) {
      m_value += firstOfGroup ? 2 : 1;  // one for the group, one for the parameter
    } else if (firstOfGroup) {
      m_value += 1;
    }
  }
  // Section `position` (0-based) has been written.
  void groupDone(std::size_t position) {
    // TensPerGroup replaces whatever requestOf counted: after section 0 the value is 10, after
    // section 1 it is 20.
    if (m_style == models::DownloadProgress::TensPerGroup) {
      m_value = 10 * static_cast<int>(position + 1);
    }
  }
  // Capped so the bar never reads full before the download ends; ten TensPerGroup sections give
  // 100, shown as 99.
  [[nodiscard]] int value() const { return std::min(m_value, 99); }

 private:
  models::DownloadProgress m_style;
  int m_value;
};

// Where the model's file holds the drive's station ID: section position and value
// position (0-based); none when the model's file holds no station ID.
struct StationIdPlace {
  std::size_t section = 0;
  std::size_t value = 0;
};
std::optional<StationIdPlace> stationIdPlace(const models::FileProfile& profile) {
  const std::optional<models::FileParameter>& id = profile.download.stationIdParameter;
  // An index below 1 would wrap around in index - 1, so it is treated as no station ID.
  if (!id || id->index < 1) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < profile.sections.size(); ++i) {
    if (profile.sections[i].group == id->group) {
      // The first section holding the ID's group is used.
      return StationIdPlace{i, static_cast<std::size_t>(id->index - 1)};
    }
  }
  return std::nullopt;
}

// The station the file's ID names: only 1...247 (0 would broadcast every later write).
std::optional<std::uint8_t> fileStation(const models::FileProfile& profile,
                                        const SectionTexts& sections) {
  const std::optional<StationIdPlace> place = stationIdPlace(profile);
  if (!place || place->section >= sections.size() ||
      place->value >= sections[place->section].size()) {
    return std::nullopt;
  }
  const std::optional<int> station = link::parseInteger(sections[place->section][place->value]);
  // A text that is not a whole number, or that lies outside kFirstStation to kLastStation, gives
  // none, so no station switch is planned.
  if (!station || *station < kFirstStation || *station > kLastStation) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(*station);
}

std::vector<std::string> textsOf(const std::vector<std::string>& section, std::size_t first,
                                 std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = first; i < first + count; ++i) {
    // Missing values become empty texts, so the result always holds exactly count texts.
    texts.push_back(i < section.size() ? section[i] : std::string());
  }
  return texts;
}

class Planner {
 public:
  Planner(const models::FileProfile& profile, const SectionTexts& sections)
      : m_profile(profile), m_sections(sections), m_progress(profile) {}

  // Values [first, first + count) of section `position`, by 0-based position.
  void write(std::size_t position, std::size_t first, std::size_t count, bool firstOfGroup) {
    const int group = m_profile.sections[position].group;
    const std::vector<std::string> texts = textsOf(section(position), first, count);
    // One SingleWrite per value, each with its own 1-based index; only the first of them counts as
    // the group's first for progress.
    if (m_profile.download.writesEachParameterAlone) {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        m_progress.requestOf(firstOfGroup && i == 0);
        add({.kind = DownloadStepKind::SingleWrite,
             .group = group,
             .firstIndex = static_cast<int>(first + i) + 1,
             .texts = {texts[i]},
             .failureEndsGroup = true});
      }
      return;
    }
    m_progress.requestOf(firstOfGroup);
    // Otherwise a single BlockWrite carries every text, starting at the 1-based firstIndex.
    add({.kind = DownloadStepKind::BlockWrite,
         .group = group,
         .firstIndex = static_cast<int>(first) + 1,
         .texts = texts});
  }

  void groupDone(std::size_t position) {
    m_progress.groupDone(position);
    // The group's last step is restamped with the value after groupDone, so a TensPerGroup jump
    // shows once that step finishes; with no steps yet, nothing is stored.
    if (!m_steps.empty()) {
      m_steps.back().progressAfter = m_progress.value();
    }
  }

  void single(const models::FileParameter& parameter) {
    const auto position = positionOf(parameter.group);
    // A parameter whose group has no section in the profile is skipped without a step.
    if (!position) {
      return;
    }
    // No requestOf call, so a final single write carries the progress value as it stands.
    add({.kind = DownloadStepKind::SingleWrite,
         .group = parameter.group,
         .firstIndex = parameter.index,
         .texts = textsOf(section(*position), static_cast<std::size_t>(parameter.index - 1), 1)});
  }

  void switchStation(std::uint8_t station) {
    DownloadStep step;
    step.kind = DownloadStepKind::SwitchStation;
    step.station = station;
    add(std::move(step));
  }

  [[nodiscard]] std::optional<std::size_t> positionOf(int group) const {
    for (std::size_t i = 0; i < m_profile.sections.size(); ++i) {
      if (m_profile.sections[i].group == group) {
        return i;
      }
    }
    return std::nullopt;
  }

  [[nodiscard]] const std::vector<std::string>& section(std::size_t position) const {
    // A static empty vector keeps the returned reference valid for a position beyond the file's
    // sections.
    static const std::vector<std::string> kNone;
    return position < m_sections.size() ? m_sections[position] : kNone;
  }

  // The steps are moved out, so take is meant to be called once, at the end.
  std::vector<DownloadStep> take() { return std::move(m_steps); }

 private:
  void add(DownloadStep step) {
    // Each step records the progress value reached when it is added, and groupDone may raise it
    // later.
    step.progressAfter = m_progress.value();
    m_steps.push_back(std::move(step));
  }

  const models::FileProfile& m_profile;
  const SectionTexts& m_sections;
  ProgressCount m_progress;
  std::vector<DownloadStep> m_steps;
};

}  // namespace

int downloadStartProgress(const models::FileProfile& /*profile*/) {
  return 1;
}

std::vector<DownloadStep> planDownload(const models::FileProfile& profile,
                                       const SectionTexts& sections) {
  const models::DownloadProfile& download = profile.download;
  Planner planner(profile, sections);
  // With no sections, or fewer group write entries than sections, the plan is empty; the later
  // groupWrites[position] lookups rely on this check.
  if (profile.sections.empty() || download.groupWrites.size() < profile.sections.size()) {
    return {};
  }

  // P1.
  if (motorIsCatalogued(sections)) {
    planner.write(0, 0, 1, true);
    // The tail is not the group's first request, so under StepPerGroupAndParameter it adds only 1
    // per value; for example, tailFirstIndex 10 starts at position 9.
    planner.write(0, static_cast<std::size_t>(download.motorRule.tailFirstIndex - 1),
                  static_cast<std::size_t>(download.motorRule.tailCount), false);
  } else {
    planner.write(0, 0, static_cast<std::size_t>(download.groupWrites[0].writeCount), true);
  }
  planner.groupDone(0);

  // The drive answers under the station the file gives it from here on.
  if (const std::optional<std::uint8_t> station = fileStation(profile, sections)) {
    // The switch is planned even when the file's station equals the drive's current one, because
    // this overload does not know the current station.
    planner.switchStation(*station);
  }

  for (std::size_t position = 1; position < profile.sections.size(); ++position) {
    // Later sections write their group entry's writeCount values, starting at position 0.
    planner.write(position, 0, static_cast<std::size_t>(download.groupWrites[position].writeCount),
                  true);
    planner.groupDone(position);
  }

  // Final single writes follow every section, in the profile's order.
  for (const models::FileParameter& parameter : download.finalSingleWrites) {
    planner.single(parameter);
  }
  return planner.take();
}

std::optional<StationChange> stationChangeOf(const models::FileProfile& profile,
                                             const SectionTexts& sections, std::uint8_t current) {
  const std::optional<std::uint8_t> station = fileStation(profile, sections);
  // There is no change when the file has no valid station ID or names the current station.
  if (!station || *station == current) {
    return std::nullopt;
  }
  // Dereferencing is valid here because fileStation found a station, which needs
  // stationIdParameter to be set.
  const models::FileParameter id = *profile.download.stationIdParameter;
  return StationChange{current, *station, parameterCode(id.group, id.index)};
}

std::string stationChangeText(const StationChange& change) {
  // For a change from 1 to 5 the text reads "the drive's station address changes from 1 to 5 (",
  // then the file's parameter code.
  return "the drive's station address changes from " + std::to_string(change.from) + " to " +
         std::to_string(change.to) + " (" + change.parameterCode + " of the file)";
}

PlannedDownload planDownload(const models::FileProfile& profile, const SectionTexts& sections,
                             std::uint8_t current, StationChoice choice) {
  // written starts as a copy of the file's texts and is what gets planned and returned.
  PlannedDownload planned{sections, {}};
  if (choice == StationChoice::KeepDrive && stationChangeOf(profile, sections, current)) {
    // The drive is written the address it answers at now, so it stays there.
    const StationIdPlace place = *stationIdPlace(profile);
    planned.written[place.section][place.value] = std::to_string(current);
  }
  // Planned from written, so with KeepDrive and a change the switch step targets the current
  // station.
  planned.steps = planDownload(profile, planned.written);
  return planned;
}

}  // namespace tarvo::files
