/*
 * Centres a window on a chosen screen before it is shown, using its frame size.
 */
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvo::ui {

void centreOnScreen(QWidget& window, const QWidget* near) {
  QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  if (!window.testAttribute(Qt::WA_Resized)) {
    window.adjustSize();
  }
  const QRect area = screen->availableGeometry();
  const QSize size = window.frameGeometry().size();
  // Half the leftover room goes on each side: a 1920-wide area and an 800-wide frame give left
  // 560. A negative leftover is clamped to 0.
  const int left = area.left() + std::max(0, (area.width() - size.width()) / 2);
  const int top = area.top() + std::max(0, (area.height() - size.height()) / 2);
  window.move(left, top);
}

}  // namespace tarvo::ui
