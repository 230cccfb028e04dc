// tarvo: the loaders' work from the command line (ports, scan, get/set, status,
// upload/download/verify/diff, monitor, alarm) and for many drives at once (backup,
// verify --manifest, restore), over the same engine.
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "apps/cli/cli_options.h"
#include "apps/cli/commands.h"
#include "apps/cli/console.h"
#include "apps/cli/interrupt.h"
#include "ui/language.h"

namespace {

// Hands the parsed command to its run function and returns that function's exit status; the last
// return, as bad input, is reached only for a value no case matches.
int runCommand(const tarvo::cli::CliOptions& options, tarvo::cli::Console& console) {
  using tarvo::cli::Command;
  switch (options.command) {
    case Command::Ports:
      return tarvo::cli::runPorts(options, console);
    case Command::Scan:
      return tarvo::cli::runScan(options, console);
    case Command::Get:
      return tarvo::cli::runGet(options, console);
    case Command::Set:
      return tarvo::cli::runSet(options, console);
    case Command::Status:
      return tarvo::cli::runStatus(options, console);
    case Command::Upload:
      return tarvo::cli::runUpload(options, console);
    case Command::Download:
      return tarvo::cli::runDownload(options, console);
    case Command::Verify:
      return tarvo::cli::runVerify(options, console);
    case Command::Diff:
      return tarvo::cli::runDiff(options, console);
    case Command::Monitor:
      return tarvo::cli::runMonitor(options, console);
    case Command::Alarm:
      return tarvo::cli::runAlarm(options, console);
    case Command::Backup:
      return tarvo::cli::runBackup(options, console);
    case Command::Restore:
      return tarvo::cli::runRestore(options, console);
  }
  return tarvo::cli::exitStatus(tarvo::cli::ExitCode::BadInput);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Comes before the parsing, so a Ctrl-C during start-up is only noted and is found by the check
  // below.
  tarvo::cli::watchForInterrupt();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const tarvo::cli::ParsedCommandLine parsed = tarvo::cli::parseCommandLine(arguments);
  if (parsed.helpText) {
    std::cout << *parsed.helpText;
    return 0;
  }
  if (!parsed.options) {
    // Without parsed options there is no json flag to read, so the raw arguments are searched for
    // --json to choose the form of the error.
    const bool json = std::find(arguments.begin(), arguments.end(), "--json") != arguments.end();
    return tarvo::cli::Console(json).fail(tarvo::cli::ExitCode::BadInput, parsed.error);
  }
  // The application and the language are set up only once parsing succeeded; help text and parse
  // errors are printed without them.
  QCoreApplication application(argc, argv);
  tarvo::ui::installLanguage(
      tarvo::ui::chosenLanguage(QString::fromStdString(parsed.options->language)));
  tarvo::cli::Console console(parsed.options->json);
  // A signal noted during start-up ends the run before any command is started.
  if (tarvo::cli::interruptRequested()) {
    return console.interrupted("nothing was done");
  }
  return runCommand(*parsed.options, console);
}
