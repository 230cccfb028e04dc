// main() of the tests that need Qt: an application object on the offscreen platform,
// so windows can be created, shown and clicked without a display.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/application_setup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The same event dispatcher as the programs.
  tarvo::ui::preferQtEventDispatcher();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
