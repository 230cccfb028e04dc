/*
 * Measures terminal boxes from a font and paints them. TerminalBoxMetrics works out the title
 * height, label height and row pitch once from the font. rowY is the shared base for label
 * rectangles and attach points, so each row's dot, name and wire meet on the same centre line.
 * drawTerminalBox builds its metrics from the painter's current font, so a caller that sizes the
 * area with height() and width() must measure with the same font it paints in.
 */
#include "apps/station/terminal_box.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace tarvo::station {
namespace {

const QColor kBoxFill(235, 240, 248);

// Room between a box's edge and its texts; on the terminal side it also clears the
// terminal's dot.
constexpr qreal kTitleInset = 6;
constexpr qreal kLabelInset = 10;
constexpr qreal kDotRadius = 3.5;

}  // namespace

// Example: a font 16 high gives a title band of 22, labels 18 high and a pitch of max(26, 26) =
// 26; a font 20 high gives labels 22 high and a pitch of 30.
TerminalBoxMetrics::TerminalBoxMetrics(const QFont& font)
    : m_metrics(font),
      m_titleHeight(m_metrics.height() + 6),
      m_labelHeight(m_metrics.height() + 2),
      // Never closer than the drawings were designed for; further apart in a large font.
      m_pitch(std::max<qreal>(26, m_labelHeight + 8)) {}

// Row centres start half a pitch below the title band. With a title of 22 and a pitch of 26, row 0
// sits at top + 35 and row 1 at top + 61, so the last row's centre is half a pitch above the
// bottom that height() gives.
qreal TerminalBoxMetrics::rowY(const QRectF& area, qsizetype row) const {
  return area.top() + m_titleHeight + m_pitch / 2 + static_cast<qreal>(row) * m_pitch;
}

qreal TerminalBoxMetrics::height(qsizetype rows) const {
  return m_titleHeight + static_cast<qreal>(rows) * m_pitch;
}

// An empty terminal name measures 0, so free rows never widen the box; the title needs 6 on each
// side and the labels need 10, which leaves room for the dot.
qreal TerminalBoxMetrics::width(const TerminalBox& box) const {
  qreal widestLabel = 0;
  for (const QString& terminal : box.terminals) {
    widestLabel = std::max(widestLabel, m_metrics.horizontalAdvance(terminal));
  }
  // One pixel to spare: text advances are fractional, the painter rounds.
  return std::ceil(std::max(m_metrics.horizontalAdvance(box.title) + 2 * kTitleInset,
                            widestLabel + 2 * kLabelInset) +
                   1);
}

QRectF TerminalBoxMetrics::titleArea(const QRectF& area) const {
  // The title rectangle starts 2 below the top edge, and its height is shortened by the same 2, so
  // it still ends where the first row's band begins.
  return {area.left() + kTitleInset, area.top() + 2, area.width() - 2 * kTitleInset,
          m_titleHeight - 2};
}

QRectF TerminalBoxMetrics::labelArea(const QRectF& area, qsizetype row) const {
  return {area.left() + kLabelInset, rowY(area, row) - m_labelHeight / 2,
          area.width() - 2 * kLabelInset, m_labelHeight};
}

QPointF TerminalBoxMetrics::attachPoint(const QRectF& area, TerminalSide side,
                                        qsizetype row) const {
  // The wire attaches exactly on the chosen edge at the row's centre line, so a wire drawn to this
  // point meets the dot drawn at the same place.
  return {side == TerminalSide::Right ? area.right() : area.left(), rowY(area, row)};
}

std::vector<QPointF> drawTerminalBox(QPainter& painter, const QRectF& area,
                                     const TerminalBox& box) {
  const TerminalBoxMetrics metrics(painter.font());
  painter.setPen(QPen(Qt::black, 1.2));
  painter.setBrush(kBoxFill);
  painter.drawRoundedRect(area, 5, 5);
  painter.drawText(metrics.titleArea(area), box.title,
                   QTextOption(Qt::AlignHCenter | Qt::AlignVCenter));
  // Names hug the edge their wires leave from, next to the dot: right-aligned for a right-side
  // box, left-aligned otherwise.
  const QTextOption labelAlignment(
      (box.side == TerminalSide::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  std::vector<QPointF> points;
  for (qsizetype row = 0; row < box.terminals.size(); ++row) {
    const QPointF point = metrics.attachPoint(area, box.side, row);
    // The point is stored before the empty-name check, so the result has one entry per row and its
    // index equals the row, free rows included.
    points.push_back(point);
    if (box.terminals.at(row).isEmpty()) {
      continue;
    }
    // This pen replaces the box outline's 1.2 pen and is also the pen drawText uses, so each label
    // is drawn in black at width 1.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::darkGray);
    painter.drawEllipse(point, kDotRadius, kDotRadius);
    painter.drawText(metrics.labelArea(area, row), box.terminals.at(row), labelAlignment);
  }
  return points;
}

}  // namespace tarvo::station
