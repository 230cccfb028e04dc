/*
 * Archives spilled CSV rows in a QTemporaryFile that is opened only on the first append. replay
 * flushes it, reads it from the start in 64 KiB pieces and seeks back to the end so that later
 * appends follow on. clear truncates the file but keeps it open.
 */
#include "monitor/spill_file.h"

#include <QDir>

#include <array>

namespace tarvo::monitor {

bool SpillFile::append(std::string_view lines) {
  if (!m_file.isOpen()) {
    // QTemporaryFile replaces the XXXXXX with a unique part.
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/tarvo-samples-XXXXXX.csv"));
    if (!m_file.open()) {
      return false;
    }
  }
  const auto size = static_cast<qint64>(lines.size());
  // A short write counts as failure.
  return m_file.write(lines.data(), size) == size;
}

bool SpillFile::replay(const CsvPieceWriter& write) {
  if (!m_file.isOpen()) {
    return true;  // nothing archived yet
  }
  if (!m_file.flush() || !m_file.seek(0)) {
    return false;
  }
  std::array<char, 64 * 1024> piece{};
  bool replayed = true;
  while (replayed && !m_file.atEnd()) {
    const qint64 got = m_file.read(piece.data(), static_cast<qint64>(piece.size()));
    // A read that returns nothing or fails stops the loop as a failure.
    replayed = got > 0 && write(std::string_view(piece.data(), static_cast<std::size_t>(got)));
  }
  // Later lines go on at the end, whatever happened.
  return m_file.seek(m_file.size()) && replayed;
}

void SpillFile::clear() {
  if (m_file.isOpen()) {
    // The file stays open, so the next append writes into it from the start.
    m_file.resize(0);
    m_file.seek(0);
  }
}

}  // namespace tarvo::monitor
