/*
 * Provides the help menu's windows. WiringDrawing paints two connector boxes with labelled pin
 * dots and coloured wires between matching rows, for either RS-232C or RS-485. TForm_Connection
 * stacks both drawings under their banners with a close button, and TForm_About shows the program
 * name, its version and the suite version. drawConnector and pinY use the same row spacing so that
 * each wire ends on its pin dot.
 */
#include "apps/loader/help_windows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

#include <array>

#include "tarvo_version.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::loader {
using ui::qtText;
using ui::shownText;
namespace {

// A pin label and its row in the box, from 0 at the top to 2.
struct Pin {
  const char* name;
  int row;
};

// A connector drawn as a box of named pins; returns the y of each row's pin.
void drawConnector(QPainter& painter, const QRect& box, const QString& title,
                   const std::array<Pin, 3>& pins, bool pinsOnRight) {
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(QColor(235, 240, 248));
  painter.drawRoundedRect(box, 6, 6);
  painter.drawText(box.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title);
  for (const Pin& pin : pins) {
    // Example: a box at top 10 puts row 2's dot at 10 + 34 + 2*26 = 96.
    const int y = box.top() + 34 + pin.row * 26;
    // The dot sits on the box edge that faces the other connector: the right edge of the PC box
    // and the left edge of the drive box.
    const int x = pinsOnRight ? box.right() : box.left();
    painter.setBrush(Qt::darkGray);
    painter.drawEllipse(QPoint(x, y), 4, 4);
    // The label is inset 8 pixels from each side and centred 18 pixels high on the dot's y, on the
    // same side as the dot.
    const QRect text(box.left() + 8, y - 9, box.width() - 16, 18);
    const QTextOption alignment((pinsOnRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    painter.drawText(QRectF(text), QString::fromLatin1(pin.name), alignment);
  }
}

// This must match the y formula in drawConnector, or the wires would miss the dots.
int pinY(const QRect& box, int row) {
  return box.top() + 34 + row * 26;
}

}  // namespace

WiringDrawing::WiringDrawing(Channel channel, QWidget* parent)
    : QWidget(parent), m_channel(channel) {
  setObjectName(channel == Channel::Rs232 ? QStringLiteral("WiringRs232")
                                          : QStringLiteral("WiringRs485"));
}

QSize WiringDrawing::sizeHint() const {
  // Room for two 150-wide boxes with a gap, and for the 110-high boxes with a 10-pixel margin
  // above and below.
  return {460, 130};
}

void WiringDrawing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Qt::white);
  const QRect left(10, 10, 150, 110);
  // The drive box is placed from the widget's current width, so a wider window lengthens the wires
  // instead of moving the PC box.
  const QRect right(width() - 160, 10, 150, 110);
  if (m_channel == Channel::Rs232) {
    // PC serial port (9-pin) to the drive's RS-232C pins: transmit and receive crossed.
    drawConnector(painter, left, QStringLiteral("PC  COM (D-SUB 9)"),
                  {{{"2 RXD", 0}, {"3 TXD", 1}, {"5 GND", 2}}}, true);
    drawConnector(painter, right, QStringLiteral("Drive  RS232C"),
                  {{{"TXD", 0}, {"RXD", 1}, {"GND", 2}}}, false);
    painter.setPen(QPen(QColor(20, 60, 160), 2));
    // Each wire joins the same row on both sides, so the crossing is carried by the pin order: the
    // PC's receive pin faces the drive's transmit pin.
    painter.drawLine(left.right(), pinY(left, 0), right.left(), pinY(right, 0));
    painter.drawLine(left.right(), pinY(left, 1), right.left(), pinY(right, 1));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(left.right(), pinY(left, 2), right.left(), pinY(right, 2));
  } else {
    // RS-485 converter to every drive on the line: D+ to D+, D- to D-, common ground.
    drawConnector(painter, left, QStringLiteral("PC  RS232C/RS485"),
                  {{{"D+", 0}, {"D-", 1}, {"GND", 2}}}, true);
    drawConnector(painter, right, QStringLiteral("Drive 1..32  RS485"),
                  {{{"D+", 0}, {"D-", 1}, {"GND", 2}}}, false);
    // Red for D+, blue for D-, and black for ground, each on its own row.
    painter.setPen(QPen(QColor(160, 30, 30), 2));
    painter.drawLine(left.right(), pinY(left, 0), right.left(), pinY(right, 0));
    painter.setPen(QPen(QColor(20, 60, 160), 2));
    painter.drawLine(left.right(), pinY(left, 1), right.left(), pinY(right, 1));
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(left.right(), pinY(left, 2), right.left(), pinY(right, 2));
    painter.setPen(Qt::darkGray);
    // The cable note is centred in the gap between the boxes, just above their bottom edge.
    painter.drawText(QRect(left.right(), right.bottom() - 14, right.left() - left.right(), 16),
                     Qt::AlignHCenter, QStringLiteral("twisted pair, daisy chain"));
  }
}

TForm_Connection::TForm_Connection(const models::WiringView& view, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(qtText(view.formName));
  setWindowTitle(shownText(view.caption));
  // The view frees itself when closed, so each open of the view builds a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(shownText(view.rs232Banner), this));
  layout->addWidget(new WiringDrawing(WiringDrawing::Channel::Rs232, this));
  layout->addWidget(new QLabel(shownText(view.rs485Banner), this));
  layout->addWidget(new WiringDrawing(WiringDrawing::Channel::Rs485, this));
  auto* close = new QPushButton(shownText(view.closeCaption), this);
  close->setObjectName(QStringLiteral("BtnClose"));
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

TForm_About::TForm_About(const models::AboutBox& about, std::string_view programCaption,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(qtText(about.formName));
  setWindowTitle(shownText(about.caption));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(shownText(programCaption), this);
  name->setObjectName(QStringLiteral("ProgramName"));
  QFont bold = name->font();
  bold.setBold(true);
  // The program name is shown in bold, two points larger than the label's default font.
  bold.setPointSize(bold.pointSize() + 2);
  name->setFont(bold);
  layout->addWidget(name);
  auto* version = new QLabel(QStringLiteral("Version ") + shownText(about.version), this);
  version->setObjectName(QStringLiteral("ProgramVersion"));
  layout->addWidget(version);
  auto* suite = new QLabel(
      QStringLiteral("TARVO servo drive loader, suite version ") + shownText(kSuiteVersion), this);
  suite->setObjectName(QStringLiteral("SuiteVersion"));
  layout->addWidget(suite);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  // As the default button, OK also takes Enter and accepts the dialog.
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tarvo::loader
