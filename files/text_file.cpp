#include "files/text_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/parameter_file.h"
#include "ui/file_save.h"

namespace tarvo::files {
namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = kKiB * 1024;

// "1 MiB", "64 KiB", "100 bytes".
QString sizeText(qint64 bytes) {
  if (bytes >= kMiB && bytes % kMiB == 0) {
    return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  }
  if (bytes >= kKiB && bytes % kKiB == 0) {
    return QStringLiteral("%1 KiB").arg(bytes / kKiB);
  }
  return QStringLiteral("%1 bytes").arg(bytes);
}

FileRead refused(const QString& why) {
  return FileRead{std::nullopt, why};
}

FileRead refusedBySystem(int error) {
  return refused(QString::fromLocal8Bit(std::strerror(error)));
}

// Closes the descriptor however the read ends.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
  ~OpenFile() {
    if (m_descriptor >= 0) {
      ::close(m_descriptor);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  [[nodiscard]] int descriptor() const { return m_descriptor; }

 private:
  int m_descriptor;
};

}  // namespace

bool saveFileAtomically(const QString& path, std::string_view bytes, QString* error) {
  const std::optional<QString> failed =
      ui::saveBytes(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (failed && error != nullptr) {
    *error = *failed;
  }
  return !failed;
}

QString saveTargetRefusal(const QString& path) {
  const ui::SaveTarget target = ui::resolveSaveTarget(path);
  if (!target.refusal.isEmpty()) {
    return target.refusal;
  }
  // A save writes a temporary file beside the target and renames it over the target:
  // that file is made and dropped now, so a missing folder or one closed to this user is
  // found before the work, and nothing is left behind.
  QSaveFile probe(target.path);
  probe.setDirectWriteFallback(false);
  if (!probe.open(QIODevice::WriteOnly)) {
    return probe.errorString();
  }
  probe.cancelWriting();
  return {};
}

FileRead readBoundedFile(const QString& path, qint64 maxBytes) {
  maxBytes = std::max<qint64>(maxBytes, 0);
  const QString tooLarge = QStringLiteral("larger than %1").arg(sizeText(maxBytes));
  const QByteArray name = QFile::encodeName(path);
  // Looked at before it is opened: opening a FIFO for reading waits for a writer.
  struct stat status {};
  if (name.isEmpty() || ::stat(name.constData(), &status) != 0) {
    return refusedBySystem(name.isEmpty() ? ENOENT : errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return refused(ui::notRegularText(ui::fileKindOfMode(status.st_mode)));
  }
  if (status.st_size > maxBytes) {
    return refused(tooLarge);
  }
  // Without waiting even if the name was swapped for a FIFO meanwhile; what was opened
  // is looked at once more.
  const OpenFile file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.descriptor() < 0) {
    return refusedBySystem(errno);
  }
  if (::fstat(file.descriptor(), &status) != 0) {
    return refusedBySystem(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return refused(ui::notRegularText(ui::fileKindOfMode(status.st_mode)));
  }
  // One byte more than the cap tells a file that grew past it since it was looked at.
  std::string bytes(static_cast<std::size_t>(maxBytes) + 1, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.descriptor(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return refusedBySystem(errno);
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > static_cast<std::size_t>(maxBytes)) {
    return refused(tooLarge);
  }
  bytes.resize(filled);
  return FileRead{std::move(bytes), QString()};
}

FileRead readCompleteParameterFile(const QString& path) {
  FileRead read = readBoundedFile(path);
  if (read.bytes) {
    if (const std::optional<std::size_t> line = unendedLastLine(*read.bytes)) {
      return refused(QString::fromStdString(unendedLineMessage(*line)));
    }
  }
  return read;
}

}  // namespace tarvo::files
