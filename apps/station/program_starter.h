#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace tarvo::ui {
class Dialogs;
}  // namespace tarvo::ui

namespace tarvo::station {

// Starts the suite's programs from the launcher's own folder. A program that is not
// there is reported with its full path: the launcher stays on screen instead of closing
// with nothing started, and the user learns which file to put back.
class ProgramStarter {
 public:
  ProgramStarter(QString folder, ui::Dialogs& dialogs);

  [[nodiscard]] const QString& folder() const { return m_folder; }

  // Starts `program` (its name without extension). True when it was started; otherwise
  // the user has been told, in a message over `parent`, which file could not be found.
  bool start(QWidget* parent, std::string_view program) const;

 private:
  QString m_folder;
  ui::Dialogs& m_dialogs;
};

}  // namespace tarvo::station
