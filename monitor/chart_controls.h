#pragma once

#include <span>

#include "models/monitor_profile.h"
#include "monitor/chart_axes.h"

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

// A redraw of one chart: the points of `first` and `second` that it has not drawn yet
// (`drawn` counts them; a series that shrank is drawn anew), the value axis fitted to the
// data when automatic scaling is on, then the axes.
void drawChart(ui::ChartView& chart, ChartAxes& axes, std::span<const double> first,
               std::span<const double> second, std::array<std::size_t, 2>& drawn);

}  // namespace tarvo::monitor
