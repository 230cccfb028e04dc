/*
 * Sends one test command over the drive link and waits for its answer, with the page marked busy
 * meanwhile; sendOrSay adds the failure message. Both hold the page in a QPointer because it may
 * be deleted during the wait.
 */
#include "testop/test_page.h"

#include <QPointer>

#include "runtime/link/run_and_wait.h"
#include "ui/language.h"
#include "ui/text.h"

namespace tarvo::testop {

TestPage::TestPage(const models::ModelProfile& profile, link::DriveLink& drive,
                   ui::Dialogs& dialogs, QWidget* parent)
    : LinkPage(profile, drive, dialogs, parent) {}

bool TestPage::send(const models::TestCommand& command) {
  QPointer<TestPage> self(this);
  setBusy(true);
  const bool acknowledged = link::runAndWait(m_drive.sendCommand(command)).ok();
  if (!self) {
    return false;
  }
  setBusy(false);
  if (!acknowledged) {
    m_drive.clearLink();
  }
  return acknowledged;
}

bool TestPage::sendOrSay(const models::TestCommand& command) {
  QPointer<TestPage> self(this);
  if (send(command)) {
    return true;
  }
  if (self && pageOpen()) {
    showMessage(ui::shownText(models::kInstructionFailMessage));
  }
  return false;
}

}  // namespace tarvo::testop
