#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

// How every file of the suite is saved (parameter files, the graph monitor's samples and
// pictures, the report), and what a path names.
//
// A save is whole or nothing: the content goes to a temporary file beside the target,
// which is renamed into place once everything was written, so a failed save leaves the
// old file as it was. Because a rename replaces whatever has the name, a target that
// exists but is no regular file (a device such as /dev/null, a FIFO, a socket, a folder)
// is refused before anything is written. A symbolic link is followed, as editors do: the
// file it leads to gets the new content (saved beside that file), the link stays a link,
// and an existing file keeps its permission mode.
//
// Qt Core only, and below every library that saves (ui/ windows, monitor/, files/), so
// the loaders and the command-line tool keep the same rule.
namespace tarvo::ui {

// What a path names, as far as reading and saving a file care.
enum class FileKind { Missing, Regular, Folder, Device, Pipe, Socket, Other };

// What `path` names, symbolic links followed. Missing also when the path cannot be
// looked at (a folder on the way that may not be searched); opening it then says why.
FileKind fileKindOf(const QString& path);

// The kind of a file from its stat mode (st_mode), for a file already open.
FileKind fileKindOfMode(unsigned int mode);

// "a device, not a regular file": why a file of that kind is neither read nor saved over.
QString notRegularText(FileKind kind);

struct SaveTarget {
  QString path;     // the file the save replaces or creates
  QString refusal;  // why nothing may be saved there; empty when the save may go ahead
};

// Where a save to `path` goes: `path` itself, or the file its symbolic links lead to (a
// link to a file not there yet leads to a new file), refused when that exists and is not
// a regular file.
SaveTarget resolveSaveTarget(const QString& path);

// Writes the content into the open temporary file: none when it did, else why not.
using SaveWriter = std::function<std::optional<QString>(QIODevice& file)>;

// Saves to `path` under the rules above: none when the file was saved, else why not (the
// writer's own reason when it failed). Nothing is written when the target is refused.
[[nodiscard]] std::optional<QString> saveWhole(const QString& path, const SaveWriter& write);

// saveWhole of `bytes`.
[[nodiscard]] std::optional<QString> saveBytes(const QString& path, QByteArrayView bytes);

}  // namespace tarvo::ui
