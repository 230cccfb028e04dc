#include "files/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace tarvo::files {

bool saveFileAtomically(const QString& path, std::string_view bytes, QString* error) {
  QSaveFile file(path);
  // Never write in place: where the folder forbids the temporary file, the save fails.
  file.setDirectWriteFallback(false);
  const auto size = static_cast<qint64>(bytes.size());
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size ||
      !file.commit()) {
    if (error != nullptr) {
      *error = file.errorString();
    }
    file.cancelWriting();
    return false;
  }
  return true;
}

std::optional<std::string> readWholeFile(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes);
  const bool failed = file.error() != QFileDevice::NoError;
  file.close();
  if (failed) {
    return std::nullopt;
  }
  return bytes.toStdString();
}

}  // namespace tarvo::files
