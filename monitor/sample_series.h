#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// One series of a graph monitor recording: the plotted numbers in the order they came (a
// point's sample-axis position is its index). Numbers are kept as doubles, eight bytes a
// point, in chunks of a fixed size allocated as the series grows: nothing is copied when
// it grows and at most one chunk is partly filled, so a recording of a day costs its
// numbers and little more. Each block of 64 points, and each chunk as a whole, keeps its
// lowest and highest value, so the extremes of a long stretch are found without reading
// every point. Points are finite numbers (what the grid shows, read back).
namespace tarvo::monitor {

// Where the lowest and the highest value of a stretch are (the first point of each when
// several share the value).
struct SeriesExtremes {
  std::size_t lowest = 0;
  std::size_t highest = 0;
};

class SampleSeries {
 public:
  static constexpr std::size_t kChunkPoints = 8192;
  static constexpr std::size_t kBlockPoints = 64;

  SampleSeries();
  ~SampleSeries();
  SampleSeries(SampleSeries&&) noexcept;
  SampleSeries& operator=(SampleSeries&&) noexcept;
  SampleSeries(const SampleSeries&) = delete;
  SampleSeries& operator=(const SampleSeries&) = delete;

  [[nodiscard]] std::size_t size() const { return m_size; }
  [[nodiscard]] bool empty() const { return m_size == 0; }
  // The point at `index` (below size()).
  [[nodiscard]] double operator[](std::size_t index) const;
  // The last point (the series must not be empty).
  [[nodiscard]] double newest() const { return (*this)[m_size - 1]; }
  // The extremes of the points from `first` up to, not including, `last` (clamped to the
  // series); none for an empty stretch.
  [[nodiscard]] std::optional<SeriesExtremes> extremes(std::size_t first, std::size_t last) const;

  void append(double value);
  // `count` zeros appended.
  void pad(std::size_t count);
  // Every point gone and the memory given back.
  void clear();

 private:
  struct BlockRange {
    double lowest;
    double highest;
  };
  struct Chunk {
    std::array<double, kChunkPoints> values;
    std::array<BlockRange, kChunkPoints / kBlockPoints> blocks;
    BlockRange whole;
  };

  std::vector<std::unique_ptr<Chunk>> m_chunks;
  std::size_t m_size = 0;
};

}  // namespace tarvo::monitor
