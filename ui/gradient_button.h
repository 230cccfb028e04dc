#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>

// A push button painted with a vertical gradient. Its caption is black while the button is
// enabled and silver while it is disabled, which is how the windows show which actions are
// open to the user. The round variant is the same button drawn as a capsule (a circle
// when square) that only takes clicks inside its outline; it serves for the round and the
// hemisphere buttons alike.
namespace tarvo::ui {

class GradientButton : public QAbstractButton {
  Q_OBJECT

 public:
  static inline const QColor kEnabledCaptionColor{Qt::black};
  static inline const QColor kDisabledCaptionColor{192, 192, 192};  // silver
  static inline const QColor kDefaultTopColor{250, 251, 253};
  static inline const QColor kDefaultBottomColor{168, 188, 214};

  explicit GradientButton(QWidget* parent = nullptr);
  explicit GradientButton(const QString& caption, QWidget* parent = nullptr);

  bool isRound() const { return m_round; }
  void setRound(bool round);

  QColor topColor() const { return m_topColor; }
  QColor bottomColor() const { return m_bottomColor; }
  void setGradient(const QColor& top, const QColor& bottom);

  // The colour the caption is drawn in now.
  QColor captionColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  // The button's outline inside its rectangle.
  QPainterPath outline() const;

  bool m_round = false;
  QColor m_topColor = kDefaultTopColor;
  QColor m_bottomColor = kDefaultBottomColor;
};

}  // namespace tarvo::ui
