#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// When each row of a graph monitor recording arrived: milliseconds from the first row, four
// bytes a row in chunks of a fixed size (a day of sampling costs its stamps and nothing
// more). Rows are stamped in order, so the times only grow; a position on the sample axis
// (a row index, fractional between rows) and a time in seconds are found from each other.
// As the series (monitor/sample_series.h), the oldest rows may be dropped a chunk at a
// time; rows keep their index and their time from the first row ever stamped.
namespace tarvo::monitor {

class SampleTimes {
 public:
  static constexpr std::size_t kChunkRows = 8192;
  using Clock = std::chrono::steady_clock;

  // Rows ever stamped (since the last clear), kept or dropped.
  [[nodiscard]] std::size_t size() const { return m_size; }
  [[nodiscard]] bool empty() const { return m_size == 0; }
  // The first row whose time is still in memory.
  [[nodiscard]] std::size_t firstKept() const { return m_droppedChunks * kChunkRows; }
  // Seconds from the first row to row `row` (from firstKept() up to, not including, size()).
  [[nodiscard]] double secondsAt(std::size_t row) const;
  // Seconds at a sample-axis position, between two rows in proportion; beyond the
  // rows in memory the time runs on at their mean pace (none without two rows).
  [[nodiscard]] std::optional<double> secondsAtPosition(double position) const;
  // The sample-axis position at `seconds`, the inverse of secondsAtPosition.
  [[nodiscard]] std::optional<double> positionAt(double seconds) const;

  // Stamps rows until there are `rows`, each with `arrived` (the first row ever stamped
  // sets the start).
  void stampUpTo(std::size_t rows, Clock::time_point arrived);
  // The times of the rows before `row` (a multiple of kChunkRows, at most size()) dropped.
  void dropBefore(std::size_t row);
  void clear();

 private:
  using Chunk = std::array<std::uint32_t, kChunkRows>;
  [[nodiscard]] std::uint32_t millisecondsAt(std::size_t row) const;
  // Seconds per row over the rows in memory.
  [[nodiscard]] double meanInterval() const;

  std::vector<std::unique_ptr<Chunk>> m_chunks;  // from the first kept one
  std::size_t m_droppedChunks = 0;
  std::size_t m_size = 0;
  Clock::time_point m_start{};
};

}  // namespace tarvo::monitor
