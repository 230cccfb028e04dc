#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "models/monitor_profile.h"
#include "monitor/sample_series.h"
#include "monitor/sample_times.h"

// The samples of a graph monitor recording: per series the plotted numbers, in the order
// they came (a point's sample-axis position is its index), when each row came, and the
// sample counter. Only
// numbers are kept, eight bytes per point (monitor/sample_series.h), so recordings of a
// day stay small; the grid and the CSV file print them again.
namespace tarvo::monitor {

class SampleStore {
 public:
  static constexpr std::size_t kSeriesCount = models::kMonitorSeriesCount;

  // A new sampling cycle: the counter goes up by one and is returned (1 after clear).
  int nextSample() { return ++m_sampleCount; }
  [[nodiscard]] int sampleCount() const { return m_sampleCount; }

  void append(std::size_t series, double value) { m_series.at(series).append(value); }
  // Zeros appended to `series` (a series switched on later catches up with its partner).
  void pad(std::size_t series, std::size_t count) { m_series.at(series).pad(count); }
  [[nodiscard]] const SampleSeries& series(std::size_t series) const { return m_series.at(series); }
  // The longest series' length.
  [[nodiscard]] std::size_t longestSeries() const;
  // When each row arrived (rows up to the last stampRows).
  [[nodiscard]] const SampleTimes& times() const { return m_times; }
  // The rows the series gained since the last stamp arrived at `arrived`: a sample's reply.
  void stampRows(SampleTimes::Clock::time_point arrived) {
    m_times.stampUpTo(longestSeries(), arrived);
  }
  // Every sample gone and the memory given back; the counter starts again.
  void clear();

 private:
  std::array<SampleSeries, kSeriesCount> m_series;
  SampleTimes m_times;
  int m_sampleCount = 0;
};

// The recording as CSV: a header line "Sample", "Time [s]" and the series names, then
// one line per row with the sample number, the seconds from the first row to its reply
// (three decimals; empty for a row not stamped) and each series' value at that row
// (empty where a series has none). "." decimals, CR LF line ends, names quoted where they need it.
// `columns`: the first series written (the window writes all four; `tarvo` those it sampled);
// `rows`: at most that many rows (`tarvo` writes the samples it was asked for).
std::string samplesCsv(const SampleStore& store,
                       const std::array<std::string, SampleStore::kSeriesCount>& names,
                       std::size_t columns = SampleStore::kSeriesCount,
                       std::size_t rows = SIZE_MAX);

// The same text handed to `write` piece by piece, in order (pieces of some tens of
// kilobytes), so a recording of a day is saved without holding its whole file. Stops at
// the first piece `write` refuses (returns false) and returns false then.
using CsvPieceWriter = std::function<bool(std::string_view piece)>;
bool writeSamplesCsv(const SampleStore& store,
                     const std::array<std::string, SampleStore::kSeriesCount>& names,
                     const CsvPieceWriter& write, std::size_t columns = SampleStore::kSeriesCount,
                     std::size_t rows = SIZE_MAX);

}  // namespace tarvo::monitor
