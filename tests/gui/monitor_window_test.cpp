// The graph monitor of every loader against the simulated drive: what one sample puts on
// the wire, the counter and the grid, the stopped state after a lost link, "*None" on
// KV-100, a selector change taking effect with the next sample, and the pictures and the
// CSV file it saves.
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <string_view>
#include <vector>

#include "link/request_frames.h"
#include "monitor/tform_chart.h"
#include "test_page_fixture.h"
#include "ui/chart_view.h"

namespace tarvo::loader::test {
namespace {

using models::Model;
using ui::qtText;
namespace gm = models::graph_monitor;

class MonitorWindowTest : public TestPageTest {
 protected:
  const models::GraphMonitorProfile& graph() const { return profile.monitor.graph; }

  void openMonitor() {
    monitorWindow = openTestPage<monitor::TForm_Chart>([this] {
      auto* action = window->findChild<QAction*>(QStringLiteral("Monitor1"));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isEnabled());
      action->trigger();
    });
    ASSERT_NE(monitorWindow, nullptr);
    if (graph().seriesCanBeOff) {
      select(0, "Motor Speed[RPM]");
    }
  }
  void select(std::size_t series, std::string_view signal) {
    auto* selector = control<QComboBox>(gm::kSelectors.at(series).data());
    ASSERT_NE(selector, nullptr);
    const int index = selector->findText(qtText(signal));
    ASSERT_GE(index, 0) << signal;
    selector->setCurrentIndex(index);
  }
  // Until `samples` samples have been taken and series 1 holds as many points.
  void sampleUntil(int samples) {
    ASSERT_TRUE(waitUntil([&] {
      return monitorWindow->samples().sampleCount() >= samples &&
             monitorWindow->samples().series(0).size() >= static_cast<std::size_t>(samples);
    }));
  }
  // What one sample reads: the model's block, or each active signal by itself.
  std::vector<Frame> oneSampleRequests() const {
    if (graph().sampling == models::SamplingMode::StatusBlock) {
      return {link::buildReadRequest(drive->station(), graph().sampleBlock.start,
                                     graph().sampleBlock.count)};
    }
    return {};
  }
  QTableView* grid() const { return control<QTableView>(gm::kValueGrid.data()); }

  QPointer<monitor::TForm_Chart> monitorWindow;
};

TEST_P(MonitorWindowTest, EachSampleIsOneReadAndTheGridFollowsTheNewestRow) {
  openMonitor();
  EXPECT_EQ(monitorWindow->windowTitle(), qtText(graph().captions.window));
  EXPECT_FALSE(window->session().statusRunning());
  pressButton(gm::kStartButton.data());
  EXPECT_FALSE(control<QPushButton>(gm::kCloseButton.data())->isEnabled());
  EXPECT_FALSE(control<QComboBox>(gm::kSelectors[0].data())->isEnabled()) << "tool bar locked";
  sampleUntil(20);
  pressButton(gm::kStopButton.data());
  EXPECT_FALSE(monitorWindow->sampling());
  EXPECT_TRUE(control<QPushButton>(gm::kStartButton.data())->isEnabled());

  // The simulated drive answers at once, so the log (which keeps the latest requests)
  // holds only the last part of the recording: every request in it is one sample's.
  const int samples = monitorWindow->samples().sampleCount();
  const std::vector<Frame> requests = sent();
  ASSERT_FALSE(requests.empty());
  EXPECT_LE(requests.size(), static_cast<std::size_t>(samples));
  for (const Frame& request : requests) {
    if (graph().sampling == models::SamplingMode::StatusBlock) {
      ASSERT_EQ(request, oneSampleRequests().front()) << "one block read per sample";
    } else {
      ASSERT_EQ(request[3], 'W') << "only the one active signal";
      ASSERT_EQ(request[5], '1');
    }
  }

  monitorWindow->redrawNow();
  QAbstractItemModel* model = grid()->model();
  EXPECT_EQ(model->rowCount(), 15 + samples - 11);
  EXPECT_EQ(model->index(samples - 1, 0).data().toInt(), samples);
  const QRect newest = grid()->visualRect(model->index(samples - 1, 0));
  EXPECT_TRUE(grid()->viewport()->rect().intersects(newest)) << "the newest row is in view";
}

TEST_P(MonitorWindowTest, AfterClearTheNextSampleIsNumberOneAtIndexZero) {
  openMonitor();
  pressButton(gm::kStartButton.data());
  sampleUntil(3);
  pressButton(gm::kClearButton.name.data());
  EXPECT_EQ(monitorWindow->samples().sampleCount(), 0);
  EXPECT_EQ(monitorWindow->samples().series(0).size(), 0U);
  EXPECT_EQ(monitorWindow->axes(0).sample, (monitor::AxisRange{-100, 0}));
  drive->clearRequestLog();
  pressButton(gm::kStartButton.data());
  sampleUntil(1);
  pressButton(gm::kStopButton.data());
  monitorWindow->redrawNow();
  EXPECT_EQ(grid()->model()->index(0, 0).data().toInt(), 1);
  ASSERT_FALSE(monitorWindow->samples().series(0).empty());
  EXPECT_FALSE(grid()->model()->index(0, 1).data().toString().isEmpty())
      << "the first value sits in the first row";
}

TEST_P(MonitorWindowTest, ThreeUnansweredSamplesEndSamplingWithTheLinkLostMessage) {
  openMonitor();
  pressButton(gm::kStartButton.data());
  sampleUntil(2);
  addFault("no-reply:every=1");
  ASSERT_TRUE(waitUntil([this] { return !monitorWindow->sampling(); }, 15000));
  EXPECT_EQ(dialogs.messages(), QStringList{qtText(graph().linkLostMessage)});
  EXPECT_TRUE(control<QPushButton>(gm::kStartButton.data())->isEnabled());
  EXPECT_TRUE(control<QPushButton>(gm::kCloseButton.data())->isEnabled());
  EXPECT_FALSE(control<QComboBox>(gm::kSelectors[0].data())->isEnabled())
      << "the tool bar stays locked until Stop or Clear";
  pressButton(gm::kStopButton.data());
  EXPECT_TRUE(control<QComboBox>(gm::kSelectors[0].data())->isEnabled());
}

// Each series' signal name stands whole over its grid column: broken between words onto
// more lines, the column as wide as its longest word, the header as tall as its lines.
TEST_P(MonitorWindowTest, TheGridHeadersShowWholeSignalNames) {
  openMonitor();
  // The longest names the model offers.
  std::vector<std::string_view> names;
  for (const models::MonitorSignal& signal : graph().signalItems) {
    if (signal.format != models::SignalFormat::Off) {
      names.push_back(signal.text);
    }
  }
  std::sort(names.begin(), names.end(), [](std::string_view a, std::string_view b) {
    return qtText(a).size() > qtText(b).size();
  });
  ASSERT_GE(names.size(), 4U);
  for (std::size_t series = 0; series < 4; ++series) {
    select(series, names[series]);
  }
  pressButton(gm::kStartButton.data());
  sampleUntil(2);
  pressButton(gm::kStopButton.data());
  QHeaderView* header = grid()->horizontalHeader();
  const QFontMetrics metrics(header->font());
  for (int column = 1; column <= 4; ++column) {
    const QString text =
        grid()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.join(QLatin1Char(' ')), qtText(names[static_cast<std::size_t>(column - 1)]));
    for (const QString& part : lines) {
      EXPECT_LE(metrics.horizontalAdvance(part), header->sectionSize(column)) << part.toStdString();
    }
    EXPECT_GE(header->height(), static_cast<int>(lines.size()) * metrics.height())
        << text.toStdString();
  }
}

TEST_P(MonitorWindowTest, ChartsAndSamplesAreSavedAsPicturesAndCsv) {
  openMonitor();
  pressButton(gm::kStartButton.data());
  sampleUntil(5);
  pressButton(gm::kStopButton.data());
  QTemporaryDir folder;
  const struct {
    const char* button;
    QString file;
  } saves[]{{gm::kSaveChart1Button.data(), folder.filePath("upper.bmp")},
            {gm::kSaveChart2Button.data(), folder.filePath("lower.png")}};
  for (const auto& save : saves) {
    dialogs.queueSaveFile(save.file);
    pressButton(save.button);
    const QImage picture(save.file);
    ASSERT_FALSE(picture.isNull()) << save.file.toStdString();
    const auto* chart =
        control<ui::ChartView>(save.button == saves[0].button ? "Chart1" : "Chart2");
    EXPECT_EQ(picture.size(), chart->size()) << "that chart at its size on screen, not both";
    EXPECT_NE(picture.pixel(2, 2), picture.pixel(picture.width() / 2, picture.height() / 2))
        << "not blank";
    // The picture carries a legend of its lines (a white box at the plot's top right) that
    // the chart on screen does not show.
    QCoreApplication::processEvents();  // the chart on screen is drawn again
    const QImage screen = const_cast<ui::ChartView*>(chart)->grab().toImage();
    const auto whiteAtTopRight = [](const QImage& image) {
      int white = 0;
      for (int y = image.height() / 20; y < image.height() * 2 / 5; ++y) {
        for (int x = image.width() * 3 / 5; x < image.width() * 9 / 10; ++x) {
          white += qGray(image.pixel(x, y)) > 240 ? 1 : 0;
        }
      }
      return white;
    };
    EXPECT_GT(whiteAtTopRight(picture), whiteAtTopRight(screen) + 200);
  }
  const QString csvPath = folder.filePath("samples.csv");
  dialogs.queueSaveFile(csvPath);
  pressButton("SBtn_Save_Samples");
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = csv.readAll().split('\n');
  ASSERT_GE(lines.size(), 6);
  EXPECT_TRUE(lines[0].startsWith("Sample,Time [s],")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("1,0.000,")) << lines[1].toStdString();
  double previous = 0.0;
  for (qsizetype row = 1; row + 1 < lines.size(); ++row) {
    const QList<QByteArray> fields = lines[row].split(',');
    ASSERT_GE(fields.size(), 2);
    bool number = false;
    const double seconds = fields[1].toDouble(&number);
    EXPECT_TRUE(number) << lines[row].toStdString();
    EXPECT_GE(seconds, previous) << "stamped in the order the replies came";
    previous = seconds;
  }
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

// The charts are given the points in view, not the recording: once the recording is
// longer than the sample axis, they hold no more than the axis shows and a neighbour.
TEST_P(MonitorWindowTest, TheChartsHoldOnlyThePointsInView) {
  openMonitor();
  pressButton(gm::kStartButton.data());
  sampleUntil(150);
  pressButton(gm::kStopButton.data());
  monitorWindow->redrawNow();
  const monitor::AxisRange shown = monitorWindow->axes(0).sample;
  const auto* chart = control<ui::ChartView>("Chart1");
  ASSERT_NE(chart, nullptr);
  EXPECT_GE(monitorWindow->samples().series(0).size(), 150U);
  EXPECT_GT(chart->pointCount(0), 0U);
  EXPECT_LE(chart->pointCount(0), static_cast<std::size_t>(shown.maximum - shown.minimum) + 2U);
  EXPECT_GE(shown.maximum, static_cast<double>(monitorWindow->samples().series(0).size() - 1))
      << "the newest point is in view";
}

TEST_P(MonitorWindowTest, ClosingGivesTheLinkBackToOneStatusReader) {
  openMonitor();
  pressButton(gm::kStartButton.data());
  sampleUntil(2);
  monitorWindow->close();  // the title bar closes a running window too
  ASSERT_TRUE(waitUntil([this] { return monitorWindow.isNull(); }));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->session().statusRunning());
  EXPECT_TRUE(waitForCycles(2));
}

INSTANTIATE_TEST_SUITE_P(Loaders, MonitorWindowTest,
                         ::testing::Values(Model::Kv300, Model::Kv200S, Model::Kv200, Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

// --- KV-100: series may be off ----------------------------------------------------------

class Kv100MonitorTest : public MonitorWindowTest {};

TEST_P(Kv100MonitorTest, StartWithEverySeriesOffSaysSoAndDoesNotStart) {
  monitorWindow = openTestPage<monitor::TForm_Chart>(
      [this] { window->findChild<QAction*>(QStringLiteral("Monitor1"))->trigger(); });
  ASSERT_NE(monitorWindow, nullptr);
  pressButton(gm::kStartButton.data());
  EXPECT_EQ(dialogs.messages(), QStringList{"No Parameter is Choosen."});
  EXPECT_FALSE(monitorWindow->sampling());
  EXPECT_TRUE(control<QComboBox>(gm::kSelectors[0].data())->isEnabled());
  EXPECT_TRUE(sent().empty());
}

TEST_P(Kv100MonitorTest, ASeriesSwitchedOnIsReadFromTheNextSample) {
  openMonitor();  // series 1: motor speed
  pressButton(gm::kStartButton.data());
  sampleUntil(3);
  pressButton(gm::kStopButton.data());
  select(2, "Load Rate[%]");
  drive->clearRequestLog();
  const int before = monitorWindow->samples().sampleCount();
  pressButton(gm::kStartButton.data());
  sampleUntil(before + 3);
  pressButton(gm::kStopButton.data());
  const std::vector<Frame> requests = sent();
  ASSERT_GE(requests.size(), 2U);
  // Each sample reads series 1 ('1') and then series 3 ('8').
  EXPECT_EQ(requests[0][5], '1');
  EXPECT_EQ(requests[1][5], '8');
  EXPECT_FALSE(monitorWindow->samples().series(2).empty());
}

INSTANTIATE_TEST_SUITE_P(Loaders, Kv100MonitorTest, ::testing::Values(Model::Kv100),
                         [](const auto& param) { return modelTestName(param.param); });

// --- A long recording: older rows leave memory for the temporary file ---------------------

class LongRecordingTest : public MonitorWindowTest {};

// With few rows kept in memory, a recording three times as long is saved whole: every
// sample from 1 up, in order, each with its time.
TEST_P(LongRecordingTest, RowsThatLeftMemoryAreSavedFirstInTheCsv) {
  openMonitor();
  monitorWindow->keepRecentRows(monitor::SampleSeries::kChunkPoints);
  pressButton(gm::kStartButton.data());
  const int samples = 3 * static_cast<int>(monitor::SampleSeries::kChunkPoints) + 10;
  ASSERT_TRUE(waitUntil([&] { return monitorWindow->samples().sampleCount() >= samples; }, 60000));
  pressButton(gm::kStopButton.data());
  const monitor::SampleStore& store = monitorWindow->samples();
  EXPECT_GE(store.firstKeptRow(), monitor::SampleSeries::kChunkPoints) << "rows left memory";
  EXPECT_LT(store.longestSeries() - store.firstKeptRow(), 2 * monitor::SampleSeries::kChunkPoints);
  // The grid holds the rows in memory, numbered as the samples they are.
  monitorWindow->redrawNow();
  EXPECT_EQ(grid()->model()->headerData(0, Qt::Vertical).toULongLong(), store.firstKeptRow() + 1);

  QTemporaryDir folder;
  const QString csvPath = folder.filePath("long.csv");
  dialogs.queueSaveFile(csvPath);
  pressButton("SBtn_Save_Samples");
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  QList<QByteArray> lines = csv.readAll().split('\n');
  ASSERT_TRUE(lines.last().isEmpty());
  lines.removeLast();
  ASSERT_EQ(static_cast<std::size_t>(lines.size()), store.longestSeries() + 1);
  double previous = 0.0;
  for (qsizetype row = 1; row < lines.size(); ++row) {
    const QList<QByteArray> fields = lines[row].trimmed().split(',');
    ASSERT_EQ(fields.size(), 6) << lines[row].toStdString();
    ASSERT_EQ(fields[0].toLongLong(), row) << "every sample, in order";
    bool number = false;
    const double seconds = fields[1].toDouble(&number);
    ASSERT_TRUE(number) << lines[row].toStdString();
    ASSERT_GE(seconds, previous) << lines[row].toStdString();
    previous = seconds;
    fields[2].toDouble(&number);
    ASSERT_TRUE(number) << "the first signal's value: " << lines[row].toStdString();
  }
  // The last line is the newest row in memory.
  const std::size_t newest = store.longestSeries() - 1;
  EXPECT_EQ(lines.last().trimmed().split(',')[2].toDouble(), store.series(0)[newest]);
}

INSTANTIATE_TEST_SUITE_P(Loaders, LongRecordingTest, ::testing::Values(Model::Kv300),
                         [](const auto& param) { return modelTestName(param.param); });

}  // namespace
}  // namespace tarvo::loader::test
