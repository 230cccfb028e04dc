#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

#include "monitor/sample_store.h"

// The value grid of the graph monitor as a view over the stored samples: column 0 the
// sample number, columns 1 to 4 the series. Cells are printed when drawn, never stored,
// so a long recording costs no more than its numbers. The grid starts with 15 value rows
// and gains one per sample once the counter passes 11. When the store hands its oldest
// rows to its archive, the grid lets go of them too: its first row is then the first
// row in memory, and the row headers and the sample column keep the samples' numbers.
namespace tarvo::monitor {

class SampleGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit SampleGridModel(const SampleStore& store, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

  void setSeriesHeaders(const std::array<QString, SampleStore::kSeriesCount>& headers);
  // The store has changed: rows are added and cells redrawn as needed.
  void refresh();
  // Rows the grid has for `sampleCount` samples (counting rows let go of).
  [[nodiscard]] static int rowsFor(int sampleCount);
  // The grid row of the store's row `storeRow` (from the first row in memory up).
  [[nodiscard]] int gridRowOf(int storeRow) const { return storeRow - m_firstRow; }

 private:
  const SampleStore& m_store;
  std::array<QString, SampleStore::kSeriesCount> m_headers;
  int m_rows = 0;      // rows the grid has
  int m_firstRow = 0;  // the store's row the grid's first row shows
};

}  // namespace tarvo::monitor
