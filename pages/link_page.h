#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>
#include <string_view>

#include "models/model_profile.h"
#include "params/write_result.h"
#include "runtime/link/drive_link.h"

class QCloseEvent;
class QLabel;

namespace tarvo::ui {
class Dialogs;
}

// What every window that owns the drive link while it is open shares (test pages,
// monitor and file windows, parameter pages): it is deleted when closed and by default
// stays on top, the main window's status reader is stopped while it is open, its first
// reads run from the event loop once it is on screen, it is busy while a step of its own
// is on the wire, and it says `closed` exactly once, however it closes.
namespace tarvo::pages {

class LinkPage : public QWidget {
  Q_OBJECT

 public:
  enum class Placement : bool { StaysOnTop, Ordinary };

  LinkPage(const models::ModelProfile& profile, link::DriveLink& drive, ui::Dialogs& dialogs,
           QWidget* parent, Placement placement = Placement::StaysOnTop);

  // The first reads after the window was shown are done.
  [[nodiscard]] bool firstReadDone() const { return m_firstReadDone; }
  // The program ends with the page open: a loop that reads on its own ends now, and this
  // returns once its read is over (nothing is left waiting on a link that goes away).
  virtual void endBusWork() {}

 Q_SIGNALS:
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;

  // The reads a page makes once it is on screen; run from the event loop rather than
  // inside show().
  virtual void readOnFirstShow() {}

  // A step of the page is on the wire.
  [[nodiscard]] bool busy() const { return m_busy; }
  void setBusy(bool busy) { m_busy = busy; }
  // False once the window is closing: late results are no longer shown.
  [[nodiscard]] bool pageOpen() const { return m_open; }
  // From a destructor: nothing more is shown.
  void markClosing() { m_open = false; }

  // For closeEvent: refuses the close while a step is on the wire, or when `question`
  // is not empty and the user answers No; otherwise marks the page closed and says so.
  // True when the close goes on.
  bool acceptClose(QCloseEvent* event, const QString& question);

  void showMessage(const QString& text);

  // Writes `text` into the parameter (range checked first, no servo-on interlock) and
  // reads it back into `display`; a refused value or a write that did not happen is
  // told, naming `code`. None when the page went away meanwhile.
  std::optional<params::WriteResult> writeAndShow(const models::ParameterTarget& target,
                                                  std::string_view code, const QString& text,
                                                  QLabel* display);

  // A value display of the page named `name`.
  static QLabel* valueDisplay(std::string_view name, QWidget* parent);

  const models::ModelProfile& m_profile;
  link::DriveLink& m_drive;
  ui::Dialogs& m_dialogs;

 private:
  void runFirstRead();

  QTimer m_firstReadTimer;  // the first reads start from the event loop, not inside show()
  bool m_open = true;
  bool m_busy = false;
  bool m_firstShow = true;
  bool m_firstReadDone = false;
  bool m_closedSignalled = false;
};

}  // namespace tarvo::pages
