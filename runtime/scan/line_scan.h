#pragma once

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "models/model_profile.h"
#include "models/model_recognition.h"
#include "runtime/link/drive_link.h"
#include "status/alarm_commands.h"

// What a scan of a line learns of its drives, one request at a time: which stations
// answer, each one's model (recognised from its replies), its present alarm and its
// program version. `tarvo scan` and the launcher's "Drives on this line" window both ask
// through this, so a drive is described the same way in both.
namespace tarvo::scan {

// How long a station is waited for before it counts as empty: a drive answers a
// one-register read within a few milliseconds, so a short wait keeps 31 stations quick.
inline constexpr std::chrono::milliseconds kStationProbeWait{200};

// What the scan learnt of one drive.
struct ScannedDrive {
  std::optional<int> station;  // none on the character link
  models::Recognition recognition;
  std::optional<status::PresentAlarm> alarm;
  std::optional<std::string> version;
  std::string problem;  // why the alarm or version is missing, when the model is known
};

// The model a scan first asks each station as: the first whose link addresses stations.
// Every register-protocol drive answers (or refuses) its first parameter's read, and its
// rates are the ones a scan offers.
const models::ModelProfile& probeProfile();

// "KV-300", or "unknown" when the model was not recognised.
std::string modelText(const ScannedDrive& drive);

// The drive interface for talking as `profile`'s model over the scanned port (made anew
// for that model's link; the previous one gone first, so one reads the port at a time).
using TalkAs = std::function<link::DriveLink&(const models::ModelProfile& profile)>;

// The drive's alarm and program version as `profile`'s model, added to `drive`; a part
// without a valid reply is left empty and named in `problem`.
QCoro::Task<ScannedDrive> readDriveState(link::DriveLink& drive,
                                         const models::ModelProfile& profile, ScannedDrive scanned);

class LineScanner {
 public:
  // Stations are first asked as `probeProfile`'s model with the short `probeWait` each
  // (an empty station costs that wait); a station that answers is then asked every
  // recognisable model's check register with the link's standard wait.
  LineScanner(TalkAs talkAs, const models::ModelProfile& probeProfile,
              std::chrono::milliseconds probeWait);

  // None when nothing at `station` speaks the protocol (a refusal counts as an answer);
  // otherwise what the drive told: its model decided, then (as that model) taken up, its
  // alarm and version read.
  QCoro::Task<std::optional<ScannedDrive>> scanStation(int station);

  // A drive found before, its alarm and version read again as its model.
  QCoro::Task<ScannedDrive> refresh(ScannedDrive drive);

  // The port is still open (a pulled adapter or a closed connection closes it).
  [[nodiscard]] bool portOpen() const { return m_drive == nullptr || m_drive->portOpen(); }

 private:
  link::DriveLink& talkAs(const models::ModelProfile& profile);
  QCoro::Task<bool> stationAnswers(int station);
  QCoro::Task<ScannedDrive> recognise(int station);

  TalkAs m_talkAs;
  const models::ModelProfile& m_probeProfile;
  std::chrono::milliseconds m_probeWait;
  link::DriveLink* m_drive = nullptr;
};

}  // namespace tarvo::scan
