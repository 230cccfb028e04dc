// BUS-TOOL: send hand-typed frames on a serial port and see the replies.
#include <QApplication>

#include "apps/bus-tool/tform_user.h"
#include "sim/discovery_link.h"
#include "ui/application_setup.h"
#include "ui/language.h"
#include "ui/network_ports.h"
#include "ui/widget_dialogs.h"

int main(int argc, char* argv[]) {
  using namespace tarvo;
  ui::preferQtEventDispatcher();
  QApplication application(argc, argv);
  ui::installLanguage(ui::chosenLanguage());
  // Its menu entry, whose name and icon a Wayland desktop then shows for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("tarvo-bus-tool"));
  // Running simulated drives are offered after the port numbers.
  QList<bustool::ExtraPort> simulators;
  for (const sim::DiscoveredSimulator& simulator : sim::discoverSimulators()) {
    const QString link = QString::fromStdString(simulator.linkPath);
    simulators.append({link, link});
  }
  // Then the network ports this user reached a drive through.
  for (const QString& address : ui::rememberedNetworkPorts()) {
    simulators.append({address, address});
  }
  ui::WidgetDialogs dialogs;
  bustool::TForm_User window(dialogs, QCoreApplication::applicationDirPath(), simulators);
  window.show();
  return QApplication::exec();
}
