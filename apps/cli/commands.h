#pragma once

#include "apps/cli/cli_options.h"
#include "apps/cli/console.h"

// The commands of `tarvo`, one function each, returning the exit status. They run under
// a QCoreApplication and complete each bus step with link::runAndWait.
namespace tarvo::cli {

int runPorts(const CliOptions& options, Console& console);
int runScan(const CliOptions& options, Console& console);
int runGet(const CliOptions& options, Console& console);
int runSet(const CliOptions& options, Console& console);
int runStatus(const CliOptions& options, Console& console);
int runUpload(const CliOptions& options, Console& console);
int runDownload(const CliOptions& options, Console& console);
int runVerify(const CliOptions& options, Console& console);
int runDiff(const CliOptions& options, Console& console);
int runMonitor(const CliOptions& options, Console& console);

// Ctrl-C (SIGINT) and SIGTERM ask the running loop (status --watch, monitor) to end
// after the read it is in, so the port is left in a clean state.
void watchForInterrupt();
[[nodiscard]] bool interruptRequested();

}  // namespace tarvo::cli
