#include "ui/chart_view.h"

#include <QImage>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/file_save.h"

// The chart library's header uses Qt's keyword macros, which the suite switches off
// (QT_NO_KEYWORDS); they are lent to it here only, the one place that includes it.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#define emit Q_EMIT
#define foreach Q_FOREACH
#include <qcustomplot.h>
#undef foreach
#undef emit
#undef slots
#undef signals

namespace tarvo::ui {
namespace {

// Ticks at round times on an axis whose positions are sample numbers: the tick step is
// chosen in seconds over the time the axis spans, each tick placed where that time falls.
// While the recording cannot tell its times, the axis has no ticks.
class TimeTicker : public QCPAxisTicker {
 public:
  static constexpr double kFinestStep = 0.001;

  explicit TimeTicker(ChartView::SampleClock clock) : m_clock(std::move(clock)) {}

 protected:
  QVector<double> createTickVector(double /*tickStep*/, const QCPRange& range) override {
    QVector<double> ticks;
    const auto from = m_clock.secondsAt(range.lower);
    const auto to = m_clock.secondsAt(range.upper);
    if (!from || !to || !(*to > *from)) {
      return ticks;
    }
    // Never finer than the stamps: a millisecond (a drive answering faster puts several
    // samples on one stamp, and finer ticks would all fall on them).
    m_step = std::max(QCPAxisTicker::getTickStep(QCPRange(*from, *to)), kFinestStep);
    for (double time = std::ceil(*from / m_step) * m_step; time <= *to; time += m_step) {
      if (const auto position = m_clock.positionAt(time)) {
        ticks.append(*position);
      }
    }
    return ticks;
  }

  QString getTickLabel(double tick, const QLocale& locale, QChar /*formatChar*/,
                       int /*precision*/) override {
    const auto seconds = m_clock.secondsAt(tick);
    if (!seconds) {
      return {};
    }
    // As many decimals as the step has: 0.5 s steps read "1.5", 10 s steps "20".
    const int decimals =
        m_step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(m_step) - 1e-9));
    const double rounded = std::round(*seconds / m_step) * m_step;
    return locale.toString(rounded == 0.0 ? 0.0 : rounded, 'f', std::clamp(decimals, 0, 6));
  }

 private:
  ChartView::SampleClock m_clock;
  double m_step = 1.0;
};

}  // namespace

ChartView::ChartView(int seriesCount, QWidget* parent) : QWidget(parent) {
  m_plot = new QCustomPlot(this);
  auto* layout = new QVBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_plot);
  setLayout(layout);
  m_plot->setBackground(Qt::white);
  m_plot->axisRect()->setBackground(Qt::black);
  for (int i = 0; i < seriesCount; ++i) {
    QCPGraph* graph = m_plot->addGraph();
    // Long recordings: draw with the library's adaptive sampling, no antialiasing.
    graph->setAdaptiveSampling(true);
    graph->setAntialiased(false);
  }
  setMinimumSize(320, 160);
}

void ChartView::setSampleClock(SampleClock clock, const QString& title) {
  m_plot->xAxis->setTicker(QSharedPointer<TimeTicker>::create(std::move(clock)));
  m_plot->xAxis->setLabel(title);
}

QStringList ChartView::sampleAxisLabels() const {
  return m_plot->xAxis->tickVectorLabels().toList();
}

void ChartView::setSeriesColour(int series, const QColor& colour) {
  m_plot->graph(series)->setPen(QPen(colour));
}

void ChartView::setSeriesName(int series, const QString& name) {
  m_plot->graph(series)->setName(name);
}

void ChartView::setPoints(int series, std::span<const double> samples,
                          std::span<const double> values) {
  const std::size_t count = std::min(samples.size(), values.size());
  QVector<QCPGraphData> points;
  points.reserve(static_cast<qsizetype>(count));
  for (std::size_t i = 0; i < count; ++i) {
    points.append(QCPGraphData(samples[i], values[i]));
  }
  m_plot->graph(series)->data()->set(points, true);
}

std::size_t ChartView::pointCount(int series) const {
  return static_cast<std::size_t>(m_plot->graph(series)->dataCount());
}

int ChartView::plotColumns() const {
  const int columns = m_plot->axisRect()->width();
  return columns > 0 ? columns : width();
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Q_EMIT resized();
}

void ChartView::setSampleRange(double minimum, double maximum) {
  m_plot->xAxis->setRange(minimum, maximum);
}

void ChartView::setValueRange(double minimum, double maximum) {
  m_plot->yAxis->setRange(minimum, maximum);
}

double ChartView::sampleMinimum() const {
  return m_plot->xAxis->range().lower;
}

double ChartView::sampleMaximum() const {
  return m_plot->xAxis->range().upper;
}

double ChartView::valueMinimum() const {
  return m_plot->yAxis->range().lower;
}

double ChartView::valueMaximum() const {
  return m_plot->yAxis->range().upper;
}

void ChartView::redraw() {
  m_plot->replot(QCustomPlot::rpQueuedReplot);
}

std::optional<QString> ChartView::savePicture(const QString& path) {
  // The picture explains itself away from the window: a legend names the lines, and the
  // value axis names what it shows. Both go again once the picture is taken.
  QStringList names;
  for (int series = 0; series < m_plot->graphCount(); ++series) {
    if (!m_plot->graph(series)->name().isEmpty()) {
      names.append(m_plot->graph(series)->name());
    }
  }
  const QString valueTitle = m_plot->yAxis->label();
  m_plot->yAxis->setLabel(names.join(QStringLiteral(" / ")));
  m_plot->legend->setVisible(true);
  m_plot->replot(QCustomPlot::rpImmediateRefresh);
  QImage picture = m_plot->toPixmap(m_plot->width(), m_plot->height()).toImage();
  m_plot->legend->setVisible(false);
  m_plot->yAxis->setLabel(valueTitle);
  m_plot->replot(QCustomPlot::rpQueuedReplot);
  // The resolution the chart library gives its own pictures: 96 dots per inch.
  constexpr double kDotsPerMeter = 96.0 / 0.0254;
  picture.setDotsPerMeterX(qRound(kDotsPerMeter));
  picture.setDotsPerMeterY(qRound(kDotsPerMeter));
  const char* format = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
  return saveWhole(path, [&picture, format](QIODevice& file) -> std::optional<QString> {
    if (!picture.save(&file, format)) {
      return file.errorString().isEmpty() ? QStringLiteral("the picture could not be written")
                                          : file.errorString();
    }
    return std::nullopt;
  });
}

}  // namespace tarvo::ui
