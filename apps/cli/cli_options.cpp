/*
 * Turns the tarvo command line into CliOptions and writes the help texts, both from the same two
 * tables: kOptions describes each option, and kCommands describes each command with the options it
 * accepts. parseCommandLine finds the command, then takes each "--" word in turn, looks it up,
 * refuses it unless the command lists it, and passes flags to applyFlag and valued options to
 * applyOption, which checks the value. crossCheck runs last, for rules that involve several
 * options or the positional arguments. Help, the version and the first error each end parsing at
 * once and are reported through ParsedCommandLine.
 */
#include "apps/cli/cli_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "tarvo_version.h"

namespace tarvo::cli {
namespace {

// clang-format off
constexpr std::array<OptionInfo, 24> kOptions{{
    {Option::Model,   "--model",   "KV-300|KV-200S|KV-200|KV-100",
     "drive model (may be left out when --port names a running simulated drive; scan "
     "needs it only for KV-100)"},
    {Option::Port,    "--port",    "PATH|N|URL",
     "device path (/dev/ttyUSB0, a simulated drive's link), port number N (/dev/ttyS(N-1)), "
     "or a network port: tcp://HOST:PORT (a device server passing the line's bytes), "
     "rfc2217://HOST:PORT (a telnet serial port, set to --baud), modbus-tcp://HOST:PORT "
     "(a Modbus TCP gateway; not KV-100); left out: the one running simulated drive of the model"},
    {Option::Baud,    "--baud",    "B",       "baud rate 300...4000000 (default 9600)"},
    {Option::Station, "--station", "S",       "station address 1...247 (default 1; not on KV-100)"},
    {Option::Json,    "--json",    "",        "print one JSON object (status --watch: one per line)"},
    {Option::Help,    "--help",    "",        "show this help"},
    {Option::Watch,   "--watch",   "",        "read again and again until Ctrl-C"},
    {Option::Count,   "--count",   "N",       "with --watch: end after N reads"},
    {Option::Yes,     "--yes",     "",        "write without asking (needed when input is not a terminal)"},
    {Option::Verify,  "--verify",  "",        "after writing, read the drive back and compare it with the file"},
    {Option::Signals, "--signals", "LIST",    "comma-separated signal names as the graph monitor lists them, at most 4"},
    {Option::Samples, "--samples", "N",       "stop after N samples (at most 10000000)"},
    {Option::Seconds, "--seconds", "T",       "stop after T seconds (above 0, at most 604800: 7 days)"},
    {Option::Csv,     "--csv",     "OUT",     "CSV file to write (replaced only when complete)"},
    {Option::Wait,    "--wait",    "MS",      "response wait per station in milliseconds (default 200)"},
    {Option::Timeout, "--timeout", "MS",
     "wait for each reply in milliseconds (default 1000; a network port adds 500, a Modbus TCP "
     "gateway 1000)"},
    {Option::KeepStation, "--keep-station", "",
     "the drive keeps the station address it has: the file's station ID is written as that"},
    {Option::Lang,    "--lang",    "ko|en",
     "language of the messages (default: TARVO_LANG, else the language chosen in the programs' "
     "menus, else the system's: Korean for ko_*, English otherwise)"},
    {Option::List,    "--list",    "",        "print the signal names the model's graph monitor offers, and end"},
    {Option::Stations, "--stations", "A-B",   "the stations asked, A to B within 1...247 (default 1-31)"},
    {Option::Inventory, "--inventory", "FILE",
     "the lines and drives to save, as JSON (see tarvo backup --help)"},
    {Option::Out,     "--out",     "DIR",     "the folder the backup is saved in (made when missing)"},
    {Option::Manifest, "--manifest", "FILE",  "the manifest.json a backup wrote"},
    {Option::Line,    "--line",    "NAME",    "the line of the drive, as the manifest names it"},
}};

// The option set of get, set, upload and alarm. overviewHelp also prints this set first, as the
// options of the commands that talk to a drive, and lists every other option afterwards with the
// commands that take it.
constexpr std::array kLinkOptions{Option::Model, Option::Port, Option::Baud, Option::Station,
                                  Option::Timeout, Option::Json, Option::Lang, Option::Help};
constexpr std::array kPortsOptions{Option::Json, Option::Lang, Option::Help};
// Each command's list decides two things: which options parseCommandLine accepts for that command,
// and which options its help text shows, in the listed order.
constexpr std::array kScanOptions{Option::Model,    Option::Port,    Option::Baud,
                                  Option::Stations, Option::Wait,    Option::Timeout,
                                  Option::Json,     Option::Lang,    Option::Help};
constexpr std::array kVerifyOptions{Option::Model,   Option::Port,     Option::Baud,
                                    Option::Station, Option::Timeout,  Option::Manifest,
                                    Option::Json,    Option::Lang,     Option::Help};
constexpr std::array kBackupOptions{Option::Inventory, Option::Out, Option::Json, Option::Lang,
                                    Option::Help};
constexpr std::array kRestoreOptions{Option::Manifest, Option::Line,    Option::Station,
                                     Option::Timeout,  Option::Yes,     Option::Verify,
                                     Option::KeepStation, Option::Json, Option::Lang,
                                     Option::Help};
constexpr std::array kStatusOptions{Option::Model, Option::Port,  Option::Baud, Option::Station,
                                    Option::Timeout, Option::Watch, Option::Count, Option::Json,
                                    Option::Lang, Option::Help};
constexpr std::array kDownloadOptions{Option::Model,  Option::Port,        Option::Baud,
                                      Option::Station, Option::Timeout,     Option::Yes,
                                      Option::Verify,
                                      Option::Json,    Option::KeepStation, Option::Lang, Option::Help};
constexpr std::array kDiffOptions{Option::Model, Option::Json, Option::Lang, Option::Help};
constexpr std::array kMonitorOptions{Option::Model,   Option::Port,    Option::Baud,
                                     Option::Station, Option::Timeout, Option::Signals,
                                     Option::Samples,
                                     Option::Seconds, Option::Csv,     Option::Json,
                                     Option::List,
                                     Option::Lang, Option::Help};

// Searched by name in findCommand and indexed by Command's numeric value in commandInfo, so the
// entries must stay in the enum's order. The two numbers in each entry are the fewest and most
// positional arguments crossCheck allows: diff takes exactly 2, and verify takes 0 or 1.
const std::array<CommandInfo, 13> kCommands{{
    {Command::Ports, "ports", "", "list serial ports, running simulated drives and network ports used before",
     "Prints one line per port: its path and, for a simulated drive, its model and station; "
     "then the network ports (tcp://, rfc2217://, modbus-tcp://) a drive answered through "
     "before, most recent first.",
     0, 0, kPortsOptions},
    {Command::Scan, "scan", "", "find the drives at stations 1...31: model, alarm, version",
     "Asks stations 1 to 31 (or --stations A-B) in turn, one request at a time, and prints "
     "one line per drive that answers: its station, its model, its present alarm (code and "
     "name) and its program version; --json prints an array of {station, model, alarm: "
     "{code, name}, version}. The model is recognised from the drive's replies: each model "
     "has a register only it has, and a drive is the model whose register it answers while "
     "refusing the others' (\"unknown\" with the reason otherwise). --model is needed only "
     "for KV-100, which has no station addresses: scan then checks that a drive answers.",
     0, 0, kScanOptions},
    {Command::Get, "get", "CODE [CODE ...]", "read parameters by their code (P2-07) or a whole group (P2)",
     "Prints code, name and value of each parameter as the parameter page shows it.",
     1, kAnyCount, kLinkOptions},
    {Command::Set, "set", "CODE=VALUE [CODE=VALUE ...]", "write parameters, checked and read back",
     "Every assignment is checked before the first write: the code, the value against the "
     "parameter's range (a refusal names the range) and, for parameters that need the servo "
     "off, that it is off; one refused writes nothing. Every write is read back, and a value "
     "the parameter's decimals round is named with what was written. Values are those `get` "
     "shows (list items by their number). Writing stops at the first failure, naming the "
     "parameters written and those not.",
     1, kAnyCount, kLinkOptions},
    {Command::Status, "status", "", "show the status block and the terminals",
     "Prints every status item and the state of the input and output terminals; with --watch "
     "again and again until Ctrl-C (or --count reads).",
     0, 0, kStatusOptions},
    {Command::Upload, "upload", "FILE", "read every parameter and save the parameter file",
     "Writes the file the loaders write (.lpa). A group without a valid reply, or a signal "
     "before the end, saves nothing: a file already there stays as it was.",
     1, 1, kLinkOptions},
    {Command::Download, "download", "FILE", "check a parameter file and write it into the drive",
     "Checks every value of the file against its parameter's range and writes nothing unless "
     "all pass; the servo must be off. Asks before writing unless --yes. A failed write or a "
     "lost link names the group. A file whose station ID (P1-18 on KV-300, P1-14 on KV-200S "
     "and KV-200) differs from the drive's station gives the drive the file's address, which "
     "is said before writing; --keep-station writes the drive's own address instead.",
     1, 1, kDownloadOptions},
    {Command::Verify, "verify", "FILE | --manifest FILE", "compare the drive with a parameter file",
     "Reads every parameter and prints those that differ from the file (motor constants "
     "held as \"default\" are not compared). Exit code 0 only when they are equal, 3 when "
     "they differ. With --manifest (and no FILE) every drive a backup saved is compared "
     "with its file, the lines in parallel, and a table of drift (drive, parameter, saved, "
     "now) is printed; a file changed since the backup is not compared. Exit code 1 when a "
     "drive could not be compared, else 3 on any drift, else 0.",
     0, 1, kVerifyOptions},
    {Command::Diff, "diff", "FILE_A FILE_B", "compare two parameter files of one model",
     "Prints the parameters whose values differ, named. Exit code 0 when equal, 3 when they "
     "differ.",
     2, 2, kDiffOptions},
    {Command::Monitor, "monitor", "", "sample signals back to back into a CSV file",
     "Samples as the graph monitor does (as fast as the drive answers) until --samples N "
     "were taken, --seconds T passed, or Ctrl-C (or SIGTERM), then writes the CSV the "
     "monitor saves; after a signal the CSV holds the samples taken until then.",
     0, 0, kMonitorOptions},
    {Command::Alarm, "alarm", "[reset|clear-history]", "show, reset or clear the drive's alarms",
     "Without an argument prints the present alarm (code and name) and the alarm history, "
     "most recent first. \"reset\" resets the present alarm and prints what the drive "
     "reports after it; \"clear-history\" empties the history, as the alarm box's buttons do. "
     "Exit code 1 when the drive did not take a reset.",
     0, 1, kLinkOptions},
    {Command::Backup, "backup", "", "save the parameter files of every drive of an inventory",
     "Reads the inventory (--inventory FILE), e.g.\n"
     "  {\"lines\": [{\"name\": \"line1\", \"port\": \"/dev/ttyUSB0\", \"baud\": 57600,\n"
     "              \"drives\": [{\"station\": 1, \"model\": \"KV-300\"}]}]}\n"
     "and saves each drive's parameter file as upload does (whole or nothing) to "
     "DIR/<line>/<model>_station<N>.lpa, then DIR/manifest.json: the suite version, start "
     "and end time, and per drive its line, port, station, model, file, sha256 and outcome. "
     "A line without \"drives\" is scanned (stations 1-31, or \"scan\": \"1-8\") and each "
     "drive found saved as the model recognised; \"baud\" may be left out (9600). "
     "The lines run in parallel, the drives of a line one after another; entries naming "
     "the same port are one line. A drive that fails is recorded and the rest go on. "
     "Nothing is written to any drive. A line name is a plain folder name (no path "
     "separator, no leading dot). Exit code 0 when every drive was saved, 1 when some "
     "failed, 2 for a bad inventory (the fault is named).",
     0, 0, kBackupOptions},
    {Command::Restore, "restore", "", "download one drive's file of a backup",
     "Finds the drive of --line NAME and --station N in the manifest (--manifest FILE), "
     "checks that its file is the one the backup saved (its sha256), and downloads it as "
     "download does: the same checks, the station notice, --yes, --keep-station and "
     "--verify. A file changed since the backup is refused.",
     0, 0, kRestoreOptions},
}};
// clang-format on

std::optional<int> parseInt(std::string_view text) {
  // std::from_chars accepts an optional minus sign but no plus sign and no spaces, and the whole
  // text must be consumed. So "12" gives 12, while "12a", " 12", "+12" and "" give nothing, as
  // does a number beyond int's range, which from_chars reports as result_out_of_range.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// A time in seconds: a finite number above 0 and at most a week ("inf", "nan" and
// numbers too large for a timer are refused, as is anything but the number itself).
std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  // from_chars for double parses "inf" and "nan" without error, so isfinite is what refuses them.
  // "0" and "-3" fail value > 0, and any value above kMostSeconds is refused. "1.5" passes as 1.5
  // seconds.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value) || !(value > 0) || value > kMostSeconds) {
    return std::nullopt;
  }
  return value;
}

// "--station takes 1 to 247, not \"0\"".
std::string outOfRange(std::string_view option, const std::string& range,
                       const std::string& value) {
  return std::string(option) + " takes " + range + ", not \"" + value + "\"";
}

// rangeText(1, 247) gives "1 to 247", which outOfRange places into its message.
std::string rangeText(int least, int most) {
  return std::to_string(least) + " to " + std::to_string(most);
}

// Names are compared whole: "--port" matches, but "--por" and "--port=1" do not, so the caller
// cuts off any "=value" first. Returns null when nothing matches.
const OptionInfo* findOption(std::string_view name) {
  const auto* found = std::find_if(kOptions.begin(), kOptions.end(),
                                   [name](const OptionInfo& info) { return info.name == name; });
  return found == kOptions.end() ? nullptr : found;
}

const CommandInfo* findCommand(std::string_view name) {
  const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                   [name](const CommandInfo& info) { return info.name == name; });
  return found == kCommands.end() ? nullptr : found;
}

// A linear search of the command's own option list; an option missing from that list is refused
// for the command.
bool accepts(const CommandInfo& command, Option option) {
  return std::find(command.options.begin(), command.options.end(), option) != command.options.end();
}

// Stores one option's value; the error text when the value is not one the option takes.
std::string applyOption(CliOptions& options, Option option, const std::string& value) {
  // Gives the number only when parseInt succeeds and the number lies in [least, most], both ends
  // included. "0" for --station, or "abc", gives nothing.
  const auto inRange = [&value](int least, int most) -> std::optional<int> {
    const auto number = parseInt(value);
    return number && *number >= least && *number <= most ? number : std::nullopt;
  };
  switch (option) {
    case Option::Model:
      // The field is written even when the value is refused. A refusal ends parsing through the
      // returned text, and parseCommandLine then returns without options.
      options.model = models::modelFromName(value);
      return options.model ? ""
                           : "unknown model \"" + value + "\" (KV-300, KV-200S, KV-200, KV-100)";
    case Option::Port:
      options.port = value;
      // An empty value, as in "--port=", is stored and refused at once.
      return value.empty() ? "--port needs a device path or a port number" : "";
    case Option::Baud: {
      const auto baud = inRange(kLeastBaud, kMostBaud);
      // A refused baud rate stores 0 and returns the range message, so parsing stops before that 0
      // can be returned as a setting.
      options.baud = baud.value_or(0);
      return baud ? "" : outOfRange("--baud", rangeText(kLeastBaud, kMostBaud), value);
    }
    case Option::Station:
      // station stays an optional that is empty when refused. crossCheck reads it as set or not
      // set, for example when restore needs --station.
      options.station = inRange(kFirstStation, kLastStation);
      return options.station
                 ? ""
                 : outOfRange("--station", rangeText(kFirstStation, kLastStation), value);
    case Option::Count:
      options.count = inRange(1, kMostCount);
      return options.count ? "" : outOfRange("--count", rangeText(1, kMostCount), value);
    case Option::Signals:
      // The signal list is kept as given; it is neither split nor checked here.
      options.signalList = value;
      return "";
    case Option::Samples:
      options.samples = inRange(1, kMostSamples);
      return options.samples ? "" : outOfRange("--samples", rangeText(1, kMostSamples), value);
    case Option::Seconds:
      // A refused time leaves seconds empty; the message shows the limit as a whole number of
      // seconds.
      options.seconds = parseSeconds(value);
      return options.seconds
                 ? ""
                 : outOfRange("--seconds",
                              "a time above 0 and up to " +
                                  std::to_string(static_cast<int>(kMostSeconds)) + " s (7 days)",
                              value);
    case Option::Csv:
      options.csvPath = value;
      return value.empty() ? "--csv needs a file name" : "";
    case Option::Wait:
      options.waitMs = inRange(1, kMostWaitMs);
      return options.waitMs ? "" : outOfRange("--wait", rangeText(1, kMostWaitMs) + " ms", value);
    case Option::Timeout:
      // --timeout shares the --wait bounds, 1 to kMostWaitMs milliseconds.
      options.timeoutMs = inRange(1, kMostWaitMs);
      return options.timeoutMs ? ""
                               : outOfRange("--timeout", rangeText(1, kMostWaitMs) + " ms", value);
    case Option::Stations: {
      // parseStationRange does all the checking, and the message names the allowed span.
      options.stations = parseStationRange(value);
      return options.stations
                 ? ""
                 : outOfRange("--stations", "A-B within " + rangeText(kFirstStation, kLastStation),
                              value);
    }
    case Option::Inventory:
      options.inventoryPath = value;
      return value.empty() ? "--inventory needs a file name" : "";
    case Option::Out:
      options.outPath = value;
      return value.empty() ? "--out needs a folder" : "";
    case Option::Manifest:
      options.manifestPath = value;
      return value.empty() ? "--manifest needs a file name" : "";
    case Option::Line:
      options.line = value;
      return value.empty() ? "--line needs a name" : "";
    case Option::Lang:
      // The text is stored before the check, and only "ko" and "en" pass.
      options.language = value;
      return value == "ko" || value == "en" ? "" : "--lang takes ko or en, not \"" + value + "\"";
    // These options take no value; parseCommandLine sends them to applyFlag instead, so here they
    // fall through to the empty return.
    case Option::Json:
    case Option::Help:
    case Option::Watch:
    case Option::Yes:
    case Option::Verify:
    case Option::KeepStation:
    case Option::List:
      break;
  }
  return "";
}

// Sets the boolean for a valueless option. Help is not handled because parseCommandLine returns
// the help text before any call here, and default ignores the valued options.
void applyFlag(CliOptions& options, Option option) {
  switch (option) {
    case Option::Json:
      options.json = true;
      break;
    case Option::Watch:
      options.watch = true;
      break;
    case Option::Yes:
      options.yes = true;
      break;
    case Option::Verify:
      options.verify = true;
      break;
    case Option::KeepStation:
      options.keepStation = true;
      break;
    case Option::List:
      options.list = true;
      break;
    default:
      break;
  }
}

// Rules between options that each parse on their own.
std::string crossCheck(const CliOptions& options) {
  const CommandInfo& info = commandInfo(options.command);
  // The positional arguments are the words after the command that are not options. "diff a.lpa"
  // has one and is refused with "diff takes FILE_A FILE_B".
  if (options.arguments.size() < info.leastArguments ||
      options.arguments.size() > info.mostArguments) {
    return std::string(info.name) + " takes " +
           (info.arguments.empty() ? std::string("no arguments") : std::string(info.arguments));
  }
  // Verify needs exactly one of FILE and --manifest. With both given, both empty() calls are
  // false; with neither, both are true. Either way they are equal, and the command is refused.
  if (options.command == Command::Verify &&
      options.arguments.empty() == options.manifestPath.empty()) {
    return "verify takes a FILE or --manifest FILE (one of them)";
  }
  // With --manifest, the drives come from the manifest, so any of --model, --port or --station is
  // refused.
  if (options.command == Command::Verify && !options.manifestPath.empty() &&
      (options.model || !options.port.empty() || options.station)) {
    return "verify --manifest takes the drives from the manifest: leave out --model, --port "
           "and --station";
  }
  if (options.command == Command::Backup &&
      (options.inventoryPath.empty() || options.outPath.empty())) {
    return "backup needs --inventory FILE and --out DIR";
  }
  if (options.command == Command::Restore &&
      (options.manifestPath.empty() || options.line.empty() || !options.station)) {
    return "restore needs --manifest FILE, --line NAME and --station N";
  }
  // Diff needs --model even though it opens no port.
  if (options.command == Command::Diff && !options.model) {
    return "diff needs --model (the file format depends on it)";
  }
  // Checked for every command, but only status lists --count and --watch, so other commands are
  // refused earlier, when they meet --count.
  if (options.count && !options.watch) {
    return "--count only goes with --watch";
  }
  // Only the first positional word is compared, because alarm allows at most one.
  if (options.command == Command::Alarm && !options.arguments.empty() &&
      options.arguments.front() != "reset" && options.arguments.front() != "clear-history") {
    return "alarm takes reset or clear-history, not \"" + options.arguments.front() + "\"";
  }
  // With --list, monitor only prints the signal names, so the three sampling requirements are
  // skipped. Without it they are checked in order, and the first one missing is reported.
  if (options.command == Command::Monitor && !options.list) {
    if (options.signalList.empty()) {
      return "monitor needs --signals";
    }
    if (options.csvPath.empty()) {
      return "monitor needs --csv OUT";
    }
    if (!options.samples && !options.seconds) {
      return "monitor needs --samples N or --seconds T";
    }
  }
  return "";
}

}  // namespace

// "3-8" gives 3 to 8. "5", which has no dash, gives 5 to 5, because substr(0, npos) is the whole
// text. "-5" fails because its first part is empty, and "8-3" and "0-4" are refused. Checking the
// first end against the lowest station, the last against the highest, and first not above last
// keeps both ends inside the range.
std::optional<StationRange> parseStationRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  const auto first = parseInt(text.substr(0, dash));
  const auto last = dash == std::string_view::npos ? first : parseInt(text.substr(dash + 1));
  if (!first || !last || *first < kFirstStation || *last > kLastStation || *first > *last) {
    return std::nullopt;
  }
  return StationRange{*first, *last};
}

std::span<const OptionInfo> optionTable() {
  return kOptions;
}

std::span<const CommandInfo> commandTable() {
  return kCommands;
}

// Returns the entry at the enum's numeric position. std::array::at throws std::out_of_range for a
// value past the table's end.
const CommandInfo& commandInfo(Command command) {
  return kCommands.at(static_cast<std::size_t>(command));
}

const OptionInfo& optionInfo(Option option) {
  return kOptions.at(static_cast<std::size_t>(option));
}

ParsedCommandLine parseCommandLine(std::span<const std::string> arguments) {
  ParsedCommandLine parsed;
  // "help", "-h" and "--help" are recognised only as the first word. After a command, "-h" is
  // taken as a positional argument.
  if (arguments.empty() || arguments.front() == "--help" || arguments.front() == "-h" ||
      arguments.front() == "help") {
    // "help CMD" gives that command's help. "help" followed by an unknown word is not an error: it
    // falls through to the overview.
    if (arguments.size() >= 2 && arguments.front() == "help") {
      if (const CommandInfo* command = findCommand(arguments[1])) {
        parsed.helpText = commandHelp(command->command);
        return parsed;
      }
    }
    if (arguments.empty()) {
      parsed.error = "no command given (tarvo --help lists them)";
      return parsed;
    }
    parsed.helpText = overviewHelp();
    return parsed;
  }
  if (arguments.front() == "--version") {
    parsed.helpText = "tarvo " + std::string(kSuiteVersion) + "\n";
    return parsed;
  }
  const CommandInfo* command = findCommand(arguments.front());
  if (command == nullptr) {
    parsed.error = "unknown command \"" + arguments.front() + "\" (tarvo --help lists them)";
    return parsed;
  }
  CliOptions options;
  options.command = command->command;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "--" and every word not starting with "--" are positional, so words such as
    // "P2-07=1500" or "good.lpa" land here in the order given.
    if (!argument.starts_with("--") || argument == "--") {
      options.arguments.push_back(argument);
      continue;
    }
    // "--port=/dev/ttyUSB0" splits into the name "--port" and its value. Without "=", the name is
    // the whole word.
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionInfo* option = findOption(name);
    // An unknown name and a known option that this command does not list get the same message,
    // naming only the part before "=".
    if (option == nullptr || !accepts(*command, option->option)) {
      parsed.error = std::string(command->name) + " does not take " + name + " (tarvo " +
                     std::string(command->name) + " --help)";
      return parsed;
    }
    // --help is seen only when the scan reaches it, so an error in an earlier word is reported
    // instead of help.
    if (option->option == Option::Help) {
      parsed.helpText = commandHelp(command->command);
      return parsed;
    }
    // An empty valueName marks a flag. "--json=1" is refused rather than read as true.
    if (option->valueName.empty()) {
      if (equals != std::string::npos) {
        parsed.error = name + " takes no value";
        return parsed;
      }
      applyFlag(options, option->option);
      continue;
    }
    // The value comes from after "=", or else from the next word, which is consumed by advancing
    // i, whatever it looks like. An "=" with nothing after it gives an empty value, and
    // applyOption decides on that.
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      parsed.error = name + " needs a value (" + std::string(option->valueName) + ")";
      return parsed;
    }
    // A repeated option overwrites the earlier one, because each call only stores into options:
    // "--baud 9600 --baud 19200" ends as 19200.
    if (std::string error = applyOption(options, option->option, value); !error.empty()) {
      parsed.error = std::move(error);
      return parsed;
    }
  }
  // Runs only after every word parsed, so rules between options see the final values.
  if (std::string error = crossCheck(options); !error.empty()) {
    parsed.error = std::move(error);
    return parsed;
  }
  parsed.options = std::move(options);
  return parsed;
}

// Builds the general help from the tables, so any command or option added to them appears here
// without further change.
std::string overviewHelp() {
  std::ostringstream text;
  text << "tarvo: set up and test KV servo drives from the command line\n\n"
       << "Usage: tarvo COMMAND [ARGUMENTS] [OPTIONS]\n\nCommands:\n";
  for (const CommandInfo& command : kCommands) {
    std::string usage = std::string(command.name);
    if (!command.arguments.empty()) {
      usage += " " + std::string(command.arguments);
    }
    text << "  " << usage;
    // The usage is padded to 32 characters. "get CODE [CODE ...]", which is 19 long, gets 13
    // spaces plus the single space that follows, and a usage of 32 characters or more gets only
    // that single space.
    for (std::size_t pad = usage.size(); pad < 32; ++pad) {
      text << ' ';
    }
    text << ' ' << command.summary << '\n';
  }
  text << "\nOptions of the commands that talk to a drive:\n";
  for (const Option option : kLinkOptions) {
    const OptionInfo& info = optionInfo(option);
    text << "  " << info.name;
    if (!info.valueName.empty()) {
      text << ' ' << info.valueName;
    }
    text << "\n      " << info.description << '\n';
  }
  // Every other option, with the commands that take it, so that this text (and the
  // manual page made from it) lists them all.
  text << "\nOptions of some commands:\n";
  for (const OptionInfo& info : kOptions) {
    // Options already printed in the drive-options section are skipped, so each option appears
    // exactly once in the overview.
    if (std::find(kLinkOptions.begin(), kLinkOptions.end(), info.option) != kLinkOptions.end()) {
      continue;
    }
    // Collects, in kCommands order, each command whose option list includes this option. --yes
    // gives "download, restore".
    std::string takers;
    for (const CommandInfo& command : kCommands) {
      if (accepts(command, info.option)) {
        takers += (takers.empty() ? "" : ", ") + std::string(command.name);
      }
    }
    text << "  " << info.name;
    if (!info.valueName.empty()) {
      text << ' ' << info.valueName;
    }
    text << "  (" << takers << ")\n      " << info.description << '\n';
  }
  text << "\nExamples:\n"
       << "  tarvo ports\n"
       << "  tarvo scan --port /dev/ttyUSB0 --stations 1-8\n"
       << "  tarvo get P2-07 P3-01 --model KV-300 --port 1\n"
       << "  tarvo set P2-07=1500 --model KV-300 --port 1 --station 7\n"
       << "  tarvo status --watch --model KV-100 --port /dev/ttyUSB0\n"
       << "  tarvo upload good.lpa --model KV-300 --port 1\n"
       << "  tarvo download good.lpa --yes --verify --model KV-300 --port 1\n"
       << "  tarvo verify good.lpa --model KV-300 --port 1\n"
       << "  tarvo diff a.lpa b.lpa --model KV-300\n"
       << "  tarvo alarm reset --model KV-300 --port 1\n"
       << "  tarvo backup --inventory plant.json --out backup-monday\n"
       << "  tarvo verify --manifest backup-monday/manifest.json\n"
       << "  tarvo restore --manifest backup-monday/manifest.json --line line1 --station 2 --yes\n"
       << "  tarvo monitor --list --model KV-300 --port 1\n"
       << "  tarvo monitor --signals \"Motor Speed[RPM]\" --samples 1000 --csv run.csv --model "
          "KV-300 "
          "--port 1\n";
  text << "\nExit codes: 0 success, 1 drive or link failure (no reply, refused, lost link),\n"
       << "2 bad usage or bad input (unknown parameter, out of range, malformed file),\n"
       << "3 verify or diff found differences, 130 stopped by Ctrl-C (SIGINT), 143 stopped\n"
       << "by SIGTERM. A signal stops a command after the request in progress; it says\n"
       << "what it had done (the parameters or groups written) and saves no partial file.\n"
       << "Messages go to standard error.\n\n"
       << "tarvo COMMAND --help shows a command's own options; tarvo --version the version.\n";
  return text.str();
}

std::string commandHelp(Command command) {
  const CommandInfo& info = commandInfo(command);
  std::ostringstream text;
  text << "Usage: tarvo " << info.name;
  if (!info.arguments.empty()) {
    text << ' ' << info.arguments;
  }
  text << " [OPTIONS]\n\n" << info.summary << ".\n" << info.details << "\n\nOptions:\n";
  // Options are printed in the command's own list order, each with its value name and its
  // description on the next line.
  for (const Option option : info.options) {
    const OptionInfo& optionText = optionInfo(option);
    text << "  " << optionText.name;
    if (!optionText.valueName.empty()) {
      text << ' ' << optionText.valueName;
    }
    text << "\n      " << optionText.description << '\n';
  }
  text << "\nExit codes: 0 success, 1 drive or link failure, 2 bad usage or input";
  // Only these four commands get exit code 3 in their help text.
  if (command == Command::Verify || command == Command::Diff || command == Command::Download ||
      command == Command::Restore) {
    text << ", 3 differences found";
  }
  text << ", 130 stopped by Ctrl-C (SIGINT), 143 stopped by SIGTERM.\n";
  return text.str();
}

}  // namespace tarvo::cli
