#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "models/monitor_profile.h"

// The samples of a graph monitor recording: per series the plotted numbers, in the order
// they came (a point's sample-axis position is its index), and the sample counter. Only
// numbers are kept, eight bytes per point, so recordings of hours stay small; the grid
// and the CSV file print them again.
namespace tarvo::monitor {

class SampleStore {
 public:
  static constexpr std::size_t kSeriesCount = models::kMonitorSeriesCount;

  // A new sampling cycle: the counter goes up by one and is returned (1 after clear).
  int nextSample() { return ++m_sampleCount; }
  [[nodiscard]] int sampleCount() const { return m_sampleCount; }

  void append(std::size_t series, double value) { m_series.at(series).push_back(value); }
  // Zeros appended to `series` (a series switched on later catches up with its partner).
  void pad(std::size_t series, std::size_t count);
  [[nodiscard]] std::span<const double> series(std::size_t series) const {
    return m_series.at(series);
  }
  // The longest series' length.
  [[nodiscard]] std::size_t longestSeries() const;
  void clear();

 private:
  std::array<std::vector<double>, kSeriesCount> m_series;
  int m_sampleCount = 0;
};

// The recording as CSV: a header line "Sample" and the four series names, then one line
// per row with the sample number and each series' value at that row (empty where a
// series has none). "." decimals, CR LF line ends, names quoted where they need it.
std::string samplesCsv(const SampleStore& store,
                       const std::array<std::string, SampleStore::kSeriesCount>& names);

}  // namespace tarvo::monitor
