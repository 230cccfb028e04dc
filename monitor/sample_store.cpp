/*
 * Keeps the recording's series and times, moves old rows out to an archive as CSV once memory
 * holds more than wanted, and writes the whole recording as CSV. stampRows, called after each
 * sample, stamps the new rows and archives; writeSamplesCsv writes the header, replays the
 * archived lines, then the kept rows in pieces of about 64 KiB.
 */
#include "monitor/sample_store.h"

#include <algorithm>
#include <cstdio>

#include "link/number_text.h"

namespace tarvo::monitor {
namespace {

// A piece of the CSV text is handed on once it is this long.
constexpr std::size_t kCsvPieceBytes = 64 * 1024;

std::string csvField(const std::string& text) {
  // Only a field with a comma, quote or line break is quoted, its quotes doubled: a"b becomes
  // "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') {
      quoted += '"';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// The CSV line of `row` (below the longest series, from the first kept row up).
void appendCsvRow(std::string& text, const SampleStore& store, std::size_t row,
                  std::size_t columns) {
  text += std::to_string(row + 1);
  text += ',';
  // A row without a time stamp leaves the time blank; a series shorter than the row leaves its
  // cell blank.
  if (row < store.times().size()) {
    char seconds[24];
    std::snprintf(seconds, sizeof seconds, "%.3f", store.times().secondsAt(row));
    text += seconds;
  }
  for (std::size_t series = 0; series < columns; ++series) {
    text += ',';
    const SampleSeries& values = store.series(series);
    if (row < values.size()) {
      text += link::formatGeneral(values[row]);
    }
  }
  text += "\r\n";
}

}  // namespace

std::size_t SampleStore::longestSeries() const {
  std::size_t longest = 0;
  for (const SampleSeries& values : m_series) {
    longest = std::max(longest, values.size());
  }
  return longest;
}

void SampleStore::stampRows(SampleTimes::Clock::time_point arrived) {
  m_times.stampUpTo(longestSeries(), arrived);
  // After a failed append archiving stops until keepRecentRows or clear resets the flag, so the
  // rows stay in memory.
  if (m_archive && !m_archiveFailed) {
    archiveOldRows();
  }
}

void SampleStore::keepRecentRows(std::size_t rows, std::unique_ptr<RowArchive> archive) {
  m_keptRows = rows;
  m_archive = std::move(archive);
  m_archiveFailed = false;
}

void SampleStore::archiveOldRows() {
  constexpr std::size_t kChunk = SampleSeries::kChunkPoints;
  std::string lines;
  // Memory must hold the kept rows plus a whole chunk before one goes: with 10000 kept rows and
  // 8192-point chunks, archiving starts at 18192 rows and leaves 10000.
  while (longestSeries() - m_firstKeptRow >= m_keptRows + kChunk) {
    lines.clear();
    // Rows go a chunk at a time from a chunk boundary, the multiple dropBefore needs.
    const std::size_t end = m_firstKeptRow + kChunk;
    for (std::size_t row = m_firstKeptRow; row < end; ++row) {
      appendCsvRow(lines, *this, row, kSeriesCount);
    }
    if (!m_archive->append(lines)) {
      m_archiveFailed = true;
      return;
    }
    for (SampleSeries& values : m_series) {
      // Only after the lines were taken; a series shorter than `end` goes on at `end`.
      values.dropBefore(end);
    }
    m_times.dropBefore(end);
    m_firstKeptRow = end;
  }
}

void SampleStore::clear() {
  for (SampleSeries& values : m_series) {
    values.clear();
  }
  m_times.clear();
  m_sampleCount = 0;
  m_firstKeptRow = 0;
  if (m_archive) {
    m_archive->clear();
  }
  m_archiveFailed = false;
}

bool writeSamplesCsv(const SampleStore& store,
                     const std::array<std::string, SampleStore::kSeriesCount>& names,
                     const CsvPieceWriter& write, std::size_t columns, std::size_t rows) {
  const std::size_t first = store.firstKeptRow();
  // Archived lines carry every series, so the kept rows below them do too.
  columns = first > 0 ? SampleStore::kSeriesCount : std::min(columns, SampleStore::kSeriesCount);
  std::string piece = "Sample,Time [s]";
  for (std::size_t series = 0; series < columns; ++series) {
    piece += ',';
    piece += csvField(names[series]);
  }
  piece += "\r\n";
  if (first > 0) {
    if (!write(piece) || !store.archive()->replay(write)) {
      return false;
    }
    piece.clear();
    // With archived lines the row limit is dropped: every row is written.
    rows = SIZE_MAX;
  }
  rows = std::min(rows, store.longestSeries());
  // Kept rows keep their whole-recording numbers, continuing the replayed lines.
  for (std::size_t row = first; row < rows; ++row) {
    appendCsvRow(piece, store, row, columns);
    if (piece.size() >= kCsvPieceBytes) {
      if (!write(piece)) {
        return false;
      }
      piece.clear();
    }
  }
  return piece.empty() || write(piece);
}

std::string samplesCsv(const SampleStore& store,
                       const std::array<std::string, SampleStore::kSeriesCount>& names,
                       std::size_t columns, std::size_t rows) {
  std::string csv;
  writeSamplesCsv(
      store, names,
      [&csv](std::string_view piece) {
        csv += piece;
        return true;
      },
      columns, rows);
  return csv;
}

}  // namespace tarvo::monitor
