// kv-drive-sim: simulated KV drives on a pseudo-terminal, or behind a TCP port: one
// drive, or several sharing one RS-485 line at their own stations.
//
//   kv-drive-sim --model KV-300|KV-200S|KV-200|KV-100 [--station N | --stations LIST]
//                [--drive MODEL:STATION]... [--link PATH | --no-link]
//                [--listen tcp:PORT|modbus-tcp:PORT [--listen-address ADDR] [--gateway-exceptions]]
//                [--baud B] [--realtime] [--turnaround MS] [--fault RULE]... [--seed N]
//                [--verbose]
//   kv-drive-sim --drive MODEL:STATION [--drive MODEL:STATION]... [options as above]
//   kv-drive-sim --list-parameters KV-300|KV-200S|KV-200|KV-100|all
//
// --model with --station (1 unless given) is one drive, as it always was; --stations
// "1-8", "1,3,5" or "1-4,7" puts a drive of the model at each station, and every --drive
// one more of its model (KV-300:1, KV-200S:2). The drives share the line: each answers
// only what is addressed to its station, none answers a broadcast, and the one-byte
// station query collides into bytes that name no station when several drives answer it.
// KV-100 (the character link, no stations) is one drive alone. A fault rule with
// station=N hits that drive only; without it every drive has the rule.
//
// Prints two lines, then serves the drives until Ctrl-C:
//   1. where to reach them: the device path of the pty ("/dev/pts/3"), or with --listen
//      the address it listens on with the real port ("tcp://127.0.0.1:40123",
//      "modbus-tcp://[::1]:502"; PORT 0 picks a free one);
//   2. the discovery links that point at the pty, one per drive (its model and station in
//      its name), separated by tabs; empty with --no-link and with --listen (the port
//      lists find drives on a pty only).
// --listen tcp: carries the line's bytes as they are, as a serial device server passes
// them on; --listen modbus-tcp: is the register protocol through a Modbus TCP gateway
// (not for KV-100; the unit id is the station; with --gateway-exceptions a request no
// drive answers gets exception 11, as most gateways send). Both bind 127.0.0.1 unless
// --listen-address gives another IPv4 or IPv6 address, and serve one client at a time.
// Commands on standard input: "alarm CODE", "reset", "servo on", "servo off", "status",
// "quit"; each but quit takes "station=N" to act on one drive, and without it acts on
// every drive of the line.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "link/station_address.h"
#include "models/parameter_listing.h"
#include "sim/discovery_link.h"
#include "sim/line_drives.h"
#include "sim/listening_socket.h"
#include "sim/network_drive.h"
#include "sim/simulated_drive.h"

namespace {

using namespace tarvo;

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int /*signal*/) {
  g_stop = 1;
}

constexpr const char* kUsage =
    "usage: kv-drive-sim --model KV-300|KV-200S|KV-200|KV-100\n"
    "                    [--station N | --stations LIST] [--drive MODEL:STATION]...\n"
    "                    [--link PATH | --no-link]\n"
    "                    [--listen tcp:PORT|modbus-tcp:PORT [--listen-address ADDR]\n"
    "                     [--gateway-exceptions]]\n"
    "                    [--baud B] [--realtime] [--turnaround MS]\n"
    "                    [--fault RULE]... [--seed N] [--verbose]\n"
    "       kv-drive-sim --drive MODEL:STATION... [the options above]\n"
    "       kv-drive-sim --list-parameters KV-300|KV-200S|KV-200|KV-100|all\n"
    "prints two lines: the pty's device path (with --listen: tcp://HOST:PORT or\n"
    "  modbus-tcp://HOST:PORT, the real port), then the discovery links, one per drive,\n"
    "  tab-separated (empty with --no-link or --listen)\n"
    "several drives share one line: --stations 1-8, 1,3,5 or 1-4,7 (drives of --model),\n"
    "  --drive MODEL:STATION for each further drive (up to 31, stations 1..247); each\n"
    "  answers its own station only; KV-100 has no stations and stays alone; --link\n"
    "  names the link of one drive only\n"
    "--listen tcp:PORT: the line's bytes in a TCP stream, as a serial device server\n"
    "  passes them; modbus-tcp:PORT: the register protocol through a Modbus TCP gateway\n"
    "  (not KV-100); PORT 0 picks a free port; bound to 127.0.0.1 unless --listen-address\n"
    "  gives an IPv4 or IPv6 address; one client at a time\n"
    "--gateway-exceptions: with --listen modbus-tcp, a request no drive answers gets the\n"
    "  exception a gateway sends then (11, target device failed to respond)\n"
    "fault rules: KIND:WHEN[,OPTION=VALUE...] with KIND one of bad-check, no-reply,\n"
    "  truncate (keep=N), split (chunks=N,gap=MS), garbage (bytes=N), delay (ms=MS),\n"
    "  exception, refuse, cable-pulled (after=N), alarm (code=C);\n"
    "  with --listen also close-mid-reply (keep=N);\n"
    "  with --listen modbus-tcp also wrong-transaction, wrong-unit, short-length;\n"
    "  WHEN n=N, every=N or p=PROBABILITY; station=N: the drive at station N only\n"
    "commands on standard input: alarm CODE, reset, servo on|off, status, quit; each but\n"
    "  quit acts on every drive, or with station=N on that one\n";

int usageError(const std::string& message) {
  std::cerr << "kv-drive-sim: " << message << "\n" << kUsage;
  return 2;
}

bool parseInt(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= low && out <= high;
}

int listParameters(const std::string& which) {
  models::writeParameterListHeader(std::cout);
  if (which == "all") {
    for (const models::Model model : models::kAllModels) {
      models::writeParameterList(std::cout, model);
    }
    return 0;
  }
  const auto model = models::modelFromName(which);
  if (!model) {
    return usageError("unknown model \"" + which + "\"");
  }
  models::writeParameterList(std::cout, *model);
  return 0;
}

// "tcp:5020" or "modbus-tcp:0": the line and the port to listen on.
std::optional<sim::ListenOptions> parseListen(const std::string& text) {
  const auto colon = text.find(':');
  long port = 0;
  if (colon == std::string::npos || !parseInt(text.substr(colon + 1), 0, 65535, port)) {
    return std::nullopt;
  }
  sim::ListenOptions listen;
  const std::string scheme = text.substr(0, colon);
  if (scheme == sim::schemeOf(sim::NetworkLine::RawTcp)) {
    listen.line = sim::NetworkLine::RawTcp;
  } else if (scheme == sim::schemeOf(sim::NetworkLine::ModbusTcp)) {
    listen.line = sim::NetworkLine::ModbusTcp;
  } else {
    return std::nullopt;
  }
  listen.port = static_cast<std::uint16_t>(port);
  return listen;
}

// Why the drive's line cannot take `rule`: close-mid-reply needs a connection to close,
// the MBAP faults a header to change. Empty when it can.
std::string faultMisfit(const sim::FaultRule& rule,
                        const std::optional<sim::ListenOptions>& listen) {
  const std::string name(sim::faultName(rule.kind));
  switch (sim::faultReach(rule.kind)) {
    case sim::FaultReach::AnyLine:
      return {};
    case sim::FaultReach::NetworkConnection:
      return listen ? std::string() : "fault " + name + " needs --listen";
    case sim::FaultReach::MbapFrames:
      return listen && listen->line == sim::NetworkLine::ModbusTcp
                 ? std::string()
                 : "fault " + name + " needs --listen modbus-tcp:PORT";
  }
  return {};
}

// A line typed on standard input, taken apart: "alarm 3 station=2".
struct OperatorCommand {
  std::string name;                    // "alarm", "reset", "servo", "status"
  std::string argument;                // the alarm code, "on" or "off"
  std::optional<std::string> station;  // the one drive it acts on; none: every drive
};

OperatorCommand operatorCommandOf(const std::string& text) {
  std::istringstream words(text);
  OperatorCommand command;
  for (std::string word; words >> word;) {
    if (word.starts_with("station=")) {
      command.station = word.substr(std::string_view("station=").size());
    } else if (command.name.empty()) {
      command.name = word;
    } else if (command.argument.empty()) {
      command.argument = word;
    }
  }
  return command;
}

// Runs a command known to be well formed on `drive`; `prefix` starts the line it prints
// (the drive's station on a line of several).
void runCommandOn(sim::DriveAccess& drive, const OperatorCommand& command,
                  const std::string& prefix) {
  if (command.name == "alarm") {
    const int code = std::stoi(command.argument);
    drive.raiseAlarm(code);
    std::cout << prefix << "alarm " << code << " raised\n";
  } else if (command.name == "reset") {
    drive.resetAlarm();
    std::cout << prefix << "alarm reset\n";
  } else if (command.name == "servo") {
    const bool on = command.argument == "on";
    drive.setServoOn(on);
    std::cout << prefix << "servo " << (on ? "on" : "off") << "\n";
  } else if (command.name == "status") {
    drive.withDrive([](sim::DriveModel& model) {
      std::cout << "station " << int{model.station()} << ", speed " << model.motorSpeed()
                << " rpm, alarm " << model.presentAlarm() << ", servo "
                << (model.servoOn() ? "on" : "off") << "\n";
    });
  }
}

// One line from standard input, on the drive its "station=N" names or on every drive of
// the line.
void runCommand(sim::SharedDriveLine& line, const std::string& text) {
  const OperatorCommand command = operatorCommandOf(text);
  const bool known = command.name == "alarm" || command.name == "reset" ||
                     command.name == "servo" || command.name == "status";
  long code = 0;
  if (!known) {
    if (!command.name.empty() || command.station) {
      std::cout << "commands: alarm CODE, reset, servo on|off, status, quit; each but quit "
                   "with station=N for one drive\n";
    }
  } else if (command.name == "alarm" && !parseInt(command.argument, 0, 99, code)) {
    std::cout << "usage: alarm CODE [station=N]\n";
  } else {
    std::vector<sim::DriveAccess*> drives;
    if (command.station) {
      try {
        drives.push_back(&line.drive(link::stationFromText(*command.station).value_or(0)));
      } catch (const std::out_of_range&) {
        std::cout << "no drive at station " << *command.station << "\n";
      }
    } else {
      for (std::size_t i = 0; i < line.driveCount(); ++i) {
        drives.push_back(&line.driveAt(i));
      }
    }
    for (sim::DriveAccess* drive : drives) {
      // On a line of one drive the answers stay as they always were.
      const std::string prefix =
          line.driveCount() > 1 ? "station " + std::to_string(drive->station()) + ": " : "";
      runCommandOn(*drive, command, prefix);
    }
  }
  std::cout.flush();
}

// The drives of the line the arguments describe: --model's (at --station, or at each of
// --stations), then each --drive.
std::vector<sim::LineDrive> lineDrives(const std::optional<sim::LineDrive>& modelDrive,
                                       const std::vector<std::uint8_t>& stations,
                                       const std::vector<sim::LineDrive>& moreDrives) {
  std::vector<sim::LineDrive> drives;
  if (modelDrive && stations.empty()) {
    drives.push_back(*modelDrive);
  }
  for (const std::uint8_t station : stations) {
    drives.push_back({modelDrive->model, station});
  }
  drives.insert(drives.end(), moreDrives.begin(), moreDrives.end());
  return drives;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::SimulatorOptions options;
  bool haveModel = false;
  bool haveStation = false;
  std::vector<std::uint8_t> stations;      // --stations
  std::vector<sim::LineDrive> moreDrives;  // each --drive
  bool makeLink = true;
  std::string linkPath;
  std::optional<sim::ListenOptions> listen;
  std::optional<std::string> listenAddress;
  bool verbose = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    long number = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--list-parameters" && hasValue) {
      return listParameters(args[++i]);
    }
    if (arg == "--model" && hasValue) {
      const auto model = models::modelFromName(args[++i]);
      if (!model) {
        return usageError("unknown model \"" + args[i] + "\"");
      }
      options.model = *model;
      haveModel = true;
    } else if (arg == "--station" && hasValue) {
      const auto station = link::stationFromText(args[++i]);
      if (!station) {
        return usageError("station must be " + std::to_string(link::kLowestStation) + ".." +
                          std::to_string(link::kHighestStation));
      }
      options.station = *station;
      haveStation = true;
    } else if (arg == "--stations" && hasValue) {
      const sim::ParsedStations parsed = sim::parseStationList(args[++i]);
      if (!parsed.error.empty()) {
        return usageError(parsed.error);
      }
      stations = parsed.stations;
    } else if (arg == "--drive" && hasValue) {
      const sim::ParsedLineDrive parsed = sim::parseLineDrive(args[++i]);
      if (!parsed.drive) {
        return usageError(parsed.error);
      }
      moreDrives.push_back(*parsed.drive);
    } else if (arg == "--link" && hasValue) {
      linkPath = args[++i];
    } else if (arg == "--no-link") {
      makeLink = false;
    } else if (arg == "--listen" && hasValue) {
      listen = parseListen(args[++i]);
      if (!listen) {
        return usageError("--listen takes tcp:PORT or modbus-tcp:PORT, PORT 0..65535");
      }
    } else if (arg == "--listen-address" && hasValue) {
      listenAddress = args[++i];
      if (!sim::ListeningSocket::isAddressLiteral(*listenAddress)) {
        return usageError("--listen-address takes an IPv4 or IPv6 address, not \"" +
                          *listenAddress + "\"");
      }
    } else if (arg == "--baud" && hasValue) {
      if (!parseInt(args[++i], 300, 1000000, number)) {
        return usageError("baud must be 300..1000000");
      }
      options.baud = static_cast<int>(number);
    } else if (arg == "--realtime") {
      options.realtime = true;
    } else if (arg == "--turnaround" && hasValue) {
      if (!parseInt(args[++i], 0, 10000, number)) {
        return usageError("turnaround must be 0..10000 ms");
      }
      options.turnaroundMs = static_cast<int>(number);
    } else if (arg == "--fault" && hasValue) {
      const sim::ParsedRule parsed = sim::parseFaultRule(args[++i]);
      if (!parsed.rule) {
        return usageError(parsed.error);
      }
      options.faults.push_back(*parsed.rule);
    } else if (arg == "--seed" && hasValue) {
      if (!parseInt(args[++i], 0, 0x7FFFFFFF, number)) {
        return usageError("seed must be a whole number");
      }
      options.seed = static_cast<std::uint32_t>(number);
    } else if (arg == "--gateway-exceptions") {
      options.gatewayExceptions = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      return usageError("unknown or incomplete argument \"" + arg + "\"");
    }
  }
  if (!haveModel && moreDrives.empty()) {
    return usageError("--model or --drive is required");
  }
  if (!stations.empty() && (haveStation || !haveModel)) {
    return usageError(haveStation ? "--station and --stations do not go together"
                                  : "--stations goes with --model");
  }
  if (haveStation && !haveModel) {
    return usageError("--station goes with --model (--drive names its own station)");
  }
  const std::vector<sim::LineDrive> drives = lineDrives(
      haveModel ? std::optional(sim::LineDrive{options.model, options.station}) : std::nullopt,
      stations, moreDrives);
  if (const std::string misfit = sim::lineMisfit(drives); !misfit.empty()) {
    return usageError(misfit);
  }
  if (drives.size() > 1 && !linkPath.empty()) {
    return usageError(
        "--link names one link; a line of several drives announces one per "
        "drive in the discovery folder");
  }
  if (listenAddress && !listen) {
    return usageError("--listen-address goes with --listen");
  }
  if (options.gatewayExceptions && (!listen || listen->line != sim::NetworkLine::ModbusTcp)) {
    return usageError("--gateway-exceptions goes with --listen modbus-tcp:PORT");
  }
  if (listen) {
    if (listenAddress) {
      listen->address = *listenAddress;
    }
    for (const sim::LineDrive& drive : drives) {
      if (listen->line == sim::NetworkLine::ModbusTcp && models::usesCharacterLink(drive.model)) {
        return usageError("modbus-tcp carries the register protocol; " +
                          std::string(models::modelName(drive.model)) +
                          " speaks the character link (use tcp:PORT)");
      }
    }
    if (!linkPath.empty()) {
      return usageError("--link names a link to a pty; a drive with --listen has none");
    }
    makeLink = false;
  }
  for (const sim::FaultRule& rule : options.faults) {
    if (const std::string misfit = faultMisfit(rule, listen); !misfit.empty()) {
      return usageError(misfit);
    }
    const auto aimedAt = [&rule](const sim::LineDrive& drive) {
      return drive.station == *rule.station;
    };
    if (rule.station && std::none_of(drives.begin(), drives.end(), aimedAt)) {
      return usageError("fault " + std::string(sim::faultName(rule.kind)) + " aims at station " +
                        std::to_string(*rule.station) + ", where no drive is");
    }
  }
  std::mutex outputMutex;
  if (verbose) {
    options.log = [&outputMutex](const std::string& line) {
      const std::lock_guard lock(outputMutex);
      std::cerr << line << std::endl;
    };
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);

  std::unique_ptr<sim::SharedDriveLine> line;
  std::string reachedAt;  // the first line: the pty's device path or the listening address
  if (listen) {
    try {
      auto networkDrive = std::make_unique<sim::NetworkDrive>(options, drives, *listen);
      reachedAt = networkDrive->address();
      line = std::move(networkDrive);
    } catch (const std::exception& error) {
      std::cerr << "kv-drive-sim: cannot listen on " << listen->address << " port " << listen->port
                << ": " << error.what() << "\n";
      return 1;
    }
  } else {
    try {
      auto ptyDrive = std::make_unique<sim::SimulatedDrive>(options, drives);
      reachedAt = ptyDrive->devicePath();
      line = std::move(ptyDrive);
    } catch (const std::exception& error) {
      std::cerr << "kv-drive-sim: cannot open a pseudo-terminal: " << error.what() << "\n";
      return 1;
    }
  }
  // One link per drive, all to the one pty: each names its drive's model and station, so
  // the port lists offer every drive of the line as they offer a drive alone.
  std::vector<std::string> linkPaths;
  if (makeLink && !linkPath.empty()) {
    linkPaths.push_back(linkPath);
  } else if (makeLink) {
    if (const auto folder = sim::discoveryDirectory()) {
      for (const sim::LineDrive& drive : drives) {
        linkPaths.push_back(*folder + "/" +
                            sim::discoveryLinkName(models::modelName(drive.model), drive.station,
                                                   static_cast<long>(getpid())));
      }
    }
  }
  std::string linksLine;
  for (std::string& path : linkPaths) {
    if (!sim::createDiscoveryLink(path, reachedAt)) {
      std::cerr << "kv-drive-sim: cannot create the link " << path << "\n";
      path.clear();
    } else {
      linksLine += (linksLine.empty() ? "" : "\t") + path;
    }
  }
  std::cout << reachedAt << "\n" << linksLine << "\n";
  std::cout.flush();

  std::string pending;
  bool inputOpen = true;
  while (g_stop == 0) {
    pollfd watched{STDIN_FILENO, POLLIN, 0};
    if (!inputOpen || poll(&watched, 1, 100) <= 0) {
      if (!inputOpen) {
        poll(nullptr, 0, 100);
      }
      continue;
    }
    char chunk[256];
    const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
    if (count <= 0) {
      inputOpen = false;  // no operator: keep serving until a signal
      continue;
    }
    pending.append(chunk, static_cast<std::size_t>(count));
    for (auto newline = pending.find('\n'); newline != std::string::npos;
         newline = pending.find('\n')) {
      const std::string text = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (text == "quit" || text == "exit") {
        g_stop = 1;
        break;
      }
      runCommand(*line, text);
    }
  }
  line.reset();  // stops serving before the links go
  for (const std::string& path : linkPaths) {
    if (!path.empty()) {
      sim::removeDiscoveryLink(path);
    }
  }
  return 0;
}
