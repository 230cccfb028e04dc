// The painted controls: what a lamp shows, how a button's caption follows its enabled
// state, that clicks reach the clicked signal only where the button takes them, and how a
// value display keeps its window's layout still while its value changes.
#include <gtest/gtest.h>

#include <QFont>
#include <QGridLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ui/chart_view.h"
#include "ui/gradient_button.h"
#include "ui/gradient_panel.h"
#include "ui/lamp.h"
#include "ui/value_display.h"

namespace tarvo::ui {
namespace {

QImage render(QWidget& widget) {
  return widget.grab().toImage();
}

QColor centrePixel(QWidget& widget) {
  const QImage image = render(widget);
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(const QColor& actual, const QColor& expected, int tolerance) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// How many pixels inside the widget (away from its edge) are within tolerance of colour.
int countPixelsNear(const QImage& image, const QColor& colour, int tolerance) {
  int count = 0;
  for (int y = 4; y < image.height() - 4; ++y) {
    for (int x = 4; x < image.width() - 4; ++x) {
      if (near(image.pixelColor(x, y), colour, tolerance)) {
        ++count;
      }
    }
  }
  return count;
}

TEST(LampTest, CentreShowsOnColourWhenLitAndOffColourWhenDark) {
  Lamp lamp;
  lamp.resize(20, 20);
  EXPECT_TRUE(near(centrePixel(lamp), Lamp::kDefaultOffColor, 10))
      << centrePixel(lamp).name().toStdString();
  lamp.setOn(true);
  EXPECT_TRUE(near(centrePixel(lamp), Lamp::kDefaultOnColor, 10))
      << centrePixel(lamp).name().toStdString();
  lamp.setOn(false);
  EXPECT_TRUE(near(centrePixel(lamp), Lamp::kDefaultOffColor, 10));

  Lamp alarm(Lamp::kAlarmColor, Lamp::kDefaultOffColor);
  alarm.resize(20, 20);
  alarm.setOn(true);
  EXPECT_TRUE(near(centrePixel(alarm), Lamp::kAlarmColor, 10))
      << centrePixel(alarm).name().toStdString();
}

TEST(LampTest, DirectColourIsPaintedUntilTheNextOnOff) {
  Lamp shape(Qt::green, Qt::white);
  shape.resize(20, 20);
  shape.setColor(Qt::blue);
  EXPECT_EQ(shape.color(), QColor(Qt::blue));
  EXPECT_TRUE(near(centrePixel(shape), Qt::blue, 10));

  // A lamp can take the colour of another, as the alarm lamp follows an output lamp.
  Lamp follower;
  follower.resize(20, 20);
  follower.setColor(shape.color());
  EXPECT_TRUE(near(centrePixel(follower), Qt::blue, 10));

  shape.setOn(false);
  EXPECT_TRUE(near(centrePixel(shape), Qt::white, 10));
  shape.setOn(true);
  EXPECT_TRUE(near(centrePixel(shape), Qt::green, 10));
}

TEST(GradientButtonTest, CaptionIsBlackWhenEnabledAndSilverWhenDisabled) {
  GradientButton button("접속");
  QFont font = button.font();
  font.setPixelSize(28);  // strokes wide enough to have pixels of the pure caption colour
  button.setFont(font);
  button.resize(120, 48);

  ASSERT_TRUE(button.isEnabled());
  EXPECT_EQ(button.captionColor(), GradientButton::kEnabledCaptionColor);
  QImage image = render(button);
  EXPECT_GT(countPixelsNear(image, Qt::black, 40), 20);
  EXPECT_EQ(countPixelsNear(image, GradientButton::kDisabledCaptionColor, 6), 0);

  button.setEnabled(false);
  EXPECT_EQ(button.captionColor(), GradientButton::kDisabledCaptionColor);
  image = render(button);
  EXPECT_EQ(countPixelsNear(image, Qt::black, 40), 0);
  EXPECT_GT(countPixelsNear(image, GradientButton::kDisabledCaptionColor, 6), 20);
}

TEST(GradientButtonTest, ClickEmitsClickedOnlyWhenEnabled) {
  GradientButton button("끊기");
  button.resize(80, 30);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy clicked(&button, &QAbstractButton::clicked);

  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);

  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
}

TEST(GradientButtonTest, RoundButtonTakesClicksInsideItsCircleOnly) {
  GradientButton button;
  button.setRound(true);
  button.resize(40, 40);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy clicked(&button, &QAbstractButton::clicked);

  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(clicked.count(), 0);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(clicked.count(), 1);
}

TEST(GradientPanelTest, GradientRunsInItsDirection) {
  GradientPanel panel;
  panel.resize(100, 60);
  panel.setGradient(Qt::white, Qt::blue, Qt::Vertical);
  QImage image = render(panel);
  EXPECT_TRUE(near(image.pixelColor(50, 2), Qt::white, 16));
  EXPECT_TRUE(near(image.pixelColor(50, 57), Qt::blue, 16));

  panel.setGradient(Qt::white, Qt::blue, Qt::Horizontal);
  image = render(panel);
  EXPECT_TRUE(near(image.pixelColor(2, 30), Qt::white, 16));
  EXPECT_TRUE(near(image.pixelColor(97, 30), Qt::blue, 16));
}

// Counts the layout requests a window receives.
class LayoutRequestCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      ++count;
    }
    return false;
  }
};

// A window with a caption and a value display in a column that takes the spare width.
struct ValueWindow {
  QWidget window;
  QLabel* display = nullptr;
  LayoutRequestCounter requests;

  ValueWindow() {
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("Speed"), &window), 0, 0);
    display = valueDisplay(QStringLiteral("Edit_Speed"), 60, &window);
    grid->addWidget(display, 0, 1);
    grid->setColumnStretch(1, 1);
    window.resize(300, 60);
    window.show();
    window.grab();  // painted once: the display keeps the size the layout gave it
    QCoreApplication::processEvents();
    window.installEventFilter(&requests);
  }
};

TEST(ValueDisplayTest, ANewValueRepaintsTheBoxWithoutLayingTheWindowOutAgain) {
  ValueWindow shown;
  const QSize before = shown.display->size();
  for (int value = 0; value < 20; ++value) {
    shown.display->setText(QString::number(value * 37));
    shown.window.grab();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(shown.requests.count, 0);
  EXPECT_EQ(shown.display->size(), before);

  // A plain label in the same place asks for a layout at each new text: the count above
  // shows a difference.
  QLabel plain(&shown.window);
  shown.window.layout()->addWidget(&plain);
  shown.window.grab();
  QCoreApplication::processEvents();
  shown.requests.count = 0;
  plain.setText(QStringLiteral("12345"));
  QCoreApplication::processEvents();
  EXPECT_GT(shown.requests.count, 0);
}

TEST(ValueDisplayTest, ATextThatDoesNotFitWidensTheBox) {
  ValueWindow shown;
  const QString wide = QStringLiteral("-1234567.890 rpm -1234567.890 rpm -1234567.890 rpm");
  shown.display->setText(wide);
  shown.window.grab();
  QCoreApplication::processEvents();
  EXPECT_GE(shown.display->width(), shown.display->sizeHint().width());
  EXPECT_GE(shown.display->contentsRect().width(),
            shown.display->fontMetrics().horizontalAdvance(wide));
}

TEST(ValueDisplayTest, TheBoxFollowsTheWindowWhenItIsResized) {
  ValueWindow shown;
  const int before = shown.display->width();
  shown.window.resize(500, 60);
  QCoreApplication::processEvents();
  shown.window.grab();
  EXPECT_GE(shown.display->width(), before + 150);
}

// The sample axis reads in seconds at round times, wherever the samples fall.
TEST(ChartViewTest, TheSampleAxisIsLabelledInSecondsAtRoundTimes) {
  ChartView chart(1);
  // A sample every 12 ms, as a status block comes at 57600 baud.
  constexpr double kInterval = 0.012;
  chart.setSampleClock(
      {[](double position) -> std::optional<double> { return position * kInterval; },
       [](double seconds) -> std::optional<double> { return seconds / kInterval; }},
      QStringLiteral("Time [s]"));
  chart.resize(600, 250);
  chart.show();
  chart.setSampleRange(100, 600);  // 1.2 s to 7.2 s
  chart.redraw();
  QCoreApplication::processEvents();
  chart.grab();
  const QStringList labels = chart.sampleAxisLabels();
  ASSERT_GE(labels.size(), 3) << labels.join(' ').toStdString();
  double previous = 0.0;
  for (const QString& label : labels) {
    bool number = false;
    const double seconds = label.toDouble(&number);
    ASSERT_TRUE(number) << label.toStdString();
    EXPECT_GE(seconds, 1.2 - 1e-9);
    EXPECT_LE(seconds, 7.2 + 1e-9);
    EXPECT_GT(seconds, previous);
    // Round times: whole multiples of a step of 1, 2 or 5 times a power of ten.
    EXPECT_NEAR(seconds * 10.0, std::round(seconds * 10.0), 1e-6) << label.toStdString();
    previous = seconds;
  }

  // A recording that cannot tell its times yet: no labels rather than sample numbers.
  ChartView empty(1);
  empty.setSampleClock({[](double) { return std::optional<double>(); },
                        [](double) { return std::optional<double>(); }},
                       QStringLiteral("Time [s]"));
  empty.resize(600, 250);
  empty.show();
  empty.setSampleRange(0, 100);
  empty.redraw();
  QCoreApplication::processEvents();
  empty.grab();
  EXPECT_TRUE(empty.sampleAxisLabels().isEmpty())
      << empty.sampleAxisLabels().join(' ').toStdString();
}

}  // namespace
}  // namespace tarvo::ui
