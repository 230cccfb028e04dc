#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A panel with a gradient background and an optional caption, used as a backdrop and as
// a frame for groups of controls. Child widgets are placed on it as on any QWidget.
namespace tarvo::ui {

class GradientPanel : public QWidget {
  Q_OBJECT

 public:
  static inline const QColor kDefaultStartColor{236, 241, 248};
  static inline const QColor kDefaultEndColor{176, 196, 222};

  explicit GradientPanel(QWidget* parent = nullptr);

  QString caption() const { return m_caption; }
  // An empty caption draws none.
  void setCaption(const QString& caption);
  Qt::Alignment captionAlignment() const { return m_captionAlignment; }
  void setCaptionAlignment(Qt::Alignment alignment);

  QColor startColor() const { return m_startColor; }
  QColor endColor() const { return m_endColor; }
  // Vertical runs from start at the top to end at the bottom, horizontal from left to right.
  Qt::Orientation direction() const { return m_direction; }
  void setGradient(const QColor& start, const QColor& end,
                   Qt::Orientation direction = Qt::Vertical);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_caption;
  Qt::Alignment m_captionAlignment = Qt::AlignCenter;
  QColor m_startColor = kDefaultStartColor;
  QColor m_endColor = kDefaultEndColor;
  Qt::Orientation m_direction = Qt::Vertical;
};

}  // namespace tarvo::ui
