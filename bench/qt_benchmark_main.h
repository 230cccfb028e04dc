#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "ui/application_setup.h"

// The main of a benchmark that runs the suite's bus: the benchmarks named on the command
// line, inside a Qt application object (event loop, timers, ports) on the event
// dispatcher the programs use. `Application` is QApplication for benchmarks with windows.
namespace tarvo::bench {

template <typename Application = QCoreApplication>
int runBenchmarksInQt(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  ui::preferQtEventDispatcher();
  Application application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarvo::bench
