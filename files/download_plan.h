#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/parameter_file.h"
#include "models/file_profile.h"

// The requests a download sends, in order, worked out from a file that passed the check
// (files/download_check.h) before anything goes on the wire. Every value a request
// carries is a text of the file.
namespace tarvo::files {

enum class DownloadStepKind {
  BlockWrite,     // consecutive parameters of one group in one request
  SingleWrite,    // one parameter alone
  SwitchStation,  // later requests go to `station` (no request of its own)
};

struct DownloadStep {
  DownloadStepKind kind = DownloadStepKind::BlockWrite;
  int group = 0;                   // n of Pn the values belong to
  int firstIndex = 0;              // xx of the first value (1-based)
  std::vector<std::string> texts;  // the values, in parameter order
  std::uint8_t station = 0;        // SwitchStation
  // The character link writes each parameter alone, and a write without answer ends the
  // rest of its group (the next group starts normally).
  bool failureEndsGroup = false;
  int progressAfter = 0;  // what the progress bar shows once the step is done (0..100)
};

// Stations a download may switch to: 0 would broadcast every later write.
inline constexpr int kFirstStation = 1;
inline constexpr int kLastStation = 247;

// The progress bar's value when the download begins (after its first step).
int downloadStartProgress(const models::FileProfile& profile);

// The model's download of `sections` (already checked): P1 (for a catalogued motor
// P1-01 alone and then the tail from P1-10), the station switch where the model follows
// the file's serial/slave ID (only to a station 1...247; otherwise the current station
// stays), every further group from its first parameter, then the final single writes.
std::vector<DownloadStep> planDownload(const models::FileProfile& profile,
                                       const SectionTexts& sections);

// The drive's station address in a download. Where the model's file holds the drive's
// serial/slave ID, the download writes it with P1 and then talks to the drive at that
// address: a replacement drive takes the address of the drive the file was saved from.
// When that is not wanted, the drive keeps the address it answers at now.
enum class StationChoice : std::uint8_t {
  FollowFile,  // the drive takes the file's address; later requests go there
  KeepDrive,   // the ID is written as the drive's present address; requests stay there
};

// A download that moves the drive from the address it answers at now to the file's.
struct StationChange {
  int from = 0;
  int to = 0;
  std::string parameterCode;  // "P1-18": where the file holds the address
};

// The move the file would make on a drive answering at `current`; none when the model's
// file holds no station ID, when the file's ID is no station (0 on the KV-300 leaves the
// drive where it is) or when it is `current` already.
std::optional<StationChange> stationChangeOf(const models::FileProfile& profile,
                                             const SectionTexts& sections, std::uint8_t current);

// "the drive's station address changes from 1 to 2 (P1-18 of the file)"
std::string stationChangeText(const StationChange& change);

// A download as it is sent to a drive answering at `current`: the values written (with
// KeepDrive, the file's station ID replaced by `current`; a verify compares the drive
// with these) and the requests, which address the station the drive answers at once it
// has P1.
struct PlannedDownload {
  SectionTexts written;
  std::vector<DownloadStep> steps;
};
PlannedDownload planDownload(const models::FileProfile& profile, const SectionTexts& sections,
                             std::uint8_t current, StationChoice choice);

}  // namespace tarvo::files
