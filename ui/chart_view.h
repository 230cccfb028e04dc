#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>

class QCustomPlot;

// A line chart with a few series, behind which the chart library stays: the windows
// append points, set the axis ranges, redraw when they choose, and save a picture.
// Points are stored by the library once; a redraw costs the same however many points
// have been appended since the last one.
namespace tarvo::ui {

class ChartView : public QWidget {
  Q_OBJECT

 public:
  ChartView(int seriesCount, QWidget* parent = nullptr);

  void setSeriesColour(int series, const QColor& colour);
  void setSeriesName(int series, const QString& name);
  // Appends the points of `values` from index `from` on; a point's x is its index.
  void appendPoints(int series, std::span<const double> values, std::size_t from);
  [[nodiscard]] std::size_t pointCount(int series) const;
  void clearSeries(int series);

  void setSampleRange(double minimum, double maximum);
  void setValueRange(double minimum, double maximum);
  [[nodiscard]] double sampleMinimum() const;
  [[nodiscard]] double sampleMaximum() const;
  [[nodiscard]] double valueMinimum() const;
  [[nodiscard]] double valueMaximum() const;

  void redraw();
  // The chart as it is on screen, on a white background: BMP or PNG by the file's
  // extension (anything else is written as BMP), saved whole or not at all (ui/file_save.h).
  // None when saved, else why not.
  [[nodiscard]] std::optional<QString> savePicture(const QString& path);

 private:
  QCustomPlot* m_plot = nullptr;
};

}  // namespace tarvo::ui
