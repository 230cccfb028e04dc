#pragma once

#include <QTimer>

#include <array>
#include <optional>

#include "monitor/chart_axes.h"
#include "monitor/chart_controls.h"
#include "monitor/sample_grid_view.h"
#include "monitor/sample_store.h"
#include "pages/link_page.h"

class QComboBox;
class QLabel;
class QWidget;

namespace tarvo::ui {
class ChartView;
}

// The graph monitor: up to four drive signals sampled back to back and plotted on two
// charts, with their numbers in a grid. Samples accumulate in the store until "Clear";
// the charts are given only the points in view and the grid prints the rows it shows, so
// the store is all a long recording costs. The store keeps the recent rows in memory
// (kRowsInMemory, about 48 MB) and writes older ones to a temporary file that the CSV
// save puts first: a day of sampling fits in bounded memory, and charts and grid reach
// back over the rows in memory. Charts and grid are redrawn on a short timer
// when samples came in or an axis moved, never once per sample. One window for every
// model; the signals and how they are read come from the model's monitor profile.
namespace tarvo::monitor {

class MonitorSampler;

class TForm_Chart : public pages::LinkPage {
  Q_OBJECT

 public:
  static constexpr int kChartCount = 2;
  // Rows of samples kept in memory (about three hours of sampling at 57600 baud).
  static constexpr std::size_t kRowsInMemory = 128 * SampleSeries::kChunkPoints;

  TForm_Chart(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
              QWidget* parent = nullptr);
  ~TForm_Chart() override;

  [[nodiscard]] bool sampling() const;
  [[nodiscard]] const SampleStore& samples() const { return m_store; }
  // At least `rows` recent rows stay in memory (kRowsInMemory unless set), older ones go to
  // the temporary file. Set before sampling starts.
  void keepRecentRows(std::size_t rows);
  [[nodiscard]] const ChartAxes& axes(int chart) const { return m_axes.at(chart); }
  [[nodiscard]] bool followMode() const { return m_follow; }
  // Draws what has come in since the last redraw now (the timer does it otherwise).
  // Charts and grid at once (after a button, a lost link, before a picture is saved).
  void redrawNow();
  void drawCharts();
  // The grid gains the rows of new samples and keeps the newest in view.
  void followGrid();
  void endBusWork() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildToolBar();
  QWidget* buildCharts();
  QWidget* buildControls();

  void Btn_StartClick();
  void Btn_StopClick();
  void Btn_ClearClick();
  void Btn_zoomClick();
  void Btn_autoClick();
  void selectorChanged(std::size_t series, int index);
  void saveChart(int chart);
  void saveSamples();

  void sampleTaken();
  void linkLost();
  void setToolBarEnabled(bool enabled);
  // The series of each chart that the axes follow: the first, or on models whose series
  // can be off the first active one; none when both are off.
  [[nodiscard]] std::optional<std::size_t> leadingSeries(int chart) const;
  [[nodiscard]] const models::MonitorSignal* selectedSignal(std::size_t series) const;

  const models::GraphMonitorProfile& m_graph;
  SampleStore m_store;
  std::array<ChartAxes, kChartCount> m_axes;
  std::array<int, SampleStore::kSeriesCount> m_selection{};
  bool m_follow = true;
  MonitorSampler* m_sampler = nullptr;

  std::array<ui::ChartView*, kChartCount> m_charts{};
  std::array<QComboBox*, SampleStore::kSeriesCount> m_selectors{};
  std::array<QLabel*, SampleStore::kSeriesCount> m_seriesLabels{};
  QWidget* m_toolBar = nullptr;
  ChartControls m_controls;
  SampleGrid m_grid;
  QTimer m_redrawTimer;
  bool m_redrawDue = false;  // the charts: new samples, an axis change or a resize
  bool m_gridDue = false;    // the grid: new samples
  unsigned m_redrawTicks = 0;
};

}  // namespace tarvo::monitor
