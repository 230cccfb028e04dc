#pragma once

#include "ui/gradient_button.h"

// A button that runs something while it is held, such as a motor on a jog page. A hold
// starts with a left mouse press on the button and ends exactly once, however it ends:
// the mouse released, the pointer leaving the button, the button losing focus, its
// window losing activation (a modal message popping up), the button being hidden or
// disabled, or the window closing. Moving back onto the button does not start another
// hold: only a new press does. A motor must never keep running because a release went
// unseen.
namespace tarvo::ui {

class HoldButton : public GradientButton {
  Q_OBJECT

 public:
  explicit HoldButton(const QString& caption, QWidget* parent = nullptr);

  [[nodiscard]] bool holding() const { return m_holding; }
  // Ends a hold in progress (emits holdEnded); nothing when not holding.
  void endHold();

 Q_SIGNALS:
  void holdStarted();
  void holdEnded();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool m_holding = false;
};

}  // namespace tarvo::ui
