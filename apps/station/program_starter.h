#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tarvo::ui {
class Dialogs;
}  // namespace tarvo::ui

namespace tarvo::station {

struct Program;

// Starts the suite's programs from the launcher's own folder. A program that is not
// there is reported (by its own words when it has them, otherwise by its full path) and
// the launcher stays on screen instead of closing with nothing started.
class ProgramStarter {
 public:
  ProgramStarter(QString folder, ui::Dialogs& dialogs);

  [[nodiscard]] const QString& folder() const { return m_folder; }

  // Starts `program` (with `arguments`). True when it was started; otherwise the user has
  // been told, in a message over `parent`, that it is not there.
  bool start(QWidget* parent, const Program& program, const QStringList& arguments = {}) const;

 private:
  QString m_folder;
  ui::Dialogs& m_dialogs;
};

}  // namespace tarvo::station
