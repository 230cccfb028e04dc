#include "apps/station/drive_button.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace tarvo::station {
namespace {

constexpr int kMargin = 10;
constexpr QSize kPictureSize{150, 170};

// Height of the drive's body against the height of the picture, per frame.
qreal heightShareOf(DriveFrame frame) {
  switch (frame) {
    case DriveFrame::Small:
      return 0.84;
    case DriveFrame::Medium:
      return 0.92;
    case DriveFrame::Large:
      return 1.0;
  }
  return 1.0;
}

// Width of the drive's body against its height, per frame.
qreal aspectOf(DriveFrame frame) {
  switch (frame) {
    case DriveFrame::Small:
      return 0.48;
    case DriveFrame::Medium:
      return 0.60;
    case DriveFrame::Large:
      return 0.78;
  }
  return 0.6;
}

// The seven-segment display of the front panel: a dark window with lit digits.
void paintDisplay(QPainter& painter, const QRectF& window) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(30, 10, 10));
  painter.drawRect(window);
  constexpr int kDigits = 5;
  const qreal pitch = window.width() / kDigits;
  painter.setBrush(QColor(255, 60, 40));
  for (int digit = 0; digit < kDigits; ++digit) {
    const QRectF cell(window.left() + digit * pitch + pitch * 0.2,
                      window.top() + window.height() * 0.2, pitch * 0.6, window.height() * 0.6);
    const qreal stroke = std::max<qreal>(1.0, cell.width() * 0.18);
    // An "8" without its middle bar reads as a digit at this size.
    painter.drawRect(QRectF(cell.left(), cell.top(), cell.width(), stroke));
    painter.drawRect(QRectF(cell.left(), cell.bottom() - stroke, cell.width(), stroke));
    painter.drawRect(QRectF(cell.left(), cell.top(), stroke, cell.height()));
    painter.drawRect(QRectF(cell.right() - stroke, cell.top(), stroke, cell.height()));
  }
}

// A connector socket: a dark frame with a double row of pins.
void paintSocket(QPainter& painter, const QRectF& socket, int pinsPerRow) {
  painter.setPen(QPen(QColor(20, 20, 20), 1));
  painter.setBrush(QColor(45, 45, 50));
  painter.drawRoundedRect(socket, 2, 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 170, 60));
  const qreal pitch = socket.width() / (pinsPerRow + 1);
  const qreal radius = std::max<qreal>(0.8, std::min(pitch, socket.height()) * 0.18);
  for (int row = 0; row < 2; ++row) {
    const qreal y = socket.top() + socket.height() * (row == 0 ? 0.33 : 0.67);
    for (int pin = 1; pin <= pinsPerRow; ++pin) {
      painter.drawEllipse(QPointF(socket.left() + pin * pitch, y), radius, radius);
    }
  }
}

}  // namespace

void paintDrive(QPainter& painter, const QRectF& area, DriveFrame frame) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The body, as tall as the frame's share of the area at the frame's proportions; the
  // heat sink behind it stands out above and to the right, so room is kept for it.
  const QRectF room = area.adjusted(0, area.height() * 0.06, -area.width() * 0.06, 0);
  const qreal aspect = aspectOf(frame);
  qreal height = room.height() * heightShareOf(frame);
  qreal width = height * aspect;
  if (width > room.width()) {
    width = room.width();
    height = width / aspect;
  }
  // Standing on the bottom of the area, so drives of different frames share a floor.
  const QRectF body(room.center().x() - width / 2, room.bottom() - height, width, height);

  // Heat sink behind the body: fins showing on the right side.
  const qreal depth = width * 0.12;
  painter.setPen(QPen(QColor(70, 75, 80), 1));
  painter.setBrush(QColor(150, 155, 160));
  painter.drawRect(body.adjusted(depth, -depth * 0.6, depth * 0.4, -depth));
  painter.setPen(QPen(QColor(95, 100, 105), 1));
  constexpr int kFins = 13;
  for (int fin = 0; fin < kFins; ++fin) {
    const qreal y = body.top() + fin * (height - depth) / kFins;
    painter.drawLine(QPointF(body.right(), y), QPointF(body.right() + depth * 0.4, y));
  }

  // The front: a dark grey case with a lighter panel on its upper part.
  QLinearGradient caseShade(body.topLeft(), body.topRight());
  caseShade.setColorAt(0.0, QColor(70, 74, 80));
  caseShade.setColorAt(1.0, QColor(40, 43, 48));
  painter.setPen(QPen(QColor(20, 20, 25), 1.2));
  painter.setBrush(caseShade);
  painter.drawRoundedRect(body, 3, 3);

  const QRectF panel(body.left() + width * 0.1, body.top() + height * 0.06, width * 0.8,
                     height * 0.22);
  painter.setPen(QPen(QColor(25, 25, 30), 1));
  painter.setBrush(QColor(205, 210, 218));
  painter.drawRect(panel);
  paintDisplay(painter,
               QRectF(panel.left() + panel.width() * 0.08, panel.top() + panel.height() * 0.12,
                      panel.width() * 0.84, panel.height() * 0.42));
  // Four keys under the display.
  painter.setPen(QPen(QColor(60, 60, 70), 0.8));
  painter.setBrush(QColor(90, 120, 170));
  const qreal keyPitch = panel.width() / 4;
  for (int key = 0; key < 4; ++key) {
    painter.drawEllipse(QRectF(panel.left() + key * keyPitch + keyPitch * 0.3,
                               panel.top() + panel.height() * 0.64, keyPitch * 0.4,
                               panel.height() * 0.24));
  }

  // Communication port, CN1 (I/O) and CN2 (encoder) down the front.
  const qreal socketLeft = body.left() + width * 0.16;
  const qreal socketWidth = width * 0.68;
  paintSocket(painter,
              QRectF(socketLeft + socketWidth * 0.3, body.top() + height * 0.32, socketWidth * 0.4,
                     height * 0.06),
              3);
  paintSocket(painter, QRectF(socketLeft, body.top() + height * 0.42, socketWidth, height * 0.11),
              10);
  paintSocket(painter,
              QRectF(socketLeft + socketWidth * 0.15, body.top() + height * 0.58, socketWidth * 0.7,
                     height * 0.08),
              6);

  // Power terminal block at the bottom: a row of screws.
  const QRectF terminals(body.left() + width * 0.08, body.top() + height * 0.74, width * 0.84,
                         height * 0.17);
  painter.setPen(QPen(QColor(20, 20, 20), 1));
  painter.setBrush(QColor(25, 25, 28));
  painter.drawRect(terminals);
  const int screws = frame == DriveFrame::Small ? 5 : (frame == DriveFrame::Medium ? 6 : 8);
  const qreal screwPitch = terminals.width() / screws;
  const qreal screwRadius = std::min(screwPitch, terminals.height()) * 0.3;
  painter.setBrush(QColor(185, 185, 190));
  for (int screw = 0; screw < screws; ++screw) {
    const QPointF centre(terminals.left() + (screw + 0.5) * screwPitch, terminals.center().y());
    painter.drawEllipse(centre, screwRadius, screwRadius);
    painter.drawLine(centre - QPointF(screwRadius * 0.7, 0),
                     centre + QPointF(screwRadius * 0.7, 0));
  }

  painter.restore();
}

DriveButton::DriveButton(DriveFrame frame, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), m_frame(frame) {
  setText(caption);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  QFont captionFont = font();
  captionFont.setBold(true);
  captionFont.setPointSizeF(captionFont.pointSizeF() + 1.0);
  setFont(captionFont);
}

QSize DriveButton::sizeHint() const {
  const QSize captionSize = fontMetrics().size(0, text());
  return {std::max(kPictureSize.width(), captionSize.width()) + 2 * kMargin,
          kPictureSize.height() + captionSize.height() + 3 * kMargin};
}

QSize DriveButton::minimumSizeHint() const {
  return sizeHint();
}

QRect DriveButton::captionRect() const {
  const int textHeight = fontMetrics().size(0, text()).height();
  return {kMargin, height() - kMargin - textHeight, width() - 2 * kMargin, textHeight};
}

void DriveButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // A raised face that turns over while pressed, like the suite's other buttons.
  const bool pressed = isDown();
  const QColor top(252, 253, 255);
  const QColor bottom = underMouse() ? QColor(190, 210, 236) : QColor(176, 196, 222);
  QLinearGradient face(0, 0, 0, height());
  face.setColorAt(0.0, pressed ? bottom : top);
  face.setColorAt(1.0, pressed ? top : bottom);
  const QRectF frameRect = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(
      QPen(hasFocus() ? QColor(40, 80, 150) : QColor(110, 120, 135), hasFocus() ? 2.0 : 1.0));
  painter.setBrush(face);
  painter.drawRoundedRect(frameRect, 6, 6);

  const QRect caption = captionRect();
  const QRectF picture(kMargin, kMargin, width() - 2 * kMargin, caption.top() - 2 * kMargin);
  paintDrive(painter, picture.translated(pressed ? 1 : 0, pressed ? 1 : 0), m_frame);

  painter.setPen(isEnabled() ? QColor(10, 20, 60) : QColor(160, 160, 160));
  painter.drawText(QRectF(caption), text(), QTextOption(Qt::AlignHCenter | Qt::AlignVCenter));
}

}  // namespace tarvo::station
