// A loader program: TV-300, TV-200S, TV-200 or TV-100, one build of the same window per
// drive model (TARVO_LOADER_MODEL names the model).
#include <QApplication>
#include <QDesktopServices>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "apps/loader/tform_main.h"
#include "runtime/link/addressed_port.h"
#include "sim/simulated_drive.h"
#include "ui/application_setup.h"
#include "ui/language.h"
#include "ui/widget_dialogs.h"

int main(int argc, char* argv[]) {
  using namespace tarvo;
  ui::preferQtEventDispatcher();
  QApplication application(argc, argv);
  ui::installLanguage(ui::chosenLanguage());
  const models::Model model = *models::modelFromName(TARVO_LOADER_MODEL);
  // Its menu entry (tarvo-tv-300 for the KV-300 loader), whose name and icon a Wayland
  // desktop then shows for the window.
  QGuiApplication::setDesktopFileName(
      QStringLiteral(TARVO_LOADER_MODEL)
          .toLower()
          .replace(QStringLiteral("kv-"), QStringLiteral("tarvo-tv-")));

  // Simulated drives the user starts from the port chooser live as long as the program.
  std::vector<std::unique_ptr<sim::SimulatedDrive>> simulators;
  ui::WidgetDialogs dialogs;
  loader::LoaderEnvironment environment{
      .dialogs = dialogs,
      .programFolder = QCoreApplication::applicationDirPath(),
      .openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
      .startSimulator =
          [&simulators, model](int baud) {
            sim::SimulatorOptions options;
            options.model = model;
            options.realtime = true;  // refreshes at the pace of a real line
            options.baud = baud;
            try {
              simulators.push_back(std::make_unique<sim::SimulatedDrive>(options));
            } catch (const std::exception&) {
              return QString();
            }
            return QString::fromStdString(simulators.back()->devicePath());
          },
      .listPorts = [] { return loader::availablePorts(); },
      .makePort = [] { return std::make_unique<link::AddressedPort>(); },
      .responseWait = link::kResponseWait,
  };
  loader::TForm_Main window(models::modelProfile(model), environment);
  window.show();
  // Started for one drive (the launcher's line window): connect to it once the window is
  // on screen; arguments that are wrong are said, and the loader starts off-line.
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) {
    arguments.push_back(argument.toStdString());
  }
  const loader::StartOptions start =
      loader::readStartOptions(arguments, models::modelProfile(model));
  if (!start.error.empty()) {
    dialogs.showMessage(&window, QString::fromStdString(start.error));
  } else if (start.target) {
    QTimer::singleShot(0, &window, [&window, &start] { window.connectAtStart(*start.target); });
  }
  const int result = QApplication::exec();
  return result;
}
