/*
 * Reads a backup's manifest from disk, finds drive files inside its folder, hashes saved files and
 * stamps times. loadManifest reads the manifest with a 4 MiB bound, parses it with readManifest
 * and records the manifest's folder as a real path. driveFile then joins a manifest path to that
 * folder and refuses any file whose real path lies outside it.
 */
#include "apps/cli/fleet_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/text_file.h"

namespace tarvo::cli {
namespace {

// A manifest lists a few hundred drives at most; anything larger is no manifest.
constexpr qint64 kMostManifestBytes = qint64{4} * 1024 * 1024;

}  // namespace

ManifestOnDisk loadManifest(const std::string& path) {
  ManifestOnDisk loaded;
  const QString file = QString::fromStdString(path);
  const files::FileRead read = files::readBoundedFile(file, kMostManifestBytes);
  if (!read.bytes) {
    loaded.error = path + ": " + read.failure.toStdString();
    return loaded;
  }
  ManifestRead manifest = readManifest(*read.bytes);
  if (!manifest.manifest) {
    loaded.error = path + ": " + manifest.error;
    return loaded;
  }
  loaded.manifest = std::move(manifest.manifest);
  // canonicalPath resolves symbolic links, so driveFile's prefix test compares real paths on both
  // sides.
  loaded.folder = QFileInfo(file).absoluteDir().canonicalPath();
  return loaded;
}

std::optional<QString> driveFile(const QString& folder, const ManifestDrive& drive,
                                 std::string& error) {
  // The manifest reader already refused absolute paths and "..": checked again here, as
  // this is where the path is used.
  if (auto refusal = fileRefusal(drive.file)) {
    error = "file \"" + drive.file + "\": " + *refusal;
    return std::nullopt;
  }
  const QString path = folder + "/" + QString::fromStdString(drive.file);
  // canonicalFilePath is empty when the file does not exist, hence "missing". It also follows
  // links, so a link inside the folder that points out fails the prefix check below.
  const QString real = QFileInfo(path).canonicalFilePath();
  if (real.isEmpty()) {
    error = "the saved file " + path.toStdString() + " is missing";
    return std::nullopt;
  }
  // The trailing "/" keeps a sibling folder such as "/backup2" from passing as inside "/backup".
  if (!real.startsWith(folder + "/")) {
    error = "the saved file " + path.toStdString() + " leads out of the backup's folder";
    return std::nullopt;
  }
  return real;
}

std::optional<std::string> fileSha256(const QString& path) {
  const files::FileRead read = files::readBoundedFile(path);
  if (!read.bytes) {
    return std::nullopt;
  }
  return QCryptographicHash::hash(QByteArray::fromStdString(*read.bytes),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

std::string isoTimeNow() {
  // The local time is turned into a fixed offset from UTC equal to the local one, so the ISO text
  // carries the numeric offset, as in "+09:00".
  return QDateTime::currentDateTime()
      .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
      .toString(Qt::ISODate)
      .toStdString();
}

}  // namespace tarvo::cli
