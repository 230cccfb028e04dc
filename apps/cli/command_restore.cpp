// tarvo restore: one drive's file of a backup written back into it, by the download's own
// path (its checks, the station notice, --yes, --keep-station, --verify), once the file
// is proven to be the one the backup saved.
#include <string>

#include "apps/cli/commands.h"
#include "apps/cli/fleet_files.h"

namespace tarvo::cli {

int runRestore(const CliOptions& options, Console& console) {
  const ManifestOnDisk loaded = loadManifest(options.manifestPath);
  if (!loaded.manifest) {
    return console.fail(ExitCode::BadInput, loaded.error + "; nothing was written");
  }
  const ManifestDrive* found = nullptr;
  for (const ManifestDrive& drive : loaded.manifest->drives) {
    if (drive.line == options.line && drive.station == options.station) {
      found = &drive;
    }
  }
  const std::string which = options.line + " station " + std::to_string(*options.station);
  if (found == nullptr) {
    return console.fail(ExitCode::BadInput, options.manifestPath + " lists no drive " + which +
                                                "; nothing was written");
  }
  if (!found->saved() || !found->model) {
    return console.fail(ExitCode::BadInput, which + " was not saved by the backup (" +
                                                found->outcome + "); nothing was written");
  }
  std::string error;
  const std::optional<QString> file = driveFile(loaded.folder, *found, error);
  if (!file) {
    return console.fail(ExitCode::BadInput, which + ": " + error + "; nothing was written");
  }
  if (fileSha256(*file) != found->sha256) {
    return console.fail(ExitCode::BadInput,
                        file->toStdString() +
                            " changed since the backup (its sha256 is not the manifest's); "
                            "nothing was written");
  }
  CliOptions download = options;
  download.command = Command::Download;
  download.model = found->model;
  download.port = found->port;
  download.baud = found->baud;
  download.station = found->station;
  download.arguments = {file->toStdString()};
  return runDownload(download, console);
}

}  // namespace tarvo::cli
