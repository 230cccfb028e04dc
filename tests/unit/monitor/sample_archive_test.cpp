// A recording that keeps only its recent rows in memory: the rows that leave go to the
// archive as the CSV lines they would have been, so the saved file is the same as if
// every row had stayed; the charts, the grid and the time axis reach back over the rows
// in memory only; an archive that refuses lines loses nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "monitor/chart_points.h"
#include "monitor/sample_grid_model.h"
#include "monitor/sample_store.h"
#include "monitor/spill_file.h"

namespace tarvo::monitor {
namespace {

constexpr std::size_t kChunk = SampleSeries::kChunkPoints;
const std::array<std::string, SampleStore::kSeriesCount> kNames{"speed", "load", "c", "d"};

// An archive in memory that counts what it was given and can be made to refuse.
class TextArchive final : public RowArchive {
 public:
  explicit TextArchive(std::string& text, bool refuse = false) : m_text(text), m_refuse(refuse) {}
  bool append(std::string_view lines) override {
    if (m_refuse) {
      return false;
    }
    m_text += lines;
    return true;
  }
  bool replay(const CsvPieceWriter& write) override { return write(m_text); }
  void clear() override { m_text.clear(); }

 private:
  std::string& m_text;
  bool m_refuse;
};

// Rows as the sampler takes them, with series of different lengths: series 0 every row,
// series 1 stops after row 3000 (switched off), series 2 starts at row 10000 beside its
// partner (padded, as the window pads a series switched on later), a stamp every 12 ms.
void record(SampleStore& store, std::size_t rows) {
  const auto start = SampleTimes::Clock::time_point{} + std::chrono::hours(1);
  for (std::size_t row = store.longestSeries(); row < rows; ++row) {
    store.nextSample();
    store.append(0, static_cast<double>(row % 977) - 400.0);
    if (row < 3000) {
      store.append(1, static_cast<double>(row) * 0.5);
    }
    if (row == 10000) {
      store.pad(2, row - store.series(2).size());
    }
    if (row >= 10000) {
      store.append(2, -static_cast<double>(row));
    }
    store.stampRows(start + std::chrono::milliseconds(12 * static_cast<long long>(row)));
  }
}

TEST(SampleArchive, TheSavedCsvIsTheSameAsWithEveryRowInMemory) {
  SampleStore whole;
  record(whole, 5 * kChunk + 123);
  std::string archived;
  SampleStore bounded;
  bounded.keepRecentRows(kChunk, std::make_unique<TextArchive>(archived));
  record(bounded, 5 * kChunk + 123);

  // In memory: at least the rows asked for, less than a chunk more.
  const std::size_t kept = bounded.longestSeries() - bounded.firstKeptRow();
  EXPECT_GE(kept, kChunk);
  EXPECT_LT(kept, 2 * kChunk);
  EXPECT_EQ(bounded.firstKeptRow() % kChunk, 0U);
  EXPECT_EQ(bounded.series(0).firstKept(), bounded.firstKeptRow());
  EXPECT_EQ(bounded.times().firstKept(), bounded.firstKeptRow());
  EXPECT_FALSE(archived.empty());
  EXPECT_FALSE(bounded.archiveFailed());

  EXPECT_EQ(samplesCsv(bounded, kNames), samplesCsv(whole, kNames));
  // Written in pieces the same.
  std::string pieces;
  EXPECT_TRUE(writeSamplesCsv(bounded, kNames, [&pieces](std::string_view piece) {
    pieces += piece;
    return true;
  }));
  EXPECT_EQ(pieces, samplesCsv(whole, kNames));

  // Row numbers and times of the rows in memory are those of the whole recording.
  const std::size_t row = bounded.firstKeptRow() + 17;
  EXPECT_EQ(bounded.series(0)[row], whole.series(0)[row]);
  EXPECT_EQ(bounded.series(2)[row], whole.series(2)[row]);
  EXPECT_DOUBLE_EQ(bounded.times().secondsAt(row), whole.times().secondsAt(row));
  EXPECT_DOUBLE_EQ(*bounded.times().secondsAtPosition(static_cast<double>(row) + 0.5),
                   *whole.times().secondsAtPosition(static_cast<double>(row) + 0.5));
  EXPECT_NEAR(*bounded.times().positionAt(bounded.times().secondsAt(row)), static_cast<double>(row),
              1e-9);

  // A series switched off long ago holds nothing in memory, and a later value goes on
  // beside the others.
  EXPECT_TRUE(bounded.series(1).empty());
  EXPECT_FALSE(bounded.series(1).extremes(0, bounded.longestSeries()));

  // Clear empties the archive too: the next recording's file starts at its own row 1.
  bounded.clear();
  EXPECT_TRUE(archived.empty());
  EXPECT_EQ(bounded.firstKeptRow(), 0U);
  record(bounded, 3);
  whole.clear();
  record(whole, 3);
  EXPECT_EQ(samplesCsv(bounded, kNames), samplesCsv(whole, kNames));
}

TEST(SampleArchive, AnArchiveThatRefusesLinesLosesNoRow) {
  SampleStore whole;
  record(whole, 3 * kChunk);
  std::string archived;
  SampleStore bounded;
  bounded.keepRecentRows(0, std::make_unique<TextArchive>(archived, true));
  record(bounded, 3 * kChunk);
  EXPECT_TRUE(bounded.archiveFailed());
  EXPECT_EQ(bounded.firstKeptRow(), 0U);
  EXPECT_EQ(samplesCsv(bounded, kNames), samplesCsv(whole, kNames));
}

TEST(SampleArchive, ChartsAndGridReachBackOverTheRowsInMemoryOnly) {
  std::string archived;
  SampleStore store;
  store.keepRecentRows(kChunk, std::make_unique<TextArchive>(archived));
  record(store, 4 * kChunk);
  const std::size_t first = store.firstKeptRow();
  ASSERT_GT(first, 0U);

  // The whole recording in view: the points drawn start at the first row in memory.
  for (const int columns : {100, 100000}) {
    const ChartLine line =
        pointsToDraw(store.series(0), {0.0, static_cast<double>(4 * kChunk)}, columns);
    ASSERT_FALSE(line.samples.empty());
    EXPECT_EQ(line.samples.front(), static_cast<double>(first)) << columns;
    EXPECT_EQ(line.samples.back(), static_cast<double>(4 * kChunk - 1)) << columns;
  }
  // A view wholly before it gets only the neighbour the line runs on to.
  const ChartLine before =
      pointsToDraw(store.series(0), {0.0, static_cast<double>(first) - 10.0}, 100);
  ASSERT_EQ(before.samples.size(), 1U);
  EXPECT_EQ(before.samples.front(), static_cast<double>(first));
  const auto extremes = store.series(0).extremes(0, store.longestSeries());
  ASSERT_TRUE(extremes);
  EXPECT_GE(extremes->lowest, first);

  // The grid lets go of the archived rows: its first row is the first in memory, with
  // the sample's own number in the row header and the sample column.
  SampleGridModel grid(store);
  grid.refresh();
  EXPECT_EQ(grid.rowCount({}),
            SampleGridModel::rowsFor(store.sampleCount()) - static_cast<int>(first));
  EXPECT_EQ(grid.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), static_cast<int>(first) + 1);
  EXPECT_EQ(grid.data(grid.index(0, 0), Qt::DisplayRole).toInt(), static_cast<int>(first) + 1);
  EXPECT_EQ(grid.data(grid.index(3, 1), Qt::DisplayRole).toString().toStdString(),
            std::to_string(static_cast<int>((first + 3) % 977) - 400));
  EXPECT_EQ(grid.gridRowOf(static_cast<int>(first) + 3), 3);
  // More rows archived later: the grid follows; cleared: it starts at row 1 again.
  record(store, 6 * kChunk);
  grid.refresh();
  EXPECT_EQ(grid.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(),
            static_cast<int>(store.firstKeptRow()) + 1);
  EXPECT_GT(store.firstKeptRow(), first);
  store.clear();
  grid.refresh();
  EXPECT_EQ(grid.rowCount({}), SampleGridModel::rowsFor(0));
  EXPECT_EQ(grid.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
}

// The window's archive: a temporary file that gives back what it was given, in pieces,
// and goes on appending after a save read it.
TEST(SpillFile, GivesBackItsLinesAndGoesOnAfterAReplay) {
  SpillFile file;
  std::string replayed;
  const auto collect = [&replayed](std::string_view piece) {
    replayed += piece;
    return true;
  };
  EXPECT_TRUE(file.replay(collect));
  EXPECT_TRUE(replayed.empty());
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = std::to_string(i) + ",1.5,2\r\n";
    ASSERT_TRUE(file.append(line));
    expected += line;
  }
  EXPECT_TRUE(file.replay(collect));
  EXPECT_EQ(replayed, expected);
  ASSERT_TRUE(file.append("last\r\n"));
  replayed.clear();
  EXPECT_TRUE(file.replay(collect));
  EXPECT_EQ(replayed, expected + "last\r\n");
  EXPECT_FALSE(file.replay([](std::string_view) { return false; })) << "a refused piece";
  file.clear();
  replayed.clear();
  EXPECT_TRUE(file.replay(collect));
  EXPECT_TRUE(replayed.empty());
}

}  // namespace
}  // namespace tarvo::monitor
