/*
 * Paints the help windows' artwork with QPainter on a white background: communication cables
 * between a PC-side box and a drive port, the host-controller-to-CN1 command wiring, and the
 * two-row CN1 connector. Every paintEvent recomputes its geometry from the current width and font,
 * so resizing needs no stored state. For cable drawings, minimumSizeHint, captions and paintEvent
 * all call cableLayout, so sizes, caption areas and painted boxes come from the same arithmetic.
 * Terminal boxes come from drawTerminalBox, whose returned points feed the wire helpers here;
 * those helpers set the painter's pen and brush and leave them set.
 */
#include "apps/station/help_drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apps/station/drive_button.h"
#include "apps/station/help_texts.h"
#include "apps/station/terminal_box.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::station {
using ui::shownText;
namespace {

// Each size serves as both the minimum size and the size hint of its widget.
constexpr QSize kWiringSize{620, 520};
constexpr QSize kConnectorSize{640, 150};

// Blue marks signal lines and red the +24 V and D+ lines; grounds are passed in as black at each
// call site.
const QColor kSignalWire(20, 60, 160);
const QColor kPowerWire(170, 30, 30);

// A wire from `from` to `to`, run horizontally, then vertically at `turnX`, then on.
void drawWire(QPainter& painter, const QPointF& from, const QPointF& to, qreal turnX,
              const QColor& color) {
  painter.setPen(QPen(color, 2));
  painter.setBrush(Qt::NoBrush);
  // Three segments make an L-shaped run with its vertical leg at turnX. When from and to share a
  // y, as in the cable drawings, the vertical leg has zero length and the wire is straight.
  QPainterPath path(from);
  path.lineTo(turnX, from.y());
  path.lineTo(turnX, to.y());
  path.lineTo(to);
  painter.drawPath(path);
}

// A wire that crosses over to another row in a slant centred on `middle`.
void drawCrossingWire(QPainter& painter, const QPointF& from, const QPointF& to, qreal middle) {
  painter.setPen(QPen(kSignalWire, 2));
  painter.setBrush(Qt::NoBrush);
  QPainterPath path(from);
  // The slant spans 40 px, from middle - 20 on the start row to middle + 20 on the end row; e.g.
  // middle 200 crosses between x 180 and x 220.
  path.lineTo(middle - 20, from.y());
  path.lineTo(middle + 20, to.y());
  path.lineTo(to);
  painter.drawPath(path);
}

// Marks two neighbouring wires as one twisted pair: a twist drawn across them at x.
void drawTwist(QPainter& painter, const QPointF& upper, const QPointF& lower, qreal x) {
  painter.setPen(QPen(Qt::darkGray, 1.2));
  painter.setBrush(Qt::NoBrush);
  // The twist reaches 4 px beyond both wires, so it reads as wrapping them.
  const qreal top = upper.y() - 4;
  const qreal bottom = lower.y() + 4;
  // Three twists 16 px wide cover x - 24 to x + 24: the first starts at x - 24, and the last
  // starts at x + 8 and ends at x + 24. Each is two S-curves, one going down and one going up,
  // which cross in the middle.
  for (int twist = 0; twist < 3; ++twist) {
    const qreal left = x - 24 + twist * 16;
    QPainterPath path(QPointF(left, top));
    path.cubicTo(left + 8, top, left + 8, bottom, left + 16, bottom);
    path.moveTo(left, bottom);
    path.cubicTo(left + 8, bottom, left + 8, top, left + 16, top);
    painter.drawPath(path);
  }
}

// The common ground symbol with its top at `top`.
void drawGround(QPainter& painter, const QPointF& top) {
  painter.setPen(QPen(Qt::black, 1.5));
  // A vertical stem 8 px long, then three bars of half-widths 8, 5 and 2 px, spaced 3 px apart
  // below it.
  const QPointF base = top + QPointF(0, 8);
  painter.drawLine(top, base);
  painter.drawLine(base + QPointF(-8, 0), base + QPointF(8, 0));
  painter.drawLine(base + QPointF(-5, 3), base + QPointF(5, 3));
  painter.drawLine(base + QPointF(-2, 6), base + QPointF(2, 6));
}

void drawTitle(QPainter& painter, const QRectF& area, const QString& title) {
  QFont bold = painter.font();
  bold.setBold(true);
  // save/restore keeps the bold font and title colour from carrying over into the caller's later
  // drawing.
  painter.save();
  painter.setFont(bold);
  painter.setPen(QColor(10, 30, 90));
  painter.drawText(area, title, QTextOption(Qt::AlignLeft | Qt::AlignVCenter));
  painter.restore();
}

}  // namespace

// --- Cables -----------------------------------------------------------------------------

namespace {

// Cable layout constants in pixels; kCableMinimumWidth keeps a floor under the width even when the
// boxes are narrow.
constexpr qreal kCableMargin = 8;
constexpr qreal kWireRun = 130;    // between the two boxes: room for the twist or crossing
constexpr qreal kDriveWidth = 44;  // the drive's picture beside its port
constexpr qreal kDriveGap = 6;
constexpr qreal kCableMinimumWidth = 480;

// PC-side box: the 9-pin port's pins 2, 3 and 5 for RS232, otherwise the converter's D+, D- and
// GND, with terminals facing right. Both variants have three rows, and cableLayout takes the
// shared height from this box's row count.
TerminalBox pcSideBox(CableDrawing::Channel channel) {
  if (channel == CableDrawing::Channel::Rs232) {
    return {shownText(kCableLabels.pcPort),
            {QStringLiteral("2  RXD"), QStringLiteral("3  TXD"), QStringLiteral("5  GND")},
            TerminalSide::Right};
  }
  return {shownText(kCableLabels.converter),
          {QStringLiteral("D+"), QStringLiteral("D-"), QStringLiteral("GND")},
          TerminalSide::Right};
}

// Drive port with terminals facing left; the rows are in the order paintEvent indexes them: RXD,
// TXD, GND or D+, D-, GND.
TerminalBox drivePortBox(CableDrawing::Channel channel) {
  if (channel == CableDrawing::Channel::Rs232) {
    return {shownText(kCableLabels.drivePort),
            {QStringLiteral("RXD"), QStringLiteral("TXD"), QStringLiteral("GND")},
            TerminalSide::Left};
  }
  return {shownText(kCableLabels.drivePort),
          {QStringLiteral("D+"), QStringLiteral("D-"), QStringLiteral("GND")},
          TerminalSide::Left};
}

// Where the parts of a cable drawing go at a given width in a given font. Both channels
// give the PC side the same width, so the drawings stacked in a window line up.
struct CableLayout {
  TerminalBox pcSide;
  TerminalBox drivePort;
  QRectF pcArea;
  QRectF portArea;
  QRectF driveArea;
  qreal minimumWidth = 0;
  qreal height = 0;
};

// The PC box sits against the left margin and the drive picture against the right margin, with the
// port box kDriveGap left of the drive; what remains between the PC and port boxes is the wire
// run. A width below the minimum is treated as the minimum, so passing 0 yields the minimum
// layout.
CableLayout cableLayout(CableDrawing::Channel channel, const QFont& font, qreal width) {
  const TerminalBoxMetrics metrics(font);
  CableLayout layout{pcSideBox(channel), drivePortBox(channel), {}, {}, {}, 0, 0};
  // Each width is the larger of both channels' boxes, not just this channel's, so RS232 and RS485
  // drawings in the same column place their boxes identically.
  const qreal pcWidth = std::max(metrics.width(pcSideBox(CableDrawing::Channel::Rs232)),
                                 metrics.width(pcSideBox(CableDrawing::Channel::Rs485)));
  const qreal portWidth = std::max(metrics.width(drivePortBox(CableDrawing::Channel::Rs232)),
                                   metrics.width(drivePortBox(CableDrawing::Channel::Rs485)));
  const qreal boxHeight = metrics.height(layout.pcSide.terminals.size());
  // The sum of margins, boxes, wire run, gap and drive picture, floored at 480; e.g. boxes 150 and
  // 140 wide give 16 + 150 + 130 + 140 + 6 + 44 = 486.
  layout.minimumWidth = std::max(kCableMinimumWidth, 2 * kCableMargin + pcWidth + kWireRun +
                                                         portWidth + kDriveGap + kDriveWidth);
  layout.height = 2 * kCableMargin + boxHeight;
  const qreal w = std::max(width, layout.minimumWidth);
  layout.pcArea = QRectF(kCableMargin, kCableMargin, pcWidth, boxHeight);
  // Right-aligned against the actual width w, so widening the widget lengthens only the wire run
  // between the PC box and the port box.
  layout.driveArea = QRectF(w - kCableMargin - kDriveWidth, kCableMargin, kDriveWidth, boxHeight);
  layout.portArea =
      QRectF(layout.driveArea.left() - kDriveGap - portWidth, kCableMargin, portWidth, boxHeight);
  return layout;
}

}  // namespace

// The object name joins channel and series, e.g. Rs485 with Kv300 gives "CableRs485Kv300"; any
// series other than Kv300 is named "Kv100Kv200".
CableDrawing::CableDrawing(Channel channel, Series series, QWidget* parent)
    : QWidget(parent), m_channel(channel), m_series(series) {
  setObjectName(
      QStringLiteral("Cable%1%2")
          .arg(channel == Channel::Rs232 ? QStringLiteral("Rs232") : QStringLiteral("Rs485"))
          .arg(series == Series::Kv300 ? QStringLiteral("Kv300") : QStringLiteral("Kv100Kv200")));
  // The height is fixed by the layout, so extra height would only be blank; the width may grow.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CableDrawing::sizeHint() const {
  // The preferred size equals the minimum, so the drawing grows only when a layout hands it more
  // width.
  return minimumSizeHint();
}

QSize CableDrawing::minimumSizeHint() const {
  // Width 0 makes cableLayout fall back to its minimum width.
  const CableLayout layout = cableLayout(m_channel, font(), 0);
  return {static_cast<int>(std::ceil(layout.minimumWidth)),
          static_cast<int>(std::ceil(layout.height))};
}

std::vector<CableDrawing::Caption> CableDrawing::captions() const {
  // Uses the present width, so the areas match what paintEvent draws now; before the widget is
  // resized above its minimum, this gives the minimum-width layout.
  const CableLayout layout = cableLayout(m_channel, font(), width());
  const TerminalBoxMetrics metrics(font());
  std::vector<Caption> captions;
  // Each box contributes its title first, then one caption per terminal row in row order; the PC
  // box comes before the port box.
  const auto addBox = [&](const TerminalBox& box, const QRectF& area) {
    captions.push_back({box.title, metrics.titleArea(area)});
    for (qsizetype row = 0; row < box.terminals.size(); ++row) {
      captions.push_back({box.terminals.at(row), metrics.labelArea(area, row)});
    }
  };
  addBox(layout.pcSide, layout.pcArea);
  addBox(layout.drivePort, layout.portArea);
  return captions;
}

void CableDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);

  const CableLayout layout = cableLayout(m_channel, font(), width());
  // KV-300 gets the large frame; the other series gets the medium one.
  paintDrive(painter, layout.driveArea,
             m_series == Series::Kv300 ? DriveFrame::Large : DriveFrame::Medium);
  const auto pc = drawTerminalBox(painter, layout.pcArea, layout.pcSide);
  const auto port = drawTerminalBox(painter, layout.portArea, layout.drivePort);
  // The midpoint of the wire run, where turns, crossings and the twist are centred.
  const qreal middle = (layout.pcArea.right() + layout.portArea.left()) / 2;
  if (m_channel == Channel::Rs232) {
    // The PC's 9-pin port to the drive: transmit and receive cross over.
    drawCrossingWire(painter, pc[0], port[1], middle);
    // pc[0] is the PC's RXD (pin 2) and port[1] the drive's TXD, so each receive line joins the
    // other side's transmit; ground on row 2 stays straight.
    drawCrossingWire(painter, pc[1], port[0], middle);
    drawWire(painter, pc[2], port[2], middle, Qt::black);
  } else {
    // The converter's RS485 side to the drive: D+ to D+, D- to D-, common ground.
    drawWire(painter, pc[0], port[0], middle, kPowerWire);
    drawWire(painter, pc[1], port[1], middle, kSignalWire);
    drawWire(painter, pc[2], port[2], middle, Qt::black);
    // Both boxes share the same top and row height, so the wire rows are level and the twist can
    // be placed from the PC-side points alone.
    drawTwist(painter, pc[0], pc[1], middle);
  }
  painter.setPen(QColor(150, 150, 160));
  painter.setBrush(Qt::NoBrush);
  // Inset by half a pixel so the 1-px antialiased border falls on whole pixels inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// --- Command wiring ---------------------------------------------------------------------

CommandWiringDrawing::CommandWiringDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CommandWiring"));
  setMinimumSize(kWiringSize);
}

QSize CommandWiringDrawing::sizeHint() const {
  return kWiringSize;
}

void CommandWiringDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);

  // Horizontal positions follow the width: at the 620-px size hint, rightX is 620 - 20 - 170 = 430
  // and middle is 310.
  const qreal w = width();
  const qreal boxWidth = 170;
  const qreal leftX = 20;
  const qreal rightX = w - 20 - boxWidth;
  const qreal middle = w / 2;
  const QString controller = shownText(kWiringLabels.controller);
  const QString drive = shownText(kWiringLabels.drive);
  const TerminalBoxMetrics metrics(painter.font());
  // y walks down the widget section by section: each title takes 26 px, then each box its metrics
  // height plus the space below it.
  qreal y = 6;

  // Line-driver outputs: each signal as a differential pair, twisted.
  drawTitle(painter, QRectF(leftX, y, w - 2 * leftX, 22), shownText(kWiringLabels.lineDriver));
  y += 26;
  {
    const QStringList names{QStringLiteral("PULS+"), QStringLiteral("PULS-"),
                            QStringLiteral("SIGN+"), QStringLiteral("SIGN-"),
                            QStringLiteral("GND")};
    const qreal height = metrics.height(names.size());
    const auto from = drawTerminalBox(painter, QRectF(leftX, y, boxWidth, height),
                                      {controller, names, TerminalSide::Right});
    const auto to = drawTerminalBox(painter, QRectF(rightX, y, boxWidth, height),
                                    {drive, names, TerminalSide::Left});
    for (std::size_t wire = 0; wire < from.size(); ++wire) {
      // Wire 4 is GND and is drawn black; the others form the two signal pairs.
      drawWire(painter, from[wire], to[wire], middle, wire == 4 ? Qt::black : kSignalWire);
    }
    drawTwist(painter, from[0], from[1], middle);
    drawTwist(painter, from[2], from[3], middle);
    painter.setPen(Qt::darkGray);
    painter.drawText(QRectF(middle - 100, y + height + 2, 200, 18),
                     shownText(kWiringLabels.twistedPair), QTextOption(Qt::AlignHCenter));
    // The extra 28 px leave room for the twisted-pair note, drawn 18 px tall starting 2 px below
    // the boxes.
    y += height + 28;
  }

  // Open-collector outputs: the drive's "+" inputs from the external +24 V, the
  // transistors switch the "-" inputs.
  drawTitle(painter, QRectF(leftX, y, w - 2 * leftX, 22), shownText(kWiringLabels.openCollector));
  y += 26;
  {
    // The empty third row keeps the sources aligned with the drive's four inputs. That row gets no
    // wire; SIGN+ is fed by the branch from +24V instead.
    const QStringList sources{QStringLiteral("+24V"), QStringLiteral("PULS"), QString(),
                              QStringLiteral("SIGN")};
    const QStringList inputs{QStringLiteral("PULS+"), QStringLiteral("PULS-"),
                             QStringLiteral("SIGN+"), QStringLiteral("SIGN-")};
    const qreal height = metrics.height(inputs.size());
    const auto from = drawTerminalBox(painter, QRectF(leftX, y, boxWidth, height),
                                      {controller, sources, TerminalSide::Right});
    const auto to = drawTerminalBox(painter, QRectF(rightX, y, boxWidth, height),
                                    {drive, inputs, TerminalSide::Left});
    // +24V runs straight to PULS+; the next call draws a second branch that leaves the same line
    // at middle - 40 and drops to SIGN+.
    drawWire(painter, from[0], to[0], middle, kPowerWire);
    drawWire(painter, QPointF(middle - 40, from[0].y()), to[2], middle - 40, kPowerWire);
    painter.setBrush(kPowerWire);
    painter.setPen(Qt::NoPen);
    // Junction dot where the SIGN+ branch leaves the +24V wire; with the pen off, only the filled
    // circle shows.
    painter.drawEllipse(QPointF(middle - 40, from[0].y()), 3.5, 3.5);
    drawWire(painter, from[1], to[1], middle, kSignalWire);
    drawWire(painter, from[3], to[3], middle, kSignalWire);
    // Only 14 px below, since this section draws no note under its boxes.
    y += height + 14;
  }

  // Analog command: one shielded pair, the shield grounded.
  drawTitle(painter, QRectF(leftX, y, w - 2 * leftX, 22), shownText(kWiringLabels.analog));
  y += 26;
  {
    const QStringList sources{QStringLiteral("AO (±10V)"), QStringLiteral("AGND")};
    const QStringList inputs{QStringLiteral("V-REF"), QStringLiteral("AGND")};
    const qreal height = metrics.height(inputs.size());
    const auto from = drawTerminalBox(painter, QRectF(leftX, y, boxWidth, height),
                                      {controller, sources, TerminalSide::Right});
    const auto to = drawTerminalBox(painter, QRectF(rightX, y, boxWidth, height),
                                    {drive, inputs, TerminalSide::Left});
    drawWire(painter, from[0], to[0], middle, kSignalWire);
    drawWire(painter, from[1], to[1], middle, Qt::black);
    // The shield: a dashed sleeve round both wires, drained at the controller's end.
    const QRectF sleeve(from[0].x() + 40, from[0].y() - 9, to[0].x() - from[0].x() - 80,
                        from[1].y() - from[0].y() + 18);
    // The sleeve starts 40 px after the controller terminal, ends 40 px before the drive's, and
    // reaches 9 px above and below the pair.
    painter.setPen(QPen(Qt::darkGray, 1.2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(sleeve, 8, 8);
    painter.setPen(QPen(Qt::darkGray, 1.2));
    // A 10-px drain lead runs down from near the sleeve's lower left corner, with the ground
    // symbol at its end.
    painter.drawLine(QPointF(sleeve.left() + 10, sleeve.bottom()),
                     QPointF(sleeve.left() + 10, sleeve.bottom() + 10));
    drawGround(painter, QPointF(sleeve.left() + 10, sleeve.bottom() + 10));
    painter.setPen(Qt::darkGray);
    // The 180-px box spans middle - 60 to middle + 120, so the centred note sits 30 px right of
    // middle, clear of the drain at the sleeve's left.
    painter.drawText(QRectF(middle - 60, sleeve.bottom() + 2, 180, 18),
                     shownText(kWiringLabels.shielded), QTextOption(Qt::AlignHCenter));
  }
}

// --- CN1 terminal numbering -------------------------------------------------------------

ConnectorDrawing::ConnectorDrawing(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ConnectorCN1"));
  setMinimumSize(kConnectorSize);
}

QSize ConnectorDrawing::sizeHint() const {
  return kConnectorSize;
}

void ConnectorDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);

  drawTitle(
      painter, QRectF(10, 4, width() - 20, 20),
      shownText(kConnectorLabels.title) + QStringLiteral("  ") + shownText(kConnectorLabels.view));

  // The shell: wider on top than below, so the connector only fits one way round.
  const qreal pitch = 22;
  // 25 terminals at a 22-px pitch make a 550-px row; at the 640-px size hint the row starts at x
  // 45.
  const qreal rowWidth = pitch * kTerminalsPerRow;
  const qreal left = (width() - rowWidth) / 2;
  const qreal shellTop = 48;
  const qreal shellBottom = 122;
  QPainterPath shell;
  // The top edge extends 12 px past the row on each side while the bottom edge matches the row,
  // giving the trapezoid.
  shell.moveTo(left - 12, shellTop);
  shell.lineTo(left + rowWidth + 12, shellTop);
  shell.lineTo(left + rowWidth, shellBottom);
  shell.lineTo(left, shellBottom);
  shell.closeSubpath();
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(QColor(225, 228, 232));
  painter.drawPath(shell);

  QFont small = painter.font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  painter.setFont(small);
  for (int row = 0; row < 2; ++row) {
    // The upper row sits 16 px below the shell's top (y 64) and the lower row 16 px above its
    // bottom (y 106).
    const qreal y = row == 0 ? shellTop + 16 : shellBottom - 16;
    // Numbers outside the shell: above the upper row, below the lower one.
    const qreal labelTop = row == 0 ? shellTop - 18 : shellBottom + 2;
    for (int index = 0; index < kTerminalsPerRow; ++index) {
      const QPointF centre(left + pitch / 2 + index * pitch, y);
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(QColor(200, 170, 60));
      painter.drawEllipse(centre, 5, 5);
      // Numbers run 1 to 25 along the top row and 26 to 50 along the bottom, each left to right;
      // e.g. row 1, index 0 gives 26.
      const int number = row * kTerminalsPerRow + index + 1;
      painter.drawText(QRectF(centre.x() - 12, labelTop, 24, 16), QString::number(number),
                       QTextOption(Qt::AlignCenter));
    }
  }
}

}  // namespace tarvo::station
