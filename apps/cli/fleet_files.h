#pragma once

#include <QString>

#include <optional>
#include <string>

#include "apps/cli/fleet_manifest.h"

// The files of a backup on disk: the manifest read from its path, a drive's file found
// inside the manifest's folder (never outside it), a file's SHA-256.
namespace tarvo::cli {

struct ManifestOnDisk {
  std::optional<Manifest> manifest;
  QString folder;  // the manifest's folder, its real path (symbolic links resolved)
  std::string error;
};
ManifestOnDisk loadManifest(const std::string& path);

// The real path of `drive`'s file under `folder`, checked to lie inside it (a symbolic
// link leading out is refused too); none and `error` set otherwise.
std::optional<QString> driveFile(const QString& folder, const ManifestDrive& drive,
                                 std::string& error);

// The SHA-256 of the file at `path` in lowercase hex; none when it cannot be read.
std::optional<std::string> fileSha256(const QString& path);

// The time now as ISO 8601 with the local offset: "2025-03-01T09:30:00+09:00".
std::string isoTimeNow();

}  // namespace tarvo::cli
