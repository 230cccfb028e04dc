/*
 * Starts a suite program from the launcher's folder and, when that fails, shows the program's full
 * path with a not-found message over the given parent.
 */
#include "apps/station/program_starter.h"

#include <utility>

#include "apps/station/station_texts.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/sibling_program.h"
#include "ui/text.h"

namespace tarvo::station {

ProgramStarter::ProgramStarter(QString folder, ui::Dialogs& dialogs)
    : m_folder(std::move(folder)), m_dialogs(dialogs) {}

bool ProgramStarter::start(QWidget* parent, const Program& program,
                           const QStringList& arguments) const {
  // The program's file name goes through shownText both to start it and in the message.
  const QString name = ui::shownText(program.file);
  if (ui::startSiblingProgram(m_folder, name, arguments)) {
    return true;
  }
  m_dialogs.showMessage(
      parent, ui::siblingProgramPath(m_folder, name) + ui::shownText(kProgramMissingSuffix));
  return false;
}

}  // namespace tarvo::station
