#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "models/monitor_profile.h"
#include "monitor/sample_series.h"
#include "monitor/sample_times.h"

// The samples of a graph monitor recording: per series the plotted numbers, in the order
// they came (a point's sample-axis position is its index), when each row came, and the
// sample counter. Only
// numbers are kept, eight bytes per point (monitor/sample_series.h); the grid and the CSV
// file print them again. A store may keep only its recent rows in memory and hand the
// older ones, as CSV lines, to an archive (the graph monitor's spill file), so a day of
// sampling costs a bounded amount of memory; the CSV text then starts with the archive.
namespace tarvo::monitor {

using CsvPieceWriter = std::function<bool(std::string_view piece)>;

// Where the rows that left memory went: CSV lines appended in order, read back in the
// same order.
class RowArchive {
 public:
  virtual ~RowArchive() = default;
  // Adds `lines` at the end; false when they could not be kept.
  virtual bool append(std::string_view lines) = 0;
  // Hands every line kept so far to `write`, in pieces, in order; false when the archive
  // could not be read or `write` refused a piece.
  virtual bool replay(const CsvPieceWriter& write) = 0;
  // Forgets every line.
  virtual void clear() = 0;
};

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
  // The longest series' length (rows ever added, kept or archived).
  [[nodiscard]] std::size_t longestSeries() const;
  // The first row still in memory: the rows before it are in the archive.
  [[nodiscard]] std::size_t firstKeptRow() const { return m_firstKeptRow; }
  // When each row arrived (rows up to the last stampRows).
  [[nodiscard]] const SampleTimes& times() const { return m_times; }
  // The rows the series gained since the last stamp arrived at `arrived`: a sample's reply.
  // Once stamped, rows beyond the recent ones kept (see keepRecentRows) go to the archive.
  void stampRows(SampleTimes::Clock::time_point arrived);
  // From now on at least `rows` recent rows stay in memory and older ones, a chunk of
  // SampleSeries::kChunkPoints rows at a time, are written to `archive` as CSV lines of
  // every series and dropped. Should the archive refuse lines, nothing more is archived:
  // the rows stay in memory, none lost.
  void keepRecentRows(std::size_t rows, std::unique_ptr<RowArchive> archive);
  [[nodiscard]] RowArchive* archive() const { return m_archive.get(); }
  // Whether the archive refused lines (the store then grows as without one).
  [[nodiscard]] bool archiveFailed() const { return m_archiveFailed; }
  // Every sample gone (the archive emptied) and the memory given back; the counter
  // starts again.
  void clear();

 private:
  void archiveOldRows();

  std::array<SampleSeries, kSeriesCount> m_series;
  SampleTimes m_times;
  int m_sampleCount = 0;
  std::size_t m_firstKeptRow = 0;
  std::size_t m_keptRows = 0;
  std::unique_ptr<RowArchive> m_archive;
  bool m_archiveFailed = false;
};

// The recording as CSV: a header line "Sample", "Time [s]" and the series names, then
// one line per row with the sample number, the seconds from the first row to its reply
// (three decimals; empty for a row not stamped) and each series' value at that row
// (empty where a series has none). "." decimals, CR LF line ends, names quoted where they need it.
// `columns`: the first series written (the window writes all four; `tarvo` those it sampled);
// `rows`: at most that many rows (`tarvo` writes the samples it was asked for). Rows in the
// archive come first, as archived (every series); a store with archived rows is written
// whole with every column.
std::string samplesCsv(const SampleStore& store,
                       const std::array<std::string, SampleStore::kSeriesCount>& names,
                       std::size_t columns = SampleStore::kSeriesCount,
                       std::size_t rows = SIZE_MAX);

// The same text handed to `write` piece by piece, in order (pieces of some tens of
// kilobytes), so a recording of a day is saved without holding its whole file. Stops at
// the first piece `write` refuses (returns false), or an archive that cannot be read, and
// returns false then.
bool writeSamplesCsv(const SampleStore& store,
                     const std::array<std::string, SampleStore::kSeriesCount>& names,
                     const CsvPieceWriter& write, std::size_t columns = SampleStore::kSeriesCount,
                     std::size_t rows = SIZE_MAX);

}  // namespace tarvo::monitor
