#pragma once

#include <QTimer>

#include <array>
#include <vector>

#include "monitor/chart_axes.h"
#include "monitor/chart_controls.h"
#include "monitor/sample_store.h"
#include "pages/link_page.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tarvo::ui {
class ChartView;
}

// The advanced settings window of the gain tuning (KV-300): two live signals on one
// chart while six gains are read and written. The sampler shares the link with the
// writes: every write stops it first and starts it again afterwards if it was running,
// so there is never more than one.
namespace tarvo::monitor {

class MonitorSampler;

class TForm_Chart1 : public pages::LinkPage {
  Q_OBJECT

 public:
  static constexpr std::size_t kSeriesCount = 2;

  TForm_Chart1(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
               QWidget* parent = nullptr);
  ~TForm_Chart1() override;

  [[nodiscard]] bool sampling() const;
  [[nodiscard]] const SampleStore& samples() const { return m_store; }
  [[nodiscard]] const ChartAxes& axes() const { return m_axes; }
  void endBusWork() override { pauseSampler(); }

 protected:
  void readOnFirstShow() override { readGains(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildGainRows();
  QWidget* buildChart();
  QWidget* buildControls();

  void readGains();
  void writeRow(std::size_t row);
  void stepResponse(int delta);
  void showConverted(std::size_t row);
  void Btn_StartClick();
  void Btn_StopClick();
  void Btn_ClearClick();
  // Stops the sampler for a bus step; true when it was running.
  bool pauseSampler();
  void resumeSampler();
  void sampleTaken();
  void linkLost();
  void redraw();
  [[nodiscard]] const models::MonitorSignal* selectedSignal(std::size_t series) const;

  const models::GraphMonitorProfile& m_graph;
  const models::AdvancedTuningWindow& m_window;
  SampleStore m_store;
  ChartAxes m_axes;
  std::array<int, kSeriesCount> m_selection{};
  MonitorSampler* m_sampler = nullptr;

  std::vector<QLabel*> m_displays;
  std::vector<QLineEdit*> m_edits;
  std::vector<QLabel*> m_converted;
  std::array<QComboBox*, kSeriesCount> m_selectors{};
  std::array<QLabel*, kSeriesCount> m_seriesLabels{};
  ui::ChartView* m_chart = nullptr;
  QWidget* m_toolBar = nullptr;
  ChartControls m_controls;
  QTimer m_redrawTimer;
  bool m_redrawDue = false;
};

}  // namespace tarvo::monitor
