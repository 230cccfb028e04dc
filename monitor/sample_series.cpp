#include "monitor/sample_series.h"

#include <algorithm>

namespace tarvo::monitor {
namespace {

// One extreme found so far in a scan from the lowest index up: its value and the first
// point of the stretch it was found in (a point, a block or a chunk: which point of a
// block or chunk holds it is looked up once the scan is done). A later candidate replaces
// it only when strictly better, so the first of equal values stays.
struct Extreme {
  double value = 0.0;
  std::size_t start = 0;
  std::size_t length = 1;
};

void takeIfBetter(std::optional<Extreme>& extreme, const Extreme& candidate, bool lower) {
  if (!extreme || (lower ? candidate.value < extreme->value : candidate.value > extreme->value)) {
    extreme = candidate;
  }
}

void widen(double& lowest, double& highest, double value) {
  lowest = std::min(lowest, value);
  highest = std::max(highest, value);
}

}  // namespace

SampleSeries::SampleSeries() = default;
SampleSeries::~SampleSeries() = default;
SampleSeries::SampleSeries(SampleSeries&&) noexcept = default;
SampleSeries& SampleSeries::operator=(SampleSeries&&) noexcept = default;

double SampleSeries::operator[](std::size_t index) const {
  return chunkOf(index).values[index % kChunkPoints];
}

void SampleSeries::append(double value) {
  const std::size_t offset = m_size % kChunkPoints;
  if (offset == 0) {
    // Left uninitialised: a point and its summaries are written before they are read.
    m_chunks.push_back(std::make_unique_for_overwrite<Chunk>());
    m_chunks.back()->whole = {value, value};
  }
  Chunk& chunk = *m_chunks.back();
  chunk.values[offset] = value;
  widen(chunk.whole.lowest, chunk.whole.highest, value);
  BlockRange& block = chunk.blocks[offset / kBlockPoints];
  if (offset % kBlockPoints == 0) {
    block = {value, value};
  } else {
    widen(block.lowest, block.highest, value);
  }
  ++m_size;
}

void SampleSeries::pad(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    append(0.0);
  }
}

void SampleSeries::dropBefore(std::size_t index) {
  const std::size_t chunks = index / kChunkPoints;
  if (chunks <= m_droppedChunks) {
    return;
  }
  const std::size_t dropped = std::min(chunks - m_droppedChunks, m_chunks.size());
  m_chunks.erase(m_chunks.begin(), m_chunks.begin() + static_cast<std::ptrdiff_t>(dropped));
  m_droppedChunks = chunks;
  m_size = std::max(m_size, chunks * kChunkPoints);
}

void SampleSeries::clear() {
  m_chunks.clear();
  m_chunks.shrink_to_fit();
  m_droppedChunks = 0;
  m_size = 0;
}

std::optional<SeriesExtremes> SampleSeries::extremes(std::size_t first, std::size_t last) const {
  first = std::max(first, firstKept());
  last = std::min(last, m_size);
  if (first >= last) {
    return std::nullopt;
  }
  std::optional<Extreme> lowest;
  std::optional<Extreme> highest;
  std::size_t index = first;
  while (index < last) {
    const Chunk& chunk = chunkOf(index);
    const std::size_t offset = index % kChunkPoints;
    if (offset == 0 && last - index >= kChunkPoints) {
      takeIfBetter(lowest, {chunk.whole.lowest, index, kChunkPoints}, true);
      takeIfBetter(highest, {chunk.whole.highest, index, kChunkPoints}, false);
      index += kChunkPoints;
    } else if (offset % kBlockPoints == 0 && last - index >= kBlockPoints) {
      const BlockRange& block = chunk.blocks[offset / kBlockPoints];
      takeIfBetter(lowest, {block.lowest, index, kBlockPoints}, true);
      takeIfBetter(highest, {block.highest, index, kBlockPoints}, false);
      index += kBlockPoints;
    } else {
      const double value = chunk.values[offset];
      takeIfBetter(lowest, {value, index, 1}, true);
      takeIfBetter(highest, {value, index, 1}, false);
      ++index;
    }
  }
  // The first point of the stretch that holds the value: a chunk's blocks are judged by
  // their summaries first, then the block's points (points are finite numbers, so one
  // equals the value).
  const auto pointOf = [this](const Extreme& extreme, bool lower) {
    std::size_t start = extreme.start;
    std::size_t length = extreme.length;
    if (length == kChunkPoints) {
      const Chunk& chunk = chunkOf(start);
      for (const BlockRange& block : chunk.blocks) {
        if ((lower ? block.lowest : block.highest) == extreme.value) {
          break;
        }
        start += kBlockPoints;
      }
      length = kBlockPoints;
    }
    const std::size_t end = std::min(start + length, m_size);
    for (std::size_t i = start; i < end; ++i) {
      if ((*this)[i] == extreme.value) {
        return i;
      }
    }
    return extreme.start;
  };
  return SeriesExtremes{pointOf(*lowest, true), pointOf(*highest, false)};
}

}  // namespace tarvo::monitor
