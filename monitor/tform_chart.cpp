/*
 * Runs the graph monitor window: a tool bar of signal selectors and save buttons, two charts that
 * each draw a pair of series, and a control column with the sample grid. A MonitorSampler fills
 * m_store and signals each sample; sampleTaken only moves the axes and raises the due flags, and
 * the redraw timer turns those flags into drawing, so the drawing cost does not grow with the
 * sample rate. Start, Stop and Clear enable and disable the tool bar, Start and close buttons
 * around the sampler's run. Stop, Clear and close check a QPointer after stopping, because the
 * window may be gone when the sampler returns.
 */
#include "monitor/tform_chart.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>

#include "monitor/chart_controls.h"
#include "monitor/monitor_sampler.h"
#include "monitor/sample_grid_model.h"
#include "monitor/sample_grid_view.h"
#include "monitor/sample_value.h"
#include "monitor/spill_file.h"
#include "ui/chart_view.h"
#include "ui/dialogs.h"
#include "ui/file_save.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::monitor {
using ui::qtText;
using ui::shownText;
namespace gm = models::graph_monitor;
namespace {

const QString kSaveSamplesName = QStringLiteral("SBtn_Save_Samples");
const QString kSaveSamplesCaption = QStringLiteral("Samples CSV");

QColor colourOf(const models::MonitorColour& colour) {
  return {colour.red, colour.green, colour.blue};
}

// Series 0 and 1 belong to chart 0 and every higher index to chart 1, which matches the series =
// chart * 2 + i pairing used when the charts are built.
int chartOf(std::size_t series) {
  return series < 2 ? 0 : 1;
}

}  // namespace

TForm_Chart::TForm_Chart(const models::ModelProfile& profile, link::DriveLink& drive,
                         ui::Dialogs& dialogs, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent), m_graph(profile.monitor.graph) {
  setObjectName(qtText(gm::kWindowClass));
  setWindowTitle(shownText(m_graph.captions.window));
  // Sets the in-memory limit before the sampler exists, so it holds from the first sample.
  keepRecentRows(kRowsInMemory);
  // The selection is copied before the tool bar is built, because each selector takes its initial
  // index from m_selection.
  for (std::size_t i = 0; i < m_selection.size(); ++i) {
    m_selection.at(i) = m_graph.defaultSelection.at(i);
  }
  for (ChartAxes& axes : m_axes) {
    // The sample axis starts with a maximum of 0.0; followNewestPoint moves it once samples
    // arrive.
    axes.sample = {gm::kInitialSampleAxisMinimum, 0.0};
    axes.value = {gm::kInitialValueAxisMinimum, gm::kInitialValueAxisMaximum};
  }

  auto* layout = new QVBoxLayout;
  // The tool bar must be built before the charts: buildCharts reads each series label from
  // m_selectors, which stay null until buildToolBar fills them.
  layout->addWidget(buildToolBar());
  auto* body = new QHBoxLayout;
  body->addWidget(buildCharts(), 1);
  body->addWidget(buildControls());
  layout->addLayout(body, 1);
  setLayout(layout);

  // The sampler gets the signals through a callback instead of a copy of m_selection, so it sees
  // selector changes without being rebuilt.
  m_sampler = new MonitorSampler(
      m_graph, drive, m_store, SampleStore::kSeriesCount,
      [this](std::size_t series) { return selectedSignal(series); }, this);
  connect(m_sampler, &MonitorSampler::sampleTaken, this, &TForm_Chart::sampleTaken);
  connect(m_sampler, &MonitorSampler::linkLost, this, &TForm_Chart::linkLost);

  m_redrawTimer.setInterval(kChartRedrawInterval);
  connect(&m_redrawTimer, &QTimer::timeout, this, [this] {
    // The grid follows at half the charts' rate: its rows move as a whole, numbers that
    // change faster cannot be read anyway, and laying out the rows costs as much as
    // drawing both charts.
    const bool gridTurn = (++m_redrawTicks % 2) == 0;
    // Each tick draws only what a flag asks for, so an idle window costs no drawing.
    if (m_redrawDue) {
      drawCharts();
    }
    if (m_gridDue && gridTurn) {
      followGrid();
    }
  });
  m_redrawTimer.start();
  // Draws the empty charts and grid once, so the initial axes show before the first tick.
  redrawNow();
  resize(1000, 640);
}

TForm_Chart::~TForm_Chart() = default;

void TForm_Chart::endBusWork() {
  // Only stops the sampler; the buttons and the tool bar keep their state.
  m_sampler->stop();
}

bool TForm_Chart::sampling() const {
  return m_sampler->running();
}

QWidget* TForm_Chart::buildToolBar() {
  m_toolBar = new QWidget(this);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < m_selectors.size(); ++i) {
    auto* selector = new QComboBox(m_toolBar);
    selector->setObjectName(qtText(gm::kSelectors.at(i)));
    for (const models::MonitorSignal& signal : m_graph.signalItems) {
      selector->addItem(shownText(signal.text));
    }
    // The index is set before the signal is connected, so this initial choice does not reach
    // selectorChanged, whose label does not exist yet.
    selector->setCurrentIndex(m_selection.at(i));
    connect(selector, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { selectorChanged(i, index); });
    m_selectors.at(i) = selector;
    row->addWidget(selector);
  }
  // Pairs each chart's save button object name with its caption, indexed by chart.
  const std::array<std::pair<std::string_view, std::string_view>, kChartCount> saves{
      {{gm::kSaveChart1Button, m_graph.captions.saveChart1},
       {gm::kSaveChart2Button, m_graph.captions.saveChart2}}};
  for (int chart = 0; chart < kChartCount; ++chart) {
    auto* save = new QPushButton(shownText(saves.at(chart).second), m_toolBar);
    save->setObjectName(qtText(saves.at(chart).first));
    connect(save, &QPushButton::clicked, this, [this, chart] { saveChart(chart); });
    row->addWidget(save);
  }
  auto* saveSamplesButton = new QPushButton(kSaveSamplesCaption, m_toolBar);
  saveSamplesButton->setObjectName(kSaveSamplesName);
  connect(saveSamplesButton, &QPushButton::clicked, this, &TForm_Chart::saveSamples);
  row->addWidget(saveSamplesButton);
  row->addStretch();
  m_toolBar->setLayout(row);
  return m_toolBar;
}

QWidget* TForm_Chart::buildCharts() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  for (int chart = 0; chart < kChartCount; ++chart) {
    auto* labels = new QHBoxLayout;
    for (std::size_t series = 0; series < SampleStore::kSeriesCount; ++series) {
      if (chartOf(series) != chart) {
        continue;
      }
      // A chart gets labels only for the series that chartOf assigns to it: with four series,
      // chart 1 gets the labels of series 2 and 3.
      auto* label = new QLabel(m_selectors.at(series)->currentText(), panel);
      label->setObjectName(qtText(gm::kSeriesLabels.at(series)));
      label->setStyleSheet(QStringLiteral("color: %1; background: black; padding: 2px;")
                               .arg(colourOf(gm::kSeriesColours.at(series)).name()));
      m_seriesLabels.at(series) = label;
      labels->addWidget(label);
    }
    labels->addStretch();
    column->addLayout(labels);
    auto* view = new ui::ChartView(2, panel);
    view->setObjectName(qtText(gm::kCharts.at(static_cast<std::size_t>(chart))));
    for (int i = 0; i < 2; ++i) {
      const auto series = static_cast<std::size_t>(chart) * 2 + static_cast<std::size_t>(i);
      view->setSeriesColour(i, colourOf(gm::kSeriesColours.at(series)));
      view->setSeriesName(i, shownText(gm::kSeries.at(series)));
    }
    // The sample axis reads in seconds from the first sample.
    const SampleTimes& times = m_store.times();
    // The clock converts between axis positions and seconds through the store's times, which are
    // captured by reference, so each conversion uses the times recorded so far.
    view->setSampleClock({[&times](double position) { return times.secondsAtPosition(position); },
                          [&times](double seconds) { return times.positionAt(seconds); }},
                         QStringLiteral("Time [s]"));
    // A chart of another width draws another reduction of its points.
    connect(view, &ui::ChartView::resized, this, [this] { m_redrawDue = true; });
    m_charts.at(static_cast<std::size_t>(chart)) = view;
    column->addWidget(view, 1);
  }
  panel->setLayout(column);
  return panel;
}

QWidget* TForm_Chart::buildControls() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  m_controls = addChartControls(m_graph, panel, column);
  auto* scroll = new QPushButton(shownText(gm::kScrollButton.caption), panel);
  scroll->setObjectName(qtText(gm::kScrollButton.name));
  // The scroll button goes directly below the Clear button.
  column->insertWidget(column->indexOf(m_controls.clear) + 1, scroll);

  m_grid = makeSampleGrid(m_store, panel);
  m_grid.view->setObjectName(qtText(gm::kValueGrid));
  column->addWidget(m_grid.view, 1);

  m_controls.close = addCloseButton(m_graph, panel, column);
  panel->setLayout(column);

  connect(m_controls.start, &QPushButton::clicked, this, &TForm_Chart::Btn_StartClick);
  connect(m_controls.stop, &QPushButton::clicked, this, &TForm_Chart::Btn_StopClick);
  connect(m_controls.autoScale, &QPushButton::clicked, this, &TForm_Chart::Btn_autoClick);
  connect(m_controls.zoom, &QPushButton::clicked, this, &TForm_Chart::Btn_zoomClick);
  connect(m_controls.clear, &QPushButton::clicked, this, &TForm_Chart::Btn_ClearClick);
  // The scroll button toggles follow mode, and sampleTaken passes m_follow to followNewestPoint on
  // each sample.
  connect(scroll, &QPushButton::clicked, this, [this] { m_follow = !m_follow; });
  connect(m_controls.close, &QPushButton::clicked, this, &QWidget::close);
  return panel;
}

const models::MonitorSignal* TForm_Chart::selectedSignal(std::size_t series) const {
  // A null result means the series is off; leadingSeries and Btn_StartClick test for it.
  return signalAt(m_graph, m_selection.at(series));
}

std::optional<std::size_t> TForm_Chart::leadingSeries(int chart) const {
  const auto first = static_cast<std::size_t>(chart) * 2;
  // Without seriesCanBeOff the first series always leads, even when its signal is null. With it,
  // chart 1 with series 2 off and 3 on returns 3.
  if (!m_graph.seriesCanBeOff || selectedSignal(first) != nullptr) {
    return first;
  }
  if (selectedSignal(first + 1) != nullptr) {
    return first + 1;
  }
  return std::nullopt;
}

void TForm_Chart::selectorChanged(std::size_t series, int index) {
  // Taken by the next sample.
  m_selection.at(series) = index;
  // The label follows the new item at once, while the values change from the next sample on.
  m_seriesLabels.at(series)->setText(m_selectors.at(series)->itemText(index));
}

void TForm_Chart::setToolBarEnabled(bool enabled) {
  m_toolBar->setEnabled(enabled);
}

void TForm_Chart::Btn_StartClick() {
  if (m_sampler->running()) {
    return;
  }
  if (m_graph.seriesCanBeOff) {
    // Only models whose series can be off can reach a state with nothing selected. In that case
    // Start shows the message and changes nothing.
    bool anyActive = false;
    for (std::size_t series = 0; series < SampleStore::kSeriesCount; ++series) {
      anyActive = anyActive || selectedSignal(series) != nullptr;
    }
    if (!anyActive) {
      showMessage(shownText(m_graph.noSignalMessage));
      return;
    }
  }
  if (m_graph.padSeriesOnStart) {
    // A series switched on later continues beside its partner, not at its own start.
    for (int chart = 0; chart < kChartCount; ++chart) {
      const auto first = static_cast<std::size_t>(chart) * 2;
      for (const std::size_t series : {first, first + 1}) {
        const std::size_t partner = series == first ? first + 1 : first;
        // Only a series with a signal that is shorter than its partner is padded. For example, own
        // 10 and partner 15 pads 15 - 10 + 1 = 6. A series that is off is never padded.
        const std::size_t own = m_store.series(series).size();
        const std::size_t other = m_store.series(partner).size();
        if (selectedSignal(series) != nullptr && own < other) {
          m_store.pad(series, other - own + 1);
        }
      }
    }
  }
  // Disabling close, the tool bar and Start keeps the selection and the window fixed while
  // sampling. Stop re-enables all three, and linkLost re-enables all but the tool bar.
  m_controls.close->setEnabled(false);
  setToolBarEnabled(false);
  m_controls.start->setEnabled(false);
  std::array<QString, SampleStore::kSeriesCount> headers;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    headers.at(i) = m_selectors.at(i)->currentText();
    // A saved picture's legend names the signals the lines show.
    m_charts.at(i / 2)->setSeriesName(static_cast<int>(i % 2), headers.at(i));
  }
  showSeriesHeaders(m_grid, headers);
  m_sampler->start();
  if (m_graph.zoomAfterStart) {
    // The zoom uses whatever the store holds at the moment sampling starts.
    Btn_zoomClick();
  }
}

void TForm_Chart::Btn_StopClick() {
  m_controls.close->setEnabled(true);
  // If the window is destroyed while the sampler stops, the QPointer turns null and no member is
  // touched afterwards.
  QPointer<TForm_Chart> self(this);
  setBusy(true);
  m_sampler->stop();
  if (!self) {
    return;
  }
  setBusy(false);
  // Start and the tool bar come back only after the sampler has stopped.
  m_controls.start->setEnabled(true);
  setToolBarEnabled(true);
}

void TForm_Chart::Btn_ClearClick() {
  QPointer<TForm_Chart> self(this);
  // Clear stops first, so no sample is added while the store is emptied.
  Btn_StopClick();
  if (!self) {
    return;
  }
  m_store.clear();  // the next redraw empties the charts
  for (ChartAxes& axes : m_axes) {
    // Automatic value scaling is switched off, and both axes go back to the cleared ranges.
    axes.autoValue = false;
    axes.sample = {gm::kClearedSampleAxisMinimum, gm::kClearedSampleAxisMaximum};
    axes.value = {gm::kClearedValueAxisMinimum, gm::kClearedValueAxisMaximum};
  }
  std::array<QString, SampleStore::kSeriesCount> headers;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    // The grid headers return to the profile's defaults instead of the signal names that Start
    // set.
    headers.at(i) = shownText(gm::kGridHeaders.at(i));
  }
  showSeriesHeaders(m_grid, headers);
  // The model, its row header and the scroll position are renewed for the now empty store.
  m_grid.model->refresh();
  renewRowHeader(m_grid);
  m_grid.view->scrollToTop();
  redrawNow();
}

void TForm_Chart::Btn_zoomClick() {
  for (int chart = 0; chart < kChartCount; ++chart) {
    // A chart whose two series are both off keeps its axes unchanged.
    if (const auto series = leadingSeries(chart)) {
      zoomToNewest(m_axes.at(static_cast<std::size_t>(chart)), m_store.series(*series),
                   m_controls.xRange->value(), m_controls.yRange->value());
    }
  }
  redrawNow();
}

void TForm_Chart::Btn_autoClick() {
  for (int chart = 0; chart < kChartCount; ++chart) {
    if (const auto series = leadingSeries(chart)) {
      // Auto scale looks only at the leading series and the x range spin box.
      autoScale(m_axes.at(static_cast<std::size_t>(chart)), m_store.series(*series),
                m_controls.xRange->value());
    }
  }
  redrawNow();
}

// Per sample: the axes follow the newest point; the drawing waits for the timer.
void TForm_Chart::sampleTaken() {
  for (int chart = 0; chart < kChartCount; ++chart) {
    if (const auto series = leadingSeries(chart)) {
      followNewestPoint(m_axes.at(static_cast<std::size_t>(chart)), m_store.series(*series),
                        m_follow);
    }
  }
  // Only raises the flags; the next timer tick draws.
  m_redrawDue = true;
  m_gridDue = true;
}

// The sampler has ended: "Start" and the close button work again, the tool bar waits
// for "Stop" or "Clear".
void TForm_Chart::linkLost() {
  m_controls.start->setEnabled(true);
  m_controls.close->setEnabled(true);
  // Draws at once, so the last samples show before the message box appears.
  redrawNow();
  showMessage(shownText(m_graph.linkLostMessage));
}

void TForm_Chart::redrawNow() {
  drawCharts();
  followGrid();
}

void TForm_Chart::drawCharts() {
  // The flag is cleared first; anything that raises it again is drawn on the next tick.
  m_redrawDue = false;
  for (std::size_t chart = 0; chart < kChartCount; ++chart) {
    // Both series of the chart are drawn, whichever of them leads the axes.
    drawChart(*m_charts.at(chart), m_axes.at(chart), m_store.series(chart * 2),
              m_store.series(chart * 2 + 1));
  }
}

void TForm_Chart::followGrid() {
  m_gridDue = false;
  // followSamples is given the current sample count, from which the grid gains its new rows.
  followSamples(m_grid, m_store.sampleCount());
}

void TForm_Chart::saveChart(int chart) {
  const QString path =
      m_dialogs.askSaveFile(this, QString(), QStringLiteral("Bitmap (*.bmp);;PNG (*.png)"),
                            shownText(gm::kSaveDefaultExtension));
  // An empty path means the dialog was cancelled, and nothing is written.
  if (path.isEmpty()) {
    return;
  }
  // Redraws first, so the picture holds the samples that came in since the last tick.
  redrawNow();
  // savePicture returns an error text on failure and nothing on success.
  if (const auto failed = m_charts.at(static_cast<std::size_t>(chart))->savePicture(path)) {
    showMessage(QStringLiteral("The picture could not be written to %1: %2.").arg(path, *failed));
  }
}

void TForm_Chart::saveSamples() {
  const QString path =
      m_dialogs.askSaveFile(this, QString(), QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  if (path.isEmpty()) {
    return;
  }
  std::array<std::string, SampleStore::kSeriesCount> names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The column names come from the selector texts at the moment of saving.
    names.at(i) = m_selectors.at(i)->currentText().toStdString();
  }
  // Written beside the target and renamed into place: a failed save leaves the old file.
  // The text goes out piece by piece, so a long recording never has its whole file in
  // memory.
  const auto writeCsv = [this, &names](QIODevice& file) -> std::optional<QString> {
    bool targetRefused = false;
    const bool written =
        writeSamplesCsv(m_store, names, [&file, &targetRefused](std::string_view piece) {
          const auto size = static_cast<qint64>(piece.size());
          // A short write counts as a refusal, and the false return reports the failed piece to
          // writeSamplesCsv.
          targetRefused = file.write(piece.data(), size) != size;
          return !targetRefused;
        });
    if (!written) {
      // Either the target refused a piece or the temporary file of older rows failed.
      return targetRefused ? file.errorString()
                           : QStringLiteral("the earlier samples could not be read back");
    }
    return std::nullopt;
  };
  // saveWhole returns an error text when writing into place fails; success returns nothing.
  if (const auto failed = ui::saveWhole(path, writeCsv)) {
    showMessage(QStringLiteral("The samples could not be written to %1: %2.").arg(path, *failed));
  }
}

void TForm_Chart::keepRecentRows(std::size_t rows) {
  // Each call hands the store a new SpillFile for the older rows.
  m_store.keepRecentRows(rows, std::make_unique<SpillFile>());
}

void TForm_Chart::closeEvent(QCloseEvent* event) {
  // The title bar closes a running window too: the sampler stops first.
  QPointer<TForm_Chart> self(this);
  Btn_StopClick();
  // If stopping destroyed the window, there is nothing left to close.
  if (!self) {
    return;
  }
  // The samples are cleared on close only when the profile asks for it; otherwise they stay in the
  // store.
  if (m_graph.clearOnClose) {
    Btn_ClearClick();
  }
  // The event goes on to the base class only when acceptClose agrees to the close.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::monitor
