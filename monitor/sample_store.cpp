#include "monitor/sample_store.h"

#include <algorithm>
#include <cstdio>

#include "link/number_text.h"

namespace tarvo::monitor {
namespace {

// A piece of the CSV text is handed on once it is this long.
constexpr std::size_t kCsvPieceBytes = 64 * 1024;

std::string csvField(const std::string& text) {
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

}  // namespace

std::size_t SampleStore::longestSeries() const {
  std::size_t longest = 0;
  for (const SampleSeries& values : m_series) {
    longest = std::max(longest, values.size());
  }
  return longest;
}

void SampleStore::clear() {
  for (SampleSeries& values : m_series) {
    values.clear();
  }
  m_times.clear();
  m_sampleCount = 0;
}

bool writeSamplesCsv(const SampleStore& store,
                     const std::array<std::string, SampleStore::kSeriesCount>& names,
                     const CsvPieceWriter& write, std::size_t columns, std::size_t rows) {
  columns = std::min(columns, SampleStore::kSeriesCount);
  std::string piece = "Sample,Time [s]";
  for (std::size_t series = 0; series < columns; ++series) {
    piece += ',';
    piece += csvField(names[series]);
  }
  piece += "\r\n";
  rows = std::min(rows, store.longestSeries());
  for (std::size_t row = 0; row < rows; ++row) {
    piece += std::to_string(row + 1);
    piece += ',';
    if (row < store.times().size()) {
      char seconds[24];
      std::snprintf(seconds, sizeof seconds, "%.3f", store.times().secondsAt(row));
      piece += seconds;
    }
    for (std::size_t series = 0; series < columns; ++series) {
      piece += ',';
      const SampleSeries& values = store.series(series);
      if (row < values.size()) {
        piece += link::formatGeneral(values[row]);
      }
    }
    piece += "\r\n";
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
