// TARVO-STATION: the launcher of the suite. It starts the loaders and the bus tool from
// its own folder and shows the help pages on cabling and communication trouble.
#include <QApplication>

#include "apps/station/station_window.h"
#include "ui/application_setup.h"
#include "ui/language.h"
#include "ui/widget_dialogs.h"

int main(int argc, char* argv[]) {
  using namespace tarvo;
  ui::preferQtEventDispatcher();
  QApplication application(argc, argv);
  ui::installLanguage(ui::chosenLanguage());
  // Its menu entry, whose name and icon a Wayland desktop then shows for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("tarvo-station"));
  ui::WidgetDialogs dialogs;
  station::StationWindow window(QCoreApplication::applicationDirPath(), dialogs);
  window.show();
  return QApplication::exec();
}
