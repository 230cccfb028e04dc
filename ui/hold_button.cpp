/*
 * Tracks one hold per left press. The press handler sets m_holding and emits holdStarted; every
 * way a hold can stop funnels into endHold, which clears the flag, drops the pressed look and
 * emits holdEnded. Because endHold returns at once when not holding, several ending events in a
 * row still yield a single holdEnded.
 */
#include "ui/hold_button.h"

#include <QMouseEvent>

namespace tarvo::ui {

HoldButton::HoldButton(const QString& caption, QWidget* parent) : GradientButton(caption, parent) {
  // StrongFocus lets the button take focus, so that losing focus can end a hold.
  setFocusPolicy(Qt::StrongFocus);
}

void HoldButton::endHold() {
  if (!m_holding) {
    return;
  }
  m_holding = false;
  setDown(false);
  Q_EMIT holdEnded();
}

void HoldButton::mousePressEvent(QMouseEvent* event) {
  GradientButton::mousePressEvent(event);
  // The base handler runs first. A right or middle press, a press during a hold, or a press on a
  // disabled button starts nothing.
  if (event->button() != Qt::LeftButton || m_holding || !isEnabled()) {
    return;
  }
  m_holding = true;
  setFocus(Qt::MouseFocusReason);
  Q_EMIT holdStarted();
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
  GradientButton::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) {
    endHold();
  }
}

void HoldButton::mouseMoveEvent(QMouseEvent* event) {
  GradientButton::mouseMoveEvent(event);
  // Dragging off the button ends the hold. Coming back does not restart it, since only a press
  // sets m_holding.
  if (m_holding && !rect().contains(event->position().toPoint())) {
    endHold();
  }
}

void HoldButton::leaveEvent(QEvent* event) {
  GradientButton::leaveEvent(event);
  endHold();
}

void HoldButton::focusOutEvent(QFocusEvent* event) {
  GradientButton::focusOutEvent(event);
  endHold();
}

void HoldButton::hideEvent(QHideEvent* event) {
  GradientButton::hideEvent(event);
  endHold();
}

void HoldButton::changeEvent(QEvent* event) {
  GradientButton::changeEvent(event);
  // ActivationChange arrives on both gain and loss of activation, and EnabledChange on both
  // enabling and disabling; only loss of activation or becoming disabled ends a hold.
  const bool lostActivation = event->type() == QEvent::ActivationChange && !isActiveWindow();
  const bool disabled = event->type() == QEvent::EnabledChange && !isEnabled();
  if (lostActivation || disabled) {
    endHold();
  }
}

}  // namespace tarvo::ui
