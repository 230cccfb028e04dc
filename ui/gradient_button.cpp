/*
 * Paints a QAbstractButton as a rounded rectangle or capsule filled by a vertical gradient, with a
 * caption whose colour follows the enabled state. outline gives the one shape that painting uses
 * and that round buttons also use for hit testing. sizeHint sizes the button around its caption.
 * setRound and setGradient store the state and repaint; setRound also asks for a new layout,
 * because the round shape widens the hint.
 */
#include "ui/gradient_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace tarvo::ui {
namespace {

constexpr int kHorizontalPadding = 12;
constexpr int kVerticalPadding = 6;
constexpr qreal kCornerRadius = 3.0;

}  // namespace

GradientButton::GradientButton(QWidget* parent) : QAbstractButton(parent) {}

GradientButton::GradientButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
}

void GradientButton::setRound(bool round) {
  m_round = round;
  updateGeometry();
  update();
}

void GradientButton::setGradient(const QColor& top, const QColor& bottom) {
  m_topColor = top;
  m_bottomColor = bottom;
  update();
}

QColor GradientButton::captionColor() const {
  return isEnabled() ? kEnabledCaptionColor : kDisabledCaptionColor;
}

QSize GradientButton::sizeHint() const {
  const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
  QSize size(textSize.width() + 2 * kHorizontalPadding, textSize.height() + 2 * kVerticalPadding);
  if (m_round) {
    // A capsule needs its half height again as room at each end.
    size.rwidth() += size.height() / 2;
  }
  // Example: a 60x14 caption gives 84x26, and the round variant adds 13 for 97x26. Neither side
  // ever drops below 24x20.
  return size.expandedTo(QSize(24, 20));
}

QSize GradientButton::minimumSizeHint() const {
  return {24, 20};
}

QPainterPath GradientButton::outline() const {
  // The half-pixel inset puts the 1-pixel stroke on pixel centres, so the outline is not clipped
  // at the widget's edges.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A round button's radius is half the shorter side: a square becomes a circle, and a wide button
  // gets semicircular ends.
  const qreal radius = m_round ? std::min(frame.width(), frame.height()) / 2.0 : kCornerRadius;
  QPainterPath path;
  path.addRoundedRect(frame, radius, radius);
  return path;
}

bool GradientButton::hitButton(const QPoint& pos) const {
  // Only round buttons narrow clicks to the outline; the others accept the whole rectangle through
  // the base class.
  return m_round ? outline().contains(QPointF(pos)) : QAbstractButton::hitButton(pos);
}

void GradientButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // Pressed buttons show the gradient upside down, so they look pushed in.
  const bool pressed = isDown() || isChecked();
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0.0, pressed ? m_bottomColor : m_topColor);
  gradient.setColorAt(1.0, pressed ? m_topColor : m_bottomColor);

  const QPainterPath path = outline();
  painter.fillPath(path, gradient);
  // A focused button gets a blue border, any other a grey one.
  painter.setPen(QPen(hasFocus() ? QColor(40, 80, 150) : QColor(110, 120, 135), 1.0));
  painter.drawPath(path);

  // The text area is inset by half the padding on each side. Pressed text moves one pixel down and
  // right, which adds to the pushed-in look.
  QRect textRect = rect().adjusted(kHorizontalPadding / 2, 0, -kHorizontalPadding / 2, 0);
  if (pressed) {
    textRect.translate(1, 1);
  }
  painter.setPen(captionColor());
  painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace tarvo::ui
