/*
 * Runs a tuning window with one chart of the selected series and a table of gain rows that the
 * drive can read, write or step. The sampler fills m_store and raises m_redrawDue, and the redraw
 * timer draws the chart only while that flag is set. Each gain write first pauses the sampler
 * through pauseSampler and writes through writeAndShow. It resumes through resumeSampler only if
 * the sampler ran before; a WrongParameter outcome calls Btn_StopClick instead. m_displays,
 * m_edits and m_converted hold one entry per gain row, null where a row has no edit field or
 * converted display.
 */
#include "monitor/tform_chart1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <chrono>

#include "link/number_text.h"
#include "monitor/chart_controls.h"
#include "monitor/monitor_sampler.h"
#include "monitor/sample_value.h"
#include "monitor/tuning_reads.h"
#include "runtime/link/run_and_wait.h"
#include "ui/chart_view.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::monitor {
using ui::qtText;
using ui::shownText;
namespace gm = models::graph_monitor;
namespace {

QColor colourOf(const models::MonitorColour& colour) {
  return {colour.red, colour.green, colour.blue};
}

}  // namespace

TForm_Chart1::TForm_Chart1(const models::ModelProfile& profile, link::DriveLink& drive,
                           ui::Dialogs& dialogs, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent),
      m_graph(profile.monitor.graph),
      m_window(profile.monitor.tuning.advanced) {
  setObjectName(qtText(m_window.windowClass));
  setWindowTitle(shownText(m_window.caption));
  // The selection is copied before buildChart, whose selectors start at the indices in
  // m_selection.
  for (std::size_t i = 0; i < kSeriesCount; ++i) {
    m_selection.at(i) = m_window.defaultSelection.at(i);
  }
  m_axes.sample = {gm::kInitialSampleAxisMinimum, 0.0};
  m_axes.value = {gm::kInitialValueAxisMinimum, gm::kInitialValueAxisMaximum};

  auto* layout = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // The chart and the gain rows stack on the left, with the chart taking the stretch; the controls
  // sit on the right.
  left->addWidget(buildChart(), 1);
  left->addWidget(buildGainRows());
  layout->addLayout(left, 1);
  layout->addWidget(buildControls());
  setLayout(layout);

  m_sampler = new MonitorSampler(
      m_graph, drive, m_store, kSeriesCount,
      [this](std::size_t series) { return selectedSignal(series); }, this);
  connect(m_sampler, &MonitorSampler::sampleTaken, this, &TForm_Chart1::sampleTaken);
  connect(m_sampler, &MonitorSampler::linkLost, this, &TForm_Chart1::linkLost);
  m_redrawTimer.setInterval(kChartRedrawInterval);
  // The timer redraws only the chart; this window has no sample grid.
  connect(&m_redrawTimer, &QTimer::timeout, this, [this] {
    if (m_redrawDue) {
      redraw();
    }
  });
  m_redrawTimer.start();
  // Draws the empty chart once, so its initial axes show before the first tick.
  redraw();
  resize(900, 600);
}

TForm_Chart1::~TForm_Chart1() = default;

bool TForm_Chart1::sampling() const {
  return m_sampler->running();
}

QWidget* TForm_Chart1::buildChart() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  m_toolBar = new QWidget(panel);
  auto* tools = new QHBoxLayout;
  tools->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QHBoxLayout;
  for (std::size_t i = 0; i < kSeriesCount; ++i) {
    auto* selector = new QComboBox(m_toolBar);
    selector->setObjectName(qtText(m_window.selectors.at(i)));
    for (const models::MonitorSignal& signal : m_graph.signalItems) {
      selector->addItem(shownText(signal.text));
    }
    // The index is set before the label exists and before the signal is connected, so the lambda
    // below never runs against a null label.
    selector->setCurrentIndex(m_selection.at(i));
    tools->addWidget(selector);
    m_selectors.at(i) = selector;
    auto* label = new QLabel(selector->currentText(), panel);
    label->setObjectName(qtText(m_window.seriesLabels.at(i)));
    label->setStyleSheet(QStringLiteral("color: %1; background: black; padding: 2px;")
                             .arg(colourOf(gm::kSeriesColours.at(i)).name()));
    labels->addWidget(label);
    m_seriesLabels.at(i) = label;
    // The tool bar is disabled while sampling, so a selector can only change while the sampler is
    // stopped.
    connect(selector, &QComboBox::currentIndexChanged, this, [this, i](int index) {
      m_selection.at(i) = index;  // taken by the next sample
      m_seriesLabels.at(i)->setText(m_selectors.at(i)->itemText(index));
    });
  }
  tools->addStretch();
  labels->addStretch();
  m_toolBar->setLayout(tools);
  column->addWidget(m_toolBar);
  column->addLayout(labels);
  // The view has kSeriesCount lines, but redraw supplies only series 0 and 1.
  m_chart = new ui::ChartView(static_cast<int>(kSeriesCount), panel);
  m_chart->setObjectName(qtText(m_window.chart));
  for (std::size_t i = 0; i < kSeriesCount; ++i) {
    m_chart->setSeriesColour(static_cast<int>(i), colourOf(gm::kSeriesColours.at(i)));
    m_chart->setSeriesName(static_cast<int>(i), shownText(m_window.series.at(i)));
  }
  // The sample axis reads in seconds from the first sample, as the graph monitor's.
  const SampleTimes& times = m_store.times();
  m_chart->setSampleClock({[&times](double position) { return times.secondsAtPosition(position); },
                           [&times](double seconds) { return times.positionAt(seconds); }},
                          QStringLiteral("Time [s]"));
  // A chart of another width draws another reduction of its points.
  connect(m_chart, &ui::ChartView::resized, this, [this] { m_redrawDue = true; });
  column->addWidget(m_chart, 1);
  panel->setLayout(column);
  return panel;
}

QWidget* TForm_Chart1::buildGainRows() {
  auto* box = new QGroupBox(this);
  auto* grid = new QGridLayout;
  // Row 0 holds only the heading of column 4, above the converted values.
  grid->addWidget(new QLabel(shownText(m_window.convertedHeading), box), 0, 4);
  for (std::size_t i = 0; i < m_window.rows.size(); ++i) {
    const models::GainRow& row = m_window.rows[i];
    // Gain row i sits on grid line i + 1, below the heading. Columns are 0 label, 1 display, 2
    // edit or up, 3 write or down, and 4 converted.
    const int line = static_cast<int>(i) + 1;
    grid->addWidget(new QLabel(shownText(row.label), box), line, 0);
    QLabel* display = valueDisplay(row.display, box);
    grid->addWidget(display, line, 1);
    m_displays.push_back(display);
    QLineEdit* edit = nullptr;
    // A row with an edit name gets a field and a write button. A row without one gets up and down
    // buttons for stepResponse, which finds its row as the first one with no edit.
    if (!row.edit.empty()) {
      edit = new QLineEdit(box);
      edit->setObjectName(qtText(row.edit));
      grid->addWidget(edit, line, 2);
      auto* write = new QPushButton(shownText(m_window.writeCaption), box);
      write->setObjectName(qtText(row.writeButton));
      grid->addWidget(write, line, 3);
      connect(write, &QPushButton::clicked, this, [this, i] { writeRow(i); });
    } else {
      // The system response is stepped, not typed.
      const models::AutoTuningPage& page = m_profile.monitor.tuning.autoTuning;
      auto* up = new QPushButton(shownText(page.responseUp.caption), box);
      up->setObjectName(qtText(page.responseUp.name));
      auto* down = new QPushButton(shownText(page.responseDown.caption), box);
      down->setObjectName(qtText(page.responseDown.name));
      grid->addWidget(up, line, 2);
      grid->addWidget(down, line, 3);
      connect(up, &QPushButton::clicked, this, [this] { stepResponse(+1); });
      connect(down, &QPushButton::clicked, this, [this] { stepResponse(-1); });
    }
    // The edit is pushed even when null, so indices match the rows. writeRow is connected only for
    // rows with an edit, so m_edits[row] is non-null there.
    m_edits.push_back(edit);
    QLabel* converted = nullptr;
    if (!row.convertedDisplay.empty()) {
      converted = valueDisplay(row.convertedDisplay, box);
      grid->addWidget(converted, line, 4);
    }
    // The converted display is pushed even when null, which showConverted tests for.
    m_converted.push_back(converted);
  }
  box->setLayout(grid);
  return box;
}

QWidget* TForm_Chart1::buildControls() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout;
  m_controls = addChartControls(m_graph, panel, column);
  column->addStretch();
  m_controls.close = addCloseButton(m_graph, panel, column);
  panel->setLayout(column);

  connect(m_controls.start, &QPushButton::clicked, this, &TForm_Chart1::Btn_StartClick);
  connect(m_controls.stop, &QPushButton::clicked, this, &TForm_Chart1::Btn_StopClick);
  connect(m_controls.clear, &QPushButton::clicked, this, &TForm_Chart1::Btn_ClearClick);
  connect(m_controls.zoom, &QPushButton::clicked, this, [this] {
    // Zoom and auto scale follow series 0 only.
    zoomToNewest(m_axes, m_store.series(0), m_controls.xRange->value(), m_controls.yRange->value());
    redraw();
  });
  connect(m_controls.autoScale, &QPushButton::clicked, this, [this] {
    autoScale(m_axes, m_store.series(0), m_controls.xRange->value());
    redraw();
  });
  connect(m_controls.close, &QPushButton::clicked, this, &QWidget::close);
  return panel;
}

const models::MonitorSignal* TForm_Chart1::selectedSignal(std::size_t series) const {
  return signalAt(m_graph, m_selection.at(series));
}

void TForm_Chart1::readGains() {
  std::vector<ShownRegister> shown;
  for (std::size_t i = 0; i < m_window.rows.size(); ++i) {
    // Each row's descriptor is paired with its display, which readBlocksInto fills from the block
    // reads.
    shown.push_back({m_window.rows[i].descriptor, m_displays[i]});
  }
  QPointer<TForm_Chart1> self(this);
  setBusy(true);
  // runAndWait returns only when the reads are done, and the window may be gone by then.
  link::runAndWait(readBlocksInto(
      m_drive,
      std::vector<models::MonitorBlockRead>(m_window.gainReads.begin(), m_window.gainReads.end()),
      std::move(shown)));
  if (!self) {
    return;
  }
  setBusy(false);
  // The converted values are recomputed from the display texts just read.
  for (std::size_t i = 0; i < m_window.rows.size(); ++i) {
    showConverted(i);
  }
}

// The gain in Hz times the factor, as the shortest decimal text of the product.
void TForm_Chart1::showConverted(std::size_t row) {
  QLabel* converted = m_converted[row];
  if (converted == nullptr) {
    return;
  }
  // The number is read back from the display text; text that does not parse leaves the converted
  // display empty. For example, 12.5 with a factor of 4 shows 50.
  const auto value = link::parseDecimal(m_displays[row]->text().toStdString());
  converted->setText(
      value ? QString::fromStdString(link::formatGeneral(*value * m_window.convertedFactor))
            : QString());
}

bool TForm_Chart1::pauseSampler() {
  const bool wasRunning = m_sampler->running();
  QPointer<TForm_Chart1> self(this);
  setBusy(true);
  m_sampler->stop();
  // setBusy(false) runs only if the window survived; callers still need their own QPointer check.
  if (self) {
    setBusy(false);
  }
  // Returns the state before stopping, so callers resume only what was running.
  return wasRunning;
}

void TForm_Chart1::resumeSampler() {
  // No restart once the page is no longer open.
  if (pageOpen()) {
    m_sampler->start();
  }
}

// A refused value leaves the sampler stopped, as after "Stop"; otherwise it runs again
// if it ran before the write (a write never starts sampling that was not asked for).
void TForm_Chart1::writeRow(std::size_t row) {
  QPointer<TForm_Chart1> self(this);
  const bool wasRunning = pauseSampler();
  if (!self) {
    return;
  }
  const models::GainRow& gain = m_window.rows[row];
  const auto result = writeAndShow(models::ParameterTarget{.descriptor = gain.descriptor},
                                   gain.parameter, m_edits[row]->text(), m_displays[row]);
  if (!self || !result) {
    return;
  }
  if (result->outcome == params::WriteOutcome::WrongParameter) {
    Btn_StopClick();
    return;
  }
  // The converted value is updated only after a successful write.
  showConverted(row);
  if (wasRunning) {
    resumeSampler();
  }
}

// The system response one up or down; the drive derives the other gains from it, so
// all six are read again.
void TForm_Chart1::stepResponse(int delta) {
  std::size_t row = 0;
  // Finds the first row without an edit field. With no such row, nothing is written and the
  // sampler is not paused.
  while (row < m_window.rows.size() && !m_window.rows[row].edit.empty()) {
    ++row;
  }
  if (row == m_window.rows.size()) {
    return;
  }
  QPointer<TForm_Chart1> self(this);
  const bool wasRunning = pauseSampler();
  if (!self) {
    return;
  }
  QLabel* display = m_displays[row];
  // steppedText moves the display's current text by delta.
  const QString stepped = steppedText(display->text(), delta);
  const models::GainRow& gain = m_window.rows[row];
  const auto result = writeAndShow(models::ParameterTarget{.descriptor = gain.descriptor},
                                   gain.parameter, stepped, display);
  if (!self || !result) {
    return;
  }
  if (result->outcome == params::WriteOutcome::WrongParameter) {
    Btn_StopClick();
    return;
  }
  // readGains rereads every row, and the sampler resumes only if the window survived that read.
  readGains();
  if (self && wasRunning) {
    resumeSampler();
  }
}

void TForm_Chart1::Btn_StartClick() {
  if (m_sampler->running()) {
    return;
  }
  m_controls.close->setEnabled(false);
  // The tool bar stays disabled until Stop or Clear.
  m_toolBar->setEnabled(false);
  m_controls.start->setEnabled(false);
  m_sampler->start();
}

void TForm_Chart1::Btn_StopClick() {
  m_controls.close->setEnabled(true);
  QPointer<TForm_Chart1> self(this);
  // The result of pauseSampler is not needed here, because Stop never resumes.
  pauseSampler();
  if (!self) {
    return;
  }
  m_controls.start->setEnabled(true);
  m_toolBar->setEnabled(true);
}

void TForm_Chart1::Btn_ClearClick() {
  QPointer<TForm_Chart1> self(this);
  Btn_StopClick();
  if (!self) {
    return;
  }
  // The store is emptied and the axes go back to the cleared ranges; there is no grid to renew.
  m_store.clear();
  m_axes.autoValue = false;
  m_axes.sample = {gm::kClearedSampleAxisMinimum, gm::kClearedSampleAxisMaximum};
  m_axes.value = {gm::kClearedValueAxisMinimum, gm::kClearedValueAxisMaximum};
  redraw();
}

void TForm_Chart1::sampleTaken() {
  // Series 0 always leads the axes, whatever its partner holds.
  followNewestPoint(m_axes, m_store.series(0), true);  // follow mode is always on here
  m_redrawDue = true;
}

void TForm_Chart1::linkLost() {
  m_controls.start->setEnabled(true);
  m_controls.close->setEnabled(true);
  // Draws at once, so the last samples show before the message box appears.
  redraw();
  showMessage(shownText(m_graph.linkLostMessage));
}

void TForm_Chart1::redraw() {
  m_redrawDue = false;
  // Only series 0 and 1 are drawn.
  drawChart(*m_chart, m_axes, m_store.series(0), m_store.series(1));
}

void TForm_Chart1::closeEvent(QCloseEvent* event) {
  QPointer<TForm_Chart1> self(this);
  // Closing always clears, and Clear stops the sampler first.
  Btn_ClearClick();
  if (!self) {
    return;
  }
  // The event goes on to the base class only when acceptClose agrees to the close.
  if (acceptClose(event, QString())) {
    QWidget::closeEvent(event);
  }
}

}  // namespace tarvo::monitor
