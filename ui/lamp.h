#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPainter;

// A round LED lamp: lit in its on-colour, dark in its off-colour (green and grey unless
// set otherwise; the alarm lamp is lit red). It also stands in for a plain coloured shape
// whose colour is painted directly with setColor.
namespace tarvo::ui {

class Lamp : public QWidget {
  Q_OBJECT

 public:
  static inline const QColor kDefaultOnColor{0, 200, 0};
  static inline const QColor kDefaultOffColor{150, 150, 150};
  static inline const QColor kAlarmColor{230, 0, 0};

  explicit Lamp(QWidget* parent = nullptr);
  Lamp(const QColor& onColor, const QColor& offColor, QWidget* parent = nullptr);

  bool isOn() const { return m_on; }
  // Lights or darkens the lamp; also ends a colour set with setColor.
  void setOn(bool on);

  QColor onColor() const { return m_onColor; }
  void setOnColor(const QColor& color);
  QColor offColor() const { return m_offColor; }
  void setOffColor(const QColor& color);

  // The colour painted now.
  QColor color() const;
  // Paints this colour regardless of on/off, until the next setOn.
  void setColor(const QColor& color);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws the lamp's face in `base` over the widget's whole size.
  void paintFace(QPainter& painter, const QColor& base) const;

 private:
  bool m_on = false;
  QColor m_onColor = kDefaultOnColor;
  QColor m_offColor = kDefaultOffColor;
  std::optional<QColor> m_directColor;
};

}  // namespace tarvo::ui
