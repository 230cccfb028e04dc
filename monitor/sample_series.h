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
//
// A long recording may hand its oldest points elsewhere (the graph monitor keeps them in a
// file) and drop them here, a whole chunk at a time: indexes stay those of the whole
// recording, and only the points from firstKept() up are in memory.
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

  // Points ever added (since the last clear), kept or dropped.
  [[nodiscard]] std::size_t size() const { return m_size; }
  // The index of the first point still in memory (0 until points were dropped).
  [[nodiscard]] std::size_t firstKept() const { return m_droppedChunks * kChunkPoints; }
  // No point in memory.
  [[nodiscard]] bool empty() const { return m_size == firstKept(); }
  // The point at `index` (from firstKept() up to, not including, size()).
  [[nodiscard]] double operator[](std::size_t index) const;
  // The last point (the series must not be empty).
  [[nodiscard]] double newest() const { return (*this)[m_size - 1]; }
  // The extremes of the points from `first` up to, not including, `last` (clamped to the
  // points in memory); none for an empty stretch.
  [[nodiscard]] std::optional<SeriesExtremes> extremes(std::size_t first, std::size_t last) const;

  void append(double value);
  // `count` zeros appended.
  void pad(std::size_t count);
  // The points before `index` (a multiple of kChunkPoints) dropped from memory. A series
  // that had fewer points goes on at `index`: its later points keep their rows beside
  // the other series'.
  void dropBefore(std::size_t index);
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

  [[nodiscard]] const Chunk& chunkOf(std::size_t index) const {
    return *m_chunks[index / kChunkPoints - m_droppedChunks];
  }

  std::vector<std::unique_ptr<Chunk>> m_chunks;  // from the first kept one
  std::size_t m_droppedChunks = 0;
  std::size_t m_size = 0;
};

}  // namespace tarvo::monitor
