#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes of the file tools. A save goes through ui/file_save.h: to a
// temporary file in the same folder that is renamed into place, so a failed save never
// destroys the file that was there, and never over a device, pipe or folder. A read is
// bounded: it looks at what the path names before opening it, takes regular files only,
// and never more than a cap, so a device (/dev/zero), a FIFO (which would block the open)
// or a huge file picked by mistake is refused at once; it opens, reads and closes at
// once, so no file stays open.
namespace tarvo::files {

// Writes `bytes` to `path`, replacing the file only once everything was written. False
// (and the file as it was) when anything fails; `error` (may be null) gets the reason.
bool saveFileAtomically(const QString& path, std::string_view bytes, QString* error = nullptr);

// Why a save to `path` would be refused before anything is written (it names a device,
// a pipe, a socket or a folder, or leads there through symbolic links; its folder is
// missing or this user may not create a file in it); empty when it may go ahead. For a
// program that checks its target before it does the work to fill it.
QString saveTargetRefusal(const QString& path);

// A parameter file is a few kilobytes; a file picked by mistake is read no further.
inline constexpr qint64 kMostParameterFileBytes = qint64{1024} * 1024;

struct FileRead {
  std::optional<std::string> bytes;  // the whole file
  // Why there are none, in plain words ("a pipe (FIFO), not a regular file", "larger
  // than 1 MiB", the system's reason); the caller names the file.
  QString failure;
};

// The whole of the regular file `path` (symbolic links followed), of at most `maxBytes`.
// Anything else is refused before a byte is read: what is not a regular file, a file
// over the cap (looked at before opening, and again while reading, should it grow).
FileRead readBoundedFile(const QString& path, qint64 maxBytes = kMostParameterFileBytes);

// The file a download, verify, diff or the download window takes as a parameter file:
// readBoundedFile, and refused when its last line has no line end (the file was cut
// off; unendedLastLine in files/parameter_file.h), naming that line.
FileRead readCompleteParameterFile(const QString& path);

}  // namespace tarvo::files
