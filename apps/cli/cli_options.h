#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

// The command line of `tarvo`: which command, its arguments and its options. Parsing is
// plain code over the argument texts; nothing here opens a port or a file.
namespace tarvo::cli {

enum class Command : std::uint8_t {
  Ports,
  Scan,
  Get,
  Set,
  Status,
  Upload,
  Download,
  Verify,
  Diff,
  Monitor,
  Alarm,
  Backup,
  Restore,
};

// The options a command may take; each command lists those it accepts.
enum class Option : std::uint8_t {
  Model,
  Port,
  Baud,
  Station,
  Json,
  Help,
  Watch,
  Count,
  Yes,
  Verify,
  Signals,
  Samples,
  Seconds,
  Csv,
  Wait,
  Timeout,
  KeepStation,
  Lang,
  List,
  Stations,
  Inventory,
  Out,
  Manifest,
  Line,
};

struct OptionInfo {
  Option option;
  std::string_view name;       // "--model"
  std::string_view valueName;  // "KV-300|..."; empty for a flag
  std::string_view description;
};

struct CommandInfo {
  Command command;
  std::string_view name;       // "get"
  std::string_view arguments;  // "CODE [CODE ...]"
  std::string_view summary;    // one line for the overview
  std::string_view details;    // the command's own help, after its usage line
  std::size_t leastArguments = 0;
  std::size_t mostArguments = 0;  // kAnyCount: no limit
  std::span<const Option> options;
};

inline constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

std::span<const OptionInfo> optionTable();
std::span<const CommandInfo> commandTable();
const CommandInfo& commandInfo(Command command);
const OptionInfo& optionInfo(Option option);

inline constexpr int kDefaultBaud = 9600;
inline constexpr int kDefaultStation = 1;
inline constexpr int kFirstStation = 1;
inline constexpr int kLastStation = 247;

// The ranges of the numeric options; a value outside is refused with the range named.
// The lowest baud rate keeps the line's silent interval (3.5 characters) near a tenth of
// a second; the fastest adapters reach 4 Mbaud.
inline constexpr int kLeastBaud = 300;
inline constexpr int kMostBaud = 4000000;
inline constexpr int kMostCount = 1 << 30;
// Every sample is kept in memory until the CSV is written: ten million rows of four
// series stay within a few hundred megabytes.
inline constexpr int kMostSamples = 10000000;
// A week; also what a time limit in whole milliseconds can hold with room to spare.
inline constexpr double kMostSeconds = 604800.0;
inline constexpr int kMostWaitMs = 60000;

// A range of stations, both ends included ("1-8", or "5" for one).
struct StationRange {
  int first = 1;
  int last = 1;
  bool operator==(const StationRange&) const = default;
};

struct CliOptions {
  Command command = Command::Ports;
  std::optional<models::Model> model;
  std::string port;  // device path or port number as typed; empty: not given
  int baud = kDefaultBaud;
  std::optional<int> station;
  bool json = false;
  bool watch = false;
  std::optional<int> count;  // status --watch: reads before ending
  bool yes = false;
  bool verify = false;
  bool keepStation = false;  // download: the drive keeps the station address it has
  bool list = false;         // monitor: print the signal names and end
  std::string signalList;    // monitor --signals, as typed
  std::optional<int> samples;
  std::optional<double> seconds;  // above 0, at most kMostSeconds
  std::string csvPath;
  std::optional<int> waitMs;             // scan: response wait per station
  std::optional<StationRange> stations;  // scan: the stations asked
  std::string inventoryPath;             // backup: the inventory of lines and drives
  std::string outPath;                   // backup: the folder the files go to
  std::string manifestPath;              // verify, restore: a backup's manifest
  std::string line;                      // restore: the line of the drive
  // The wait for each reply, in place of the standard one and a network's allowance.
  std::optional<int> timeoutMs;
  std::string language;  // "ko" or "en"; empty: TARVO_LANG, the saved choice, the locale
  std::vector<std::string> arguments;
};

// What the command line asks for: a command to run, a help text to print (overview or
// one command's), or a usage error with its message.
struct ParsedCommandLine {
  std::optional<CliOptions> options;
  std::optional<std::string> helpText;
  std::string error;  // usage error; empty when options or helpText is set
};

// "1-8" or "5": a range of stations within 1..247, its first not after its last.
std::optional<StationRange> parseStationRange(std::string_view text);

// `arguments` without the program name.
ParsedCommandLine parseCommandLine(std::span<const std::string> arguments);

// The overview (`tarvo --help`) and a command's own help (`tarvo get --help`).
std::string overviewHelp();
std::string commandHelp(Command command);

}  // namespace tarvo::cli
