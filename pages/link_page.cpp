/*
 * Implements the shared window behaviour. The constructor arms a zero-interval single-shot timer
 * that the first show starts, so readOnFirstShow runs from the event loop once the window is on
 * screen. acceptClose keeps m_open and the one-time closed signal. writeAndShow marks the page
 * busy for the write and its read-back, and reports the result only while the page is still open.
 */
#include "pages/link_page.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

#include "params/write_report.h"
#include "params/write_sequence.h"
#include "runtime/link/run_and_wait.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/text.h"
#include "ui/value_display.h"

namespace tarvo::pages {

LinkPage::LinkPage(const models::ModelProfile& profile, link::DriveLink& drive,
                   ui::Dialogs& dialogs, QWidget* parent, Placement placement)
    : QWidget(parent, Qt::Window), m_profile(profile), m_drive(drive), m_dialogs(dialogs) {
  // The page deletes itself once closed, which is why the methods that wait hold a QPointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  if (placement == Placement::StaysOnTop) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  m_firstReadTimer.setSingleShot(true);
  m_firstReadTimer.setInterval(0);
  connect(&m_firstReadTimer, &QTimer::timeout, this, &LinkPage::runFirstRead);
}

void LinkPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_firstShow) {
    m_firstShow = false;
    m_firstReadTimer.start();
  }
}

void LinkPage::runFirstRead() {
  // The page can be closed and deleted while readOnFirstShow waits; the guard keeps the flag from
  // being written into freed memory.
  QPointer<LinkPage> self(this);
  readOnFirstShow();
  if (self) {
    m_firstReadDone = true;
  }
}

bool LinkPage::acceptClose(QCloseEvent* event, const QString& question) {
  if (m_busy) {
    event->ignore();  // a step is on the wire; the user closes again after it
    return false;
  }
  if (!question.isEmpty() && !m_dialogs.confirm(this, question, ui::Dialogs::DefaultAnswer::No)) {
    event->ignore();
    return false;
  }
  m_open = false;
  // closed is emitted only the first time a close is accepted, even if a close reaches here again.
  if (!m_closedSignalled) {
    m_closedSignalled = true;
    Q_EMIT closed();
  }
  return true;
}

void LinkPage::showMessage(const QString& text) {
  m_dialogs.showMessage(this, text);
}

std::optional<params::WriteResult> LinkPage::writeAndShow(const models::ParameterTarget& target,
                                                          std::string_view code,
                                                          const QString& text, QLabel* display) {
  QPointer<LinkPage> self(this);
  const models::RefusalMessages& refusals = m_profile.pages.refusals;
  m_busy = true;
  params::WriteResult result =
      link::runAndWait(params::writeAndReadBack(target, text.toStdString(), m_drive));
  // If the page was deleted while the write waited, no member may be touched, so m_busy is left as
  // it was.
  if (!self) {
    return std::nullopt;
  }
  m_busy = false;
  // If the page is closing meanwhile, the result goes back with no message and no display update.
  if (!m_open) {
    return result;
  }
  if (result.outcome == params::WriteOutcome::WrongParameter) {
    showMessage(ui::shownText(params::refusalText(code, result.check, refusals)));
    return result;
  }
  // No valid read-back: nothing is shown rather than a value of another moment.
  display->setText(result.readBack ? ui::shownText(*result.readBack) : QString());
  if (const auto report = params::writeReport(code, result, refusals)) {
    showMessage(ui::shownText(*report));
  }
  return result;
}

QLabel* LinkPage::valueDisplay(const std::string_view name, QWidget* parent) {
  constexpr int kMinimumWidth = 90;
  return ui::valueDisplay(ui::qtText(name), kMinimumWidth, parent);
}

}  // namespace tarvo::pages
