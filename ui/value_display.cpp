#include "ui/value_display.h"

#include <QEvent>
#include <QPalette>

namespace tarvo::ui {

ValueDisplay::ValueDisplay(const QString& objectName, int minimumWidth, QWidget* parent)
    : QLabel(parent), m_minimumWidth(minimumWidth) {
  setObjectName(objectName);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMinimumWidth(minimumWidth);
  setAutoFillBackground(true);
  QPalette shades = palette();
  shades.setColor(QPalette::Window, Qt::white);
  setPalette(shades);
}

void ValueDisplay::paintEvent(QPaintEvent* event) {
  // A fixed size is what keeps a new text from asking for a new layout.
  if (!m_sizeKept) {
    m_sizeKept = true;
    setFixedSize(size());
    if (m_watchedWindow != window()) {
      if (m_watchedWindow != nullptr) {
        m_watchedWindow->removeEventFilter(this);
      }
      m_watchedWindow = window();
      m_watchedWindow->installEventFilter(this);
    }
  }
  const int needed = sizeHint().width();
  if (needed > width()) {
    setFixedWidth(needed);
  }
  QLabel::paintEvent(event);
}

bool ValueDisplay::eventFilter(QObject* watched, QEvent* event) {
  // Seen before the window's layout hears of the new size: the box is free to follow it.
  if (watched == m_watchedWindow && event->type() == QEvent::Resize && m_sizeKept) {
    m_sizeKept = false;
    setMinimumSize(m_minimumWidth, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  return QLabel::eventFilter(watched, event);
}

QLabel* valueDisplay(const QString& objectName, int minimumWidth, QWidget* parent) {
  return new ValueDisplay(objectName, minimumWidth, parent);
}

}  // namespace tarvo::ui
