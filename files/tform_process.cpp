/*
 * Drives the one progress bar. start sets the caption and the value, then centres the window and
 * brings it to the front; setPercent and advance move the bar; finish fills the bar and hides the
 * window. Every value passes through setPercent, so the bar never leaves 0 to
 * kProcessProgressMaximum.
 */
#include "files/tform_process.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "models/file_profile.h"
#include "ui/language.h"
#include "ui/text.h"
#include "ui/window_placement.h"

namespace tarvo::files {

TForm_Process::TForm_Process(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_bar(new QProgressBar(this)) {
  setObjectName(ui::qtText(models::kProcessWindowName));
  setWindowTitle(ui::shownText(models::kProcessWindowCaption));
  m_bar->setObjectName(ui::qtText(models::kProcessProgressBarName));
  m_bar->setRange(0, models::kProcessProgressMaximum);
  m_bar->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_bar);
  resize(360, 60);
}

void TForm_Process::start(const QString& caption, int percent) {
  setWindowTitle(caption);
  setPercent(percent);
  ui::centreOnScreen(*this);
  show();
  raise();
}

void TForm_Process::setPercent(int percent) {
  m_bar->setValue(std::clamp(percent, 0, models::kProcessProgressMaximum));
}

void TForm_Process::advance(int steps) {
  // Adds to the bar's current value, and setPercent clamps the sum, so repeated calls stop at the
  // maximum.
  setPercent(m_bar->value() + steps);
}

int TForm_Process::percent() const {
  return m_bar->value();
}

void TForm_Process::finish() {
  setPercent(models::kProcessProgressMaximum);
  hide();
}

}  // namespace tarvo::files
