#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

namespace tarvo::ui {

// A value display: a sunken white text box, right-aligned, as the status and parameter
// values are shown.
//
// Values change several times a second while a drive is on-line. A plain label asks its
// window to lay itself out again at every new text; this one keeps the size its layout
// gives it (taken at its first paint after the window was laid out), so a new value
// repaints the box alone. When a text no longer fits, the box widens to it; when the
// window is resized, the layout sizes the box again.
class ValueDisplay : public QLabel {
  Q_OBJECT

 public:
  ValueDisplay(const QString& objectName, int minimumWidth, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int m_minimumWidth = 0;
  bool m_sizeKept = false;
  QPointer<QWidget> m_watchedWindow;
};

QLabel* valueDisplay(const QString& objectName, int minimumWidth, QWidget* parent);

}  // namespace tarvo::ui
