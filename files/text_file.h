#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes of the file tools. A save goes to a temporary file in the
// same folder that is renamed into place, so a failed save never destroys the file that
// was there; a read opens, reads and closes at once, so no file stays open.
namespace tarvo::files {

// Writes `bytes` to `path`, replacing the file only once everything was written. False
// (and the file as it was) when anything fails; `error` (may be null) gets the reason.
bool saveFileAtomically(const QString& path, std::string_view bytes, QString* error = nullptr);

// The whole file (at most `maxBytes` of it), or none when it cannot be opened or read.
std::optional<std::string> readWholeFile(const QString& path, qint64 maxBytes = -1);

}  // namespace tarvo::files
