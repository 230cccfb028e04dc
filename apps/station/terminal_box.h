#pragma once

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QFont;
class QPainter;

// The boxes of named terminals in the help drawings (a PC port, a converter, a drive's
// connector): a title on top and one terminal per row on the side its wires leave from.
// Their spacing and width come from the font they are drawn in, so no caption is cut off
// whatever font the desktop uses.
namespace tarvo::station {

enum class TerminalSide { Left, Right };

struct TerminalBox {
  QString title;
  QStringList terminals;  // an empty name leaves its row free, to line up with the other side
  TerminalSide side = TerminalSide::Right;
};

// Where the parts of terminal boxes go when drawn in one font.
class TerminalBoxMetrics {
 public:
  explicit TerminalBoxMetrics(const QFont& font);

  // Height of a box of `rows` terminals.
  [[nodiscard]] qreal height(qsizetype rows) const;
  // The narrowest box that shows `box`'s title and every terminal name whole.
  [[nodiscard]] qreal width(const TerminalBox& box) const;

  // Where the title of the box at `area` is written.
  [[nodiscard]] QRectF titleArea(const QRectF& area) const;
  // Where the name of terminal `row` is written.
  [[nodiscard]] QRectF labelArea(const QRectF& area, qsizetype row) const;
  // Where the wire of terminal `row` attaches, on the box's `side` edge.
  [[nodiscard]] QPointF attachPoint(const QRectF& area, TerminalSide side, qsizetype row) const;

 private:
  [[nodiscard]] qreal rowY(const QRectF& area, qsizetype row) const;

  QFontMetricsF m_metrics;
  qreal m_titleHeight;
  qreal m_labelHeight;
  qreal m_pitch;
};

// Draws `box` at `area` in the painter's font and returns where each terminal's wire
// attaches (free rows included).
std::vector<QPointF> drawTerminalBox(QPainter& painter, const QRectF& area, const TerminalBox& box);

}  // namespace tarvo::station
