/*
 * Keeps one 32-bit millisecond stamp per row in fixed-size heap chunks and finds a row by its
 * chunk, offset by the chunks dropped from the front, and its slot in that chunk. stampUpTo fills
 * every new row with one arrival time, and dropBefore releases whole leading chunks. The two
 * look-ups convert between a fractional row position and seconds: inside the kept rows they
 * interpolate between neighbours, and outside them they run on at the kept rows' mean pace.
 */
#include "monitor/sample_times.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::monitor {

std::uint32_t SampleTimes::millisecondsAt(std::size_t row) const {
  // Row 20000 with one chunk dropped: 20000 / 8192 = 2, minus 1 gives vector slot 1, and 20000 %
  // 8192 = 3616 is the slot inside it; the row must lie from firstKept() up to size().
  return (*m_chunks[row / kChunkRows - m_droppedChunks])[row % kChunkRows];
}

double SampleTimes::secondsAt(std::size_t row) const {
  return static_cast<double>(millisecondsAt(row)) / 1000.0;
}

double SampleTimes::meanInterval() const {
  const std::size_t first = firstKept();
  // Kept time span over the gaps between kept rows: first 8192 and size 8200 divide by 7; both
  // callers first require two kept rows, so the divisor is at least one.
  return (secondsAt(m_size - 1) - secondsAt(first)) / static_cast<double>(m_size - 1 - first);
}

std::optional<double> SampleTimes::secondsAtPosition(double position) const {
  const std::size_t first = firstKept();
  // Fewer than two kept rows, or a NaN or infinite position, give no time.
  if (m_size < first + 2 || !std::isfinite(position)) {
    return std::nullopt;
  }
  const double last = static_cast<double>(m_size - 1);
  const double firstPosition = static_cast<double>(first);
  if (position <= firstPosition) {
    return secondsAt(first) + (position - firstPosition) * meanInterval();
  }
  if (position >= last) {
    return secondsAt(m_size - 1) + (position - last) * meanInterval();
  }
  // Position 5.25 reads rows 5 and 6 and adds a quarter of the gap between their times to row 5's.
  const auto row = static_cast<std::size_t>(std::floor(position));
  const double fraction = position - static_cast<double>(row);
  return secondsAt(row) + fraction * (secondsAt(row + 1) - secondsAt(row));
}

std::optional<double> SampleTimes::positionAt(double seconds) const {
  const std::size_t firstRow = firstKept();
  if (m_size < firstRow + 2 || !std::isfinite(seconds)) {
    return std::nullopt;
  }
  const double interval = meanInterval();
  const double first = secondsAt(firstRow);
  const double lastTime = secondsAt(m_size - 1);
  // At or past either end the mean pace extends the line; a mean interval of zero, all kept rows
  // stamped alike, cannot be inverted, so no position is returned.
  if (seconds <= first || seconds >= lastTime) {
    if (!(interval > 0.0)) {
      return std::nullopt;
    }
    return seconds <= first ? static_cast<double>(firstRow) + (seconds - first) / interval
                            : static_cast<double>(m_size - 1) + (seconds - lastTime) / interval;
  }
  // The first row stamped later than `seconds`, and the one before it.
  std::size_t low = firstRow;
  std::size_t high = m_size - 1;
  // Keeps secondsAt(low) <= seconds < secondsAt(high); equal stamps move low to the last row
  // holding that time.
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (secondsAt(middle) <= seconds ? low : high) = middle;
  }
  const double span = secondsAt(high) - secondsAt(low);
  const double fraction = span > 0.0 ? (seconds - secondsAt(low)) / span : 0.0;
  return static_cast<double>(low) + fraction;
}

void SampleTimes::stampUpTo(std::size_t rows, Clock::time_point arrived) {
  // The start is taken at the first stamp into an empty store, so the first row is always at 0 ms,
  // also after clear.
  if (m_size == 0 && rows > 0) {
    m_start = arrived;
  }
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(arrived - m_start).count();
  // Times before the start become 0, and times past the uint32 range, about 49.7 days, stay at its
  // maximum.
  const auto stamp = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(elapsed, 0, std::numeric_limits<std::uint32_t>::max()));
  while (m_size < rows) {
    // A chunk is allocated whenever the row reaches a chunk boundary, so the last chunk always has
    // room for row m_size.
    if (m_size % kChunkRows == 0) {
      m_chunks.push_back(std::make_unique<Chunk>());
    }
    (*m_chunks.back())[m_size % kChunkRows] = stamp;
    ++m_size;
  }
}

void SampleTimes::dropBefore(std::size_t row) {
  // Only whole chunks go: row 20000 gives 2; a request for no more chunks than already dropped
  // does nothing, so a drop is never undone.
  const std::size_t chunks = std::min(row, m_size) / kChunkRows;
  if (chunks <= m_droppedChunks) {
    return;
  }
  m_chunks.erase(m_chunks.begin(),
                 m_chunks.begin() + static_cast<std::ptrdiff_t>(chunks - m_droppedChunks));
  m_droppedChunks = chunks;
}

void SampleTimes::clear() {
  m_droppedChunks = 0;
  m_chunks.clear();
  // Gives back the vector's own capacity as well as the chunks; m_start stays, to be set again by
  // the next first stamp.
  m_chunks.shrink_to_fit();
  m_size = 0;
}

}  // namespace tarvo::monitor
