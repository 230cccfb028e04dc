/*
 * A TestPage that owns one LiveValueReader for a single value. The reader is parented to the page,
 * so it is deleted with it. The page starts and stops the reader around its own work.
 */
#include "testop/live_value_page.h"

#include <QPointer>

#include "testop/live_value_reader.h"

namespace tarvo::testop {

LiveValuePage::LiveValuePage(const models::ModelProfile& profile, link::DriveLink& drive,
                             ui::Dialogs& dialogs, models::ParameterTarget value, QWidget* parent)
    : TestPage(profile, drive, dialogs, parent),
      m_reader(new LiveValueReader(drive, {value}, this)) {}

bool LiveValuePage::reading() const {
  return m_reader->running();
}

int LiveValuePage::valuesRead() const {
  return m_reader->valuesRead();
}

void LiveValuePage::readOnFirstShow() {
  startReader();
}

void LiveValuePage::startReader() {
  // Starts only while the page is open, so a call after closing does nothing.
  if (pageOpen()) {
    m_reader->start();
  }
}

void LiveValuePage::stopReader() {
  QPointer<LiveValuePage> self(this);
  setBusy(true);
  // The page may be gone once stop returns, so busy is cleared only while self still exists.
  m_reader->stop();
  if (self) {
    setBusy(false);
  }
}

}  // namespace tarvo::testop
