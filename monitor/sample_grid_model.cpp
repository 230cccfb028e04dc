/*
 * Presents a SampleStore as a table: grid row r shows the store's row r + m_firstRow, and cells
 * are looked up and formatted on each data call. refresh brings m_firstRow up to the store's first
 * kept row and m_rows up to rowsFor the sample count, sending the remove, insert, reset and change
 * notices a view needs, so it has to be called after each change to the store.
 */
#include "monitor/sample_grid_model.h"

#include <algorithm>

#include "link/number_text.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::monitor {

SampleGridModel::SampleGridModel(const SampleStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store), m_rows(rowsFor(0)) {
  for (std::size_t i = 0; i < m_headers.size(); ++i) {
    m_headers.at(i) = ui::shownText(models::graph_monitor::kGridHeaders.at(i));
  }
}

int SampleGridModel::rowsFor(int sampleCount) {
  // The grid's first row is its header; the others hold values.
  const int valueRows = models::graph_monitor::kGridInitialRows - 1;
  // One extra row per sample past kGridScrollAfterSample: three samples past it give three rows
  // beyond the initial value rows.
  return valueRows + std::max(0, sampleCount - models::graph_monitor::kGridScrollAfterSample);
}

int SampleGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

int SampleGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : models::graph_monitor::kGridColumns;
}

QVariant SampleGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) {
    return {};
  }
  const int storeRow = index.row() + m_firstRow;
  const auto row = static_cast<std::size_t>(storeRow);
  if (index.column() == 0) {
    // Rows the counter has not reached yet leave the sample column blank.
    return storeRow < m_store.sampleCount() ? QVariant(storeRow + 1) : QVariant();
  }
  const SampleSeries& values = m_store.series(static_cast<std::size_t>(index.column() - 1));
  if (row >= values.size() || row < values.firstKept()) {
    return {};  // none, or archived: the saved CSV has it
  }
  return QString::fromStdString(link::formatGeneral(values[row]));
}

QVariant SampleGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) {
    return {};
  }
  if (orientation == Qt::Vertical) {
    // Numbering by store row keeps a sample's number after older rows are let go.
    return section + m_firstRow + 1;
  }
  if (section >= 1 && section <= static_cast<int>(m_headers.size())) {
    return m_headers.at(static_cast<std::size_t>(section - 1));
  }
  return {};
}

void SampleGridModel::setSeriesHeaders(
    const std::array<QString, SampleStore::kSeriesCount>& headers) {
  m_headers = headers;
  Q_EMIT headerDataChanged(Qt::Horizontal, 1, static_cast<int>(m_headers.size()));
}

void SampleGridModel::refresh() {
  const auto firstKept = static_cast<int>(m_store.firstKeptRow());
  if (firstKept > m_firstRow) {
    // The store let go of its oldest rows: so does the grid.
    const int gone = std::min(firstKept - m_firstRow, m_rows);
    if (gone > 0) {
      beginRemoveRows({}, 0, gone - 1);
      m_rows -= gone;
      m_firstRow = firstKept;
      endRemoveRows();
    }
    m_firstRow = firstKept;
    // Every row header's number depends on m_firstRow, so all are announced again.
    Q_EMIT headerDataChanged(Qt::Vertical, 0, std::max(0, m_rows - 1));
  } else if (firstKept < m_firstRow) {
    // Cleared: the grid starts again at row 1.
    beginResetModel();
    m_firstRow = firstKept;
    m_rows = rowsFor(m_store.sampleCount()) - m_firstRow;
    endResetModel();
    return;
  }
  const int wanted = rowsFor(m_store.sampleCount()) - m_firstRow;
  if (wanted > m_rows) {
    beginInsertRows({}, m_rows, wanted - 1);
    m_rows = wanted;
    endInsertRows();
  } else if (wanted < m_rows) {
    beginResetModel();
    m_rows = wanted;
    endResetModel();
    return;
  }
  if (m_rows > 0) {
    // Cells are computed on demand, so any shown cell may have changed.
    Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, models::graph_monitor::kGridColumns - 1));
  }
}

}  // namespace tarvo::monitor
