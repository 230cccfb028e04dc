#pragma once

#include <QString>

#include <array>

class QTableView;
class QWidget;

// The graph monitor's value grid on screen: a table over SampleGridModel, its row header
// hidden, and how it follows the recording. The window and the memory benchmark set it
// up through here, so the benchmark measures the grid the window shows.
namespace tarvo::monitor {

class SampleGridModel;
class SampleStore;

struct SampleGrid {
  QTableView* view = nullptr;
  SampleGridModel* model = nullptr;  // owned by the view
};

// A grid over `store`: rows 20 pixels high, columns 70 pixels wide, no row numbers, at
// least 380 pixels wide.
SampleGrid makeSampleGrid(const SampleStore& store, QWidget* parent);

// The store has changed: rows are added and cells redrawn, and once the grid scrolls the
// newest row (`sampleCount`) is kept in view.
void followSamples(const SampleGrid& grid, int sampleCount);

// The series' names over their columns, each broken between words onto as many lines as
// keep it within its column; a column widens to a word longer than it. Nothing is cut.
void showSeriesHeaders(const SampleGrid& grid, const std::array<QString, 4>& headers);

// After the recording was cleared: the row header keeps an entry for every row it ever
// had, and Qt keeps that list's memory through a model reset, so a new header takes its
// place and the memory goes with the old one.
void renewRowHeader(const SampleGrid& grid);

}  // namespace tarvo::monitor
