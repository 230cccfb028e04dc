/*
 * Builds the graph monitor's side column of buttons and range spin boxes, and draws a chart from
 * two sample series. addChartControls and addCloseButton create widgets parented to the given
 * widget and named from the graph monitor constants. They append those widgets to the column in
 * call order. drawChart fits the value axis when automatic scaling is on, thins each series to the
 * points the plot width needs and hands the lines and ranges to the chart view.
 */
#include "monitor/chart_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "monitor/chart_points.h"
#include "ui/chart_view.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::monitor {
using ui::qtText;
using ui::shownText;
namespace gm = models::graph_monitor;

ChartControls addChartControls(const models::GraphMonitorProfile& graph, QWidget* parent,
                               QVBoxLayout* column) {
  // Captions pass through shownText and object names through qtText. The buttons stand in the
  // column in the order of the calls below: start, stop, auto, zoom, clear.
  const auto addButton = [parent, column](std::string_view name, std::string_view caption) {
    auto* button = new QPushButton(shownText(caption), parent);
    button->setObjectName(qtText(name));
    column->addWidget(button);
    return button;
  };
  ChartControls controls;
  controls.start = addButton(gm::kStartButton, graph.captions.start);
  controls.stop = addButton(gm::kStopButton, graph.captions.stop);
  controls.autoScale = addButton(gm::kAutoButton.name, gm::kAutoButton.caption);
  controls.zoom = addButton(gm::kZoomButton.name, gm::kZoomButton.caption);
  controls.clear = addButton(gm::kClearButton.name, gm::kClearButton.caption);

  auto* ranges = new QGroupBox(shownText(gm::kRangeGroupCaption), parent);
  auto* rangeGrid = new QGridLayout;
  // Each setting takes one grid row numbered by line, with its label in column 0 and its spin box
  // in column 1: X range on row 0, Y range on row 1.
  const auto addSpin = [ranges, rangeGrid](const gm::SpinSetting& setting, int line) {
    auto* spin = new QSpinBox(ranges);
    spin->setObjectName(qtText(setting.name));
    spin->setRange(setting.minimum, setting.maximum);
    spin->setSingleStep(setting.step);
    // The value is set after the range, so QSpinBox clamps the initial value to the setting's own
    // bounds rather than to the default 0..99 range.
    spin->setValue(setting.initial);
    rangeGrid->addWidget(new QLabel(shownText(setting.caption), ranges), line, 0);
    rangeGrid->addWidget(spin, line, 1);
    return spin;
  };
  controls.xRange = addSpin(gm::kXRange, 0);
  controls.yRange = addSpin(gm::kYRange, 1);
  ranges->setLayout(rangeGrid);
  column->addWidget(ranges);
  return controls;
}

QPushButton* addCloseButton(const models::GraphMonitorProfile& graph, QWidget* parent,
                            QVBoxLayout* column) {
  auto* close = new QPushButton(shownText(graph.captions.close), parent);
  close->setObjectName(qtText(gm::kCloseButton));
  column->addWidget(close);
  return close;
}

void drawChart(ui::ChartView& chart, ChartAxes& axes, const SampleSeries& first,
               const SampleSeries& second) {
  if (axes.autoValue) {
    if (const auto bounds = valueBounds(first, second)) {
      // A margin keeps the extremes off the frame, and a flat line off a zero range.
      const double margin = std::max(1.0, (bounds->maximum - bounds->minimum) * 0.05);
      axes.value = {bounds->minimum - margin, bounds->maximum + margin};
    }
  }
  const int columns = chart.plotColumns();
  const std::array<const SampleSeries*, 2> series{&first, &second};
  for (std::size_t i = 0; i < series.size(); ++i) {
    const ChartLine line = pointsToDraw(*series.at(i), axes.sample, columns);
    chart.setPoints(static_cast<int>(i), line.samples, line.values);
  }
  // The ranges are set after the points and before the redraw, so the redraw uses the value range
  // fitted above.
  chart.setSampleRange(axes.sample.minimum, axes.sample.maximum);
  chart.setValueRange(axes.value.minimum, axes.value.maximum);
  chart.redraw();
}

}  // namespace tarvo::monitor
