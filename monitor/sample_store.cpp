#include "monitor/sample_store.h"

#include <algorithm>

#include "link/number_text.h"

namespace tarvo::monitor {
namespace {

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

void SampleStore::pad(std::size_t series, std::size_t count) {
  std::vector<double>& values = m_series.at(series);
  values.insert(values.end(), count, 0.0);
}

std::size_t SampleStore::longestSeries() const {
  std::size_t longest = 0;
  for (const std::vector<double>& values : m_series) {
    longest = std::max(longest, values.size());
  }
  return longest;
}

void SampleStore::clear() {
  for (std::vector<double>& values : m_series) {
    values.clear();
    values.shrink_to_fit();
  }
  m_sampleCount = 0;
}

std::string samplesCsv(const SampleStore& store,
                       const std::array<std::string, SampleStore::kSeriesCount>& names) {
  std::string csv = "Sample";
  for (const std::string& name : names) {
    csv += ',';
    csv += csvField(name);
  }
  csv += "\r\n";
  const std::size_t rows = store.longestSeries();
  for (std::size_t row = 0; row < rows; ++row) {
    csv += std::to_string(row + 1);
    for (std::size_t series = 0; series < SampleStore::kSeriesCount; ++series) {
      csv += ',';
      const std::span<const double> values = store.series(series);
      if (row < values.size()) {
        csv += link::formatGeneral(values[row]);
      }
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace tarvo::monitor
