#pragma once

#include "apps/cli/cli_options.h"
#include "apps/cli/console.h"

// The commands of `tarvo`, one function each, returning the exit status. They run under
// a QCoreApplication and complete each bus step with link::runAndWait. Between two bus
// steps each looks whether SIGINT or SIGTERM asked it to stop (apps/cli/interrupt.h).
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
int runAlarm(const CliOptions& options, Console& console);
int runBackup(const CliOptions& options, Console& console);
// verify --manifest: every drive of a backup against its saved file.
int runVerifyManifest(const CliOptions& options, Console& console);
int runRestore(const CliOptions& options, Console& console);

}  // namespace tarvo::cli
