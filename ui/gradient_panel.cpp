/*
 * Fills a QWidget with a two-colour linear gradient, either vertical or horizontal. It draws a
 * one-pixel raised edge from lighter and darker shades of those colours and prints an optional
 * caption inside a fixed margin. Each setter stores its state and repaints; setCaption also asks
 * for a new layout, because sizeHint grows with the caption text.
 */
#include "ui/gradient_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace tarvo::ui {
namespace {

constexpr int kCaptionMargin = 6;

}  // namespace

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent) {}

void GradientPanel::setCaption(const QString& caption) {
  m_caption = caption;
  updateGeometry();
  update();
}

void GradientPanel::setCaptionAlignment(Qt::Alignment alignment) {
  m_captionAlignment = alignment;
  update();
}

void GradientPanel::setGradient(const QColor& start, const QColor& end, Qt::Orientation direction) {
  m_startColor = start;
  m_endColor = end;
  m_direction = direction;
  update();
}

QSize GradientPanel::sizeHint() const {
  if (m_caption.isEmpty()) {
    // Without a caption the hint is a fixed 100x40.
    return {100, 40};
  }
  const QSize textSize = fontMetrics().size(0, m_caption);
  // Example: a 150x16 caption gives 162x28, which is raised to 162x40 by the minimum.
  return (textSize + QSize(2 * kCaptionMargin, 2 * kCaptionMargin)).expandedTo(QSize(100, 40));
}

void GradientPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The gradient line runs from the top-left corner straight down or straight across, so the
  // colour changes along one axis only.
  const QPointF end = m_direction == Qt::Vertical ? QPointF(0, height()) : QPointF(width(), 0);
  QLinearGradient gradient(QPointF(0, 0), end);
  gradient.setColorAt(0.0, m_startColor);
  gradient.setColorAt(1.0, m_endColor);
  painter.fillRect(rect(), gradient);

  // A raised edge: light along the top and left, dark along the bottom and right.
  painter.setPen(m_startColor.lighter(115));
  // Using width() - 1 and height() - 1 keeps the edge on the last column and row inside the
  // widget.
  painter.drawLine(0, 0, width() - 1, 0);
  painter.drawLine(0, 0, 0, height() - 1);
  painter.setPen(m_endColor.darker(150));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  painter.drawLine(width() - 1, 0, width() - 1, height() - 1);

  if (!m_caption.isEmpty()) {
    // The caption uses the palette's window-text colour, whatever the gradient is.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(
        rect().adjusted(kCaptionMargin, kCaptionMargin, -kCaptionMargin, -kCaptionMargin),
        static_cast<int>(m_captionAlignment.toInt()), m_caption);
  }
}

}  // namespace tarvo::ui
