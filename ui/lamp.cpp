#include "ui/lamp.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRadialGradient>
#include <algorithm>

namespace tarvo::ui {

Lamp::Lamp(QWidget* parent) : Lamp(kDefaultOnColor, kDefaultOffColor, parent) {}

Lamp::Lamp(const QColor& onColor, const QColor& offColor, QWidget* parent)
    : QWidget(parent), m_onColor(onColor), m_offColor(offColor) {
  // A lamp keeps its size in layouts, as an indicator does, unless resized on purpose.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The lamp paints its own square in the window's colour, so that switching it (the
  // power lamp blinks with every status cycle) repaints the lamp alone, not the panels
  // behind it.
  setAutoFillBackground(true);
}

void Lamp::setOn(bool on) {
  if (m_on == on && !m_directColor) {
    return;
  }
  m_on = on;
  m_directColor.reset();
  update();
}

void Lamp::setOnColor(const QColor& color) {
  m_onColor = color;
  update();
}

void Lamp::setOffColor(const QColor& color) {
  m_offColor = color;
  update();
}

QColor Lamp::color() const {
  if (m_directColor) {
    return *m_directColor;
  }
  return m_on ? m_onColor : m_offColor;
}

void Lamp::setColor(const QColor& color) {
  m_directColor = color;
  update();
}

QSize Lamp::sizeHint() const {
  return {18, 18};
}

QSize Lamp::minimumSizeHint() const {
  return {8, 8};
}

void Lamp::paintEvent(QPaintEvent* /*event*/) {
  // A lamp blinks at every status cycle: its face is drawn once per colour and size and
  // kept, every lamp of the suite sharing the faces.
  const QColor base = color();
  const qreal ratio = devicePixelRatioF();
  const QString key = QStringLiteral("tarvo-lamp-%1-%2x%3-%4")
                          .arg(base.rgba(), 0, 16)
                          .arg(width())
                          .arg(height())
                          .arg(ratio);
  QPixmap face;
  if (!QPixmapCache::find(key, &face)) {
    face = QPixmap(size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QPainter facePainter(&face);
    paintFace(facePainter, base);
    facePainter.end();
    QPixmapCache::insert(key, face);
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, face);
}

void Lamp::paintFace(QPainter& painter, const QColor& base) const {
  painter.setRenderHint(QPainter::Antialiasing);

  // The largest circle that fits, with room for its outline.
  const qreal diameter = std::min(width(), height()) - 2.0;
  if (diameter <= 0) {
    return;
  }
  const QPointF centre(width() / 2.0, height() / 2.0);
  const qreal radius = diameter / 2.0;

  // A glass look: a highlight up and to the left, fading to the lamp colour over most of
  // the face and darker at the rim. The face around the centre shows the colour itself.
  const QPointF highlight = centre - QPointF(radius * 0.4, radius * 0.4);
  QRadialGradient gradient(highlight, radius * 1.5, highlight);
  gradient.setColorAt(0.0, base.lighter(160));
  gradient.setColorAt(0.3, base);
  gradient.setColorAt(0.75, base);
  gradient.setColorAt(1.0, base.darker(170));

  painter.setPen(QPen(base.darker(250), 1.0));
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace tarvo::ui
