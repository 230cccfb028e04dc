#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <span>

class QCustomPlot;

// A line chart with a few series, behind which the chart library stays: the windows
// give each series the points to draw, set the axis ranges, redraw when they choose, and
// save a picture. The chart keeps only the points it was last given (a screenful: the
// windows keep the recording and hand over what is in view), so its memory does not grow
// with the recording.
namespace tarvo::ui {

class ChartView : public QWidget {
  Q_OBJECT

 public:
  ChartView(int seriesCount, QWidget* parent = nullptr);

  // How the sample axis reads as time: the seconds at an axis position and the position at
  // a time, each none while the recording cannot tell (fewer than two samples).
  struct SampleClock {
    std::function<std::optional<double>(double position)> secondsAt;
    std::function<std::optional<double>(double seconds)> positionAt;
  };
  // The sample axis is labelled in seconds, at round times, under `title`.
  void setSampleClock(SampleClock clock, const QString& title);

  void setSeriesColour(int series, const QColor& colour);
  void setSeriesName(int series, const QString& name);
  // The points series `series` draws from now on, in place of those it had: point i at
  // (`samples`[i], `values`[i]), in ascending sample order (both spans as long).
  void setPoints(int series, std::span<const double> samples, std::span<const double> values);
  [[nodiscard]] std::size_t pointCount(int series) const;
  // How many pixel columns the plot area spans: the sample axis' resolution on screen.
  [[nodiscard]] int plotColumns() const;

  // The sample axis' tick labels as last drawn.
  [[nodiscard]] QStringList sampleAxisLabels() const;

  void setSampleRange(double minimum, double maximum);
  void setValueRange(double minimum, double maximum);
  [[nodiscard]] double sampleMinimum() const;
  [[nodiscard]] double sampleMaximum() const;
  [[nodiscard]] double valueMinimum() const;
  [[nodiscard]] double valueMaximum() const;

  void redraw();
  // The chart as it is on screen, on a white background, with a legend of its series and
  // the value axis titled by their names: BMP or PNG by the file's extension (anything
  // else is written as BMP), saved whole or not at all (ui/file_save.h). None when saved,
  // else why not.
  [[nodiscard]] std::optional<QString> savePicture(const QString& path);

 Q_SIGNALS:
  // The chart's size changed: the points to draw may need another reduction.
  void resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCustomPlot* m_plot = nullptr;
};

}  // namespace tarvo::ui
