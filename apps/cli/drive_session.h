#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "apps/cli/cli_options.h"
#include "apps/cli/exit_codes.h"
#include "models/model_profile.h"
#include "runtime/link/drive_link.h"
#include "runtime/link/serial_port.h"

// The drive a command talks to: the model and port resolved from the options, the port
// opened and the drive interface over it, addressed as the loaders address it (the
// station given, or the character link's link check).
namespace tarvo::cli {

struct SessionFailure {
  ExitCode code = ExitCode::DriveFailure;
  std::string message;
};

// The device and model the options name, before anything is opened: a port number is
// /dev/ttyS(N-1); without --port the one running simulated drive (of the model, when
// given) is taken; without --model the model of the simulated drive behind --port.
struct Target {
  QString device;
  models::Model model = models::Model::Kv300;
};
std::optional<Target> resolveTarget(const CliOptions& options, SessionFailure& failure);

class DriveSession {
 public:
  // Opens the port and addresses the drive; none (and `failure` set) when that fails.
  static std::unique_ptr<DriveSession> open(const CliOptions& options, SessionFailure& failure);
  ~DriveSession();
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  [[nodiscard]] const models::ModelProfile& profile() const { return *m_profile; }
  [[nodiscard]] link::DriveLink& drive() { return *m_drive; }
  [[nodiscard]] const QString& device() const { return m_device; }
  // "station 7 on /dev/pts/3" (or "/dev/pts/3" on a link without stations), for messages.
  [[nodiscard]] std::string where() const;

  // Talks on as `profile`'s model over the same open port: the drive interface is made
  // anew for that model's link (the old one gone first, so one reads the port at a time),
  // at the same station, with the reply wait --timeout gave. A scan uses it to ask each
  // model's check register and then to read a drive as the model it is.
  void talkAs(const models::ModelProfile& profile);

 private:
  DriveSession(const models::ModelProfile& profile, QString device);

  const models::ModelProfile* m_profile;
  std::optional<int> m_timeoutMs;
  QString m_device;
  std::unique_ptr<link::SerialPort> m_port;
  std::unique_ptr<link::DriveLink> m_drive;
};

// Whether the model's link addresses stations (the register protocol) or only checks
// that a drive answers (the character link).
bool hasStations(const models::ModelProfile& profile);

}  // namespace tarvo::cli
