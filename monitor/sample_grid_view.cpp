/*
 * Builds the value grid's table view, with the model owned by the view, and drives it as samples
 * come in. followSamples refreshes the model and scrolls to the newest row, showSeriesHeaders
 * wraps and sizes the series titles, and renewRowHeader swaps in a fresh row header after a clear.
 */
#include "monitor/sample_grid_view.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include "models/monitor_profile.h"
#include "monitor/sample_grid_model.h"

#include <algorithm>

namespace tarvo::monitor {
namespace {

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 70;
constexpr int kMinimumWidth = 380;

void setUpRowHeader(QHeaderView* header) {
  header->setVisible(false);
  header->setDefaultSectionSize(kRowHeight);
}

}  // namespace

SampleGrid makeSampleGrid(const SampleStore& store, QWidget* parent) {
  SampleGrid grid;
  grid.view = new QTableView(parent);
  grid.model = new SampleGridModel(store, grid.view);
  grid.view->setModel(grid.model);
  setUpRowHeader(grid.view->verticalHeader());
  grid.view->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  grid.view->setMinimumWidth(kMinimumWidth);
  return grid;
}

void followSamples(const SampleGrid& grid, int sampleCount) {
  grid.model->refresh();
  // Scrolling starts only once the grid gains rows past its initial ones.
  if (sampleCount > models::graph_monitor::kGridScrollAfterSample) {
    // The rows just added are laid out first, or the scroll bar would still end at the
    // old last row.
    grid.view->doItemsLayout();
    // The newest sample's store row, sampleCount - 1, shifted by the rows let go of.
    grid.view->scrollTo(grid.model->index(grid.model->gridRowOf(sampleCount - 1), 0));
  }
}

void showSeriesHeaders(const SampleGrid& grid, const std::array<QString, 4>& headers) {
  QHeaderView* header = grid.view->horizontalHeader();
  const QFontMetrics metrics(header->font());
  // Room the style leaves around a section's text.
  constexpr int kPadding = 12;
  std::array<QString, SampleStore::kSeriesCount> shown;
  for (std::size_t series = 0; series < headers.size(); ++series) {
    const QStringList words = headers.at(series).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The width starts at a plain column's text room and grows to the widest word, so no word is
    // cut.
    int width = kColumnWidth - kPadding;
    for (const QString& word : words) {
      width = std::max(width, metrics.horizontalAdvance(word));
    }
    QStringList lines;
    for (const QString& word : words) {
      // Words are packed greedily: a word joins the current line while the joined text still fits,
      // else it opens a new line.
      if (!lines.isEmpty() &&
          metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width) {
        lines.back() += QLatin1Char(' ') + word;
      } else {
        lines.append(word);
      }
    }
    shown.at(series) = lines.join(QLatin1Char('\n'));
    // Section series + 1, since column 0 holds the sample number.
    header->resizeSection(static_cast<int>(series) + 1, width + kPadding);
  }
  grid.model->setSeriesHeaders(shown);
}

void renewRowHeader(const SampleGrid& grid) {
  auto* header = new QHeaderView(Qt::Vertical, grid.view);
  setUpRowHeader(header);
  grid.view->setVerticalHeader(header);  // deletes the old one
}

}  // namespace tarvo::monitor
