#include "ui/value_display.h"

#include <QLabel>

namespace tarvo::ui {

QLabel* valueDisplay(const QString& objectName, int minimumWidth, QWidget* parent) {
  auto* display = new QLabel(parent);
  display->setObjectName(objectName);
  display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display->setMinimumWidth(minimumWidth);
  display->setAutoFillBackground(true);
  QPalette palette = display->palette();
  palette.setColor(QPalette::Window, Qt::white);
  display->setPalette(palette);
  return display;
}

}  // namespace tarvo::ui
