#pragma once

#include <QAbstractButton>
#include <QRectF>

class QPainter;
class QPaintEvent;

// The drive pictures of the launcher: a servo drive drawn with QPainter, and the button
// that shows one above its caption (the drive-family and drive-type choices).
namespace tarvo::station {

// The frame size the picture shows; the families differ in how big their drives are.
enum class DriveFrame { Small, Medium, Large };

// Draws a drive of `frame` size, centred in `area` and as large as fits.
void paintDrive(QPainter& painter, const QRectF& area, DriveFrame frame);

// A button showing a drive picture above its caption (one or more lines).
class DriveButton : public QAbstractButton {
  Q_OBJECT

 public:
  DriveButton(DriveFrame frame, const QString& caption, QWidget* parent = nullptr);

  [[nodiscard]] DriveFrame frame() const { return m_frame; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The part of the button the caption takes, at its bottom.
  [[nodiscard]] QRect captionRect() const;

  DriveFrame m_frame;
};

}  // namespace tarvo::station
