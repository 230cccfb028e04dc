#pragma once

#include <chrono>

#include "models/monitor_profile.h"
#include "monitor/chart_axes.h"
#include "monitor/sample_series.h"

class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace tarvo::ui {
class ChartView;
}

// What the graph monitor and the tuning chart share on screen: the sampling buttons
// with the range settings, and the way a chart takes the points and axes of a redraw.
namespace tarvo::monitor {

// How often the charts and the grid are redrawn while samples come in: ten times a
// second still looks live, and drawing, the costliest part of sampling, stays a few
// percent of a core however fast the line delivers samples.
inline constexpr std::chrono::milliseconds kChartRedrawInterval{100};

struct ChartControls {
  QPushButton* start = nullptr;
  QPushButton* stop = nullptr;
  QPushButton* autoScale = nullptr;
  QPushButton* zoom = nullptr;
  QPushButton* clear = nullptr;
  QSpinBox* xRange = nullptr;
  QSpinBox* yRange = nullptr;
  QPushButton* close = nullptr;  // addCloseButton, at the foot of the column
};

// Start, Stop, Auto, Zoom and Clear, then the "Range Setting" group, added to `column`.
ChartControls addChartControls(const models::GraphMonitorProfile& graph, QWidget* parent,
                               QVBoxLayout* column);

// The window's close button, added to the end of `column`.
QPushButton* addCloseButton(const models::GraphMonitorProfile& graph, QWidget* parent,
                            QVBoxLayout* column);

// A redraw of one chart: the value axis fitted to the data when automatic scaling is on,
// the axes, and for `first` and `second` the points in view on the sample axis
// (monitor/chart_points.h), which replace those the chart had.
void drawChart(ui::ChartView& chart, ChartAxes& axes, const SampleSeries& first,
               const SampleSeries& second);

}  // namespace tarvo::monitor
