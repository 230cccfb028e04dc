/*
 * Resolves where a save lands and writes it whole. resolveSaveTarget follows symbolic links a
 * bounded number of times and classifies the end with stat, through fileKindOf and fileKindOfMode,
 * refusing anything that exists but is not a regular file; notRegularText gives the reason.
 * saveWhole takes that target, writes through a QSaveFile temporary, and commits only when the
 * writer reports no failure. saveBytes wraps a block of bytes as such a writer.
 */
#include "ui/file_save.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace tarvo::ui {
namespace {

// Links followed before giving up, as the system's own limit for a path (ELOOP).
constexpr int kMostLinks = 40;

}  // namespace

// The S_IS* macros test the file-type bits of a stat mode; a type none of them matches falls
// through to Other.
FileKind fileKindOfMode(unsigned int mode) {
  if (S_ISREG(mode)) {
    return FileKind::Regular;
  }
  if (S_ISDIR(mode)) {
    return FileKind::Folder;
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return FileKind::Device;
  }
  if (S_ISFIFO(mode)) {
    return FileKind::Pipe;
  }
  if (S_ISSOCK(mode)) {
    return FileKind::Socket;
  }
  return FileKind::Other;
}

FileKind fileKindOf(const QString& path) {
  struct stat status {};
  // An empty path is Missing without calling stat. Any stat failure, such as an absent file or an
  // unsearchable folder on the way, also reads as Missing. encodeName hands the path over in the
  // system's file-name encoding.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
    return FileKind::Missing;
  }
  return fileKindOfMode(status.st_mode);
}

QString notRegularText(FileKind kind) {
  switch (kind) {
    case FileKind::Folder:
      return QStringLiteral("a folder, not a regular file");
    case FileKind::Device:
      return QStringLiteral("a device, not a regular file");
    case FileKind::Pipe:
      return QStringLiteral("a pipe (FIFO), not a regular file");
    case FileKind::Socket:
      return QStringLiteral("a socket, not a regular file");
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other:
      break;
  }
  // Missing, Regular and Other get the generic text.
  return QStringLiteral("not a regular file");
}

SaveTarget resolveSaveTarget(const QString& path) {
  QString target = path;
  // The loop makes kMostLinks + 1 passes: each hop uses one, and the pass after the last hop
  // classifies the file. So a chain of exactly 40 links resolves, while 41 is refused.
  for (int links = 0; links <= kMostLinks; ++links) {
    const QFileInfo info(target);
    if (info.isSymLink()) {
      target = info.symLinkTarget();  // absolute; it need not exist
      continue;
    }
    const FileKind kind = fileKindOf(target);
    // A missing target may be saved to: the save creates it, even at the far end of a dangling
    // link.
    if (kind == FileKind::Missing || kind == FileKind::Regular) {
      return {target, QString()};
    }
    const QString what = notRegularText(kind);
    // The resolved file is named only when links led there, e.g. a link to /dev/null gives "it
    // leads to /dev/null, a device, not a regular file".
    return {target, target == path ? what : QStringLiteral("it leads to %1, %2").arg(target, what)};
  }
  // Reached only when every pass met yet another link; the refusal reports the path as given.
  return {path, QStringLiteral("too many symbolic links")};
}

std::optional<QString> saveWhole(const QString& path, const SaveWriter& write) {
  const SaveTarget target = resolveSaveTarget(path);
  if (!target.refusal.isEmpty()) {
    return target.refusal;
  }
  // QSaveFile gives the temporary file the mode of the file it replaces.
  QSaveFile file(target.path);
  // Never write in place: where the folder forbids the temporary file, the save fails.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    return file.errorString();
  }
  // A failing writer discards the temporary file, so the target keeps its old content, and the
  // writer's own reason is returned.
  if (std::optional<QString> failed = write(file)) {
    file.cancelWriting();
    return failed;
  }
  // commit renames the temporary over the target; if that fails, the device's error text is the
  // reason.
  if (!file.commit()) {
    return file.errorString();
  }
  return std::nullopt;
}

std::optional<QString> saveBytes(const QString& path, QByteArrayView bytes) {
  return saveWhole(path, [bytes](QIODevice& file) -> std::optional<QString> {
    // A short write counts as a failure.
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
      return file.errorString();
    }
    return std::nullopt;
  });
}

}  // namespace tarvo::ui
