#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

class QPaintEvent;

// The drawings of the help windows: PC-to-drive cables, the position and analog command
// wiring, and the numbering of the CN1 terminals. Plain QPainter artwork on white.
namespace tarvo::station {

// One communication cable from the PC side to a drive of one series.
class CableDrawing : public QWidget {
  Q_OBJECT

 public:
  enum class Channel { Rs232, Rs485 };
  enum class Series { Kv100Kv200, Kv300 };

  // A text of the drawing and the area it is written in.
  struct Caption {
    QString text;
    QRectF area;
  };

  CableDrawing(Channel channel, Series series, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // As wide and tall as the captions need in the widget's font.
  QSize minimumSizeHint() const override;

  // The captions of the boxes (titles and terminal names) where they are drawn at the
  // present size and font.
  [[nodiscard]] std::vector<Caption> captions() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Channel m_channel;
  Series m_series;
};

// The command wiring between a host controller and the drive's CN1: position pulses
// from line-driver and from open-collector outputs, and the analog command.
class CommandWiringDrawing : public QWidget {
  Q_OBJECT

 public:
  explicit CommandWiringDrawing(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The CN1 connector seen from its solder side, every terminal with its number.
class ConnectorDrawing : public QWidget {
  Q_OBJECT

 public:
  // The connector has two rows of this many terminals: 1 to 25 above, 26 to 50 below.
  static constexpr int kTerminalsPerRow = 25;

  explicit ConnectorDrawing(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvo::station
