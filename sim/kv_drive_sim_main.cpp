// kv-drive-sim: a simulated KV drive on a pseudo-terminal, or behind a TCP port.
//
//   kv-drive-sim --model KV-300|KV-200S|KV-200|KV-100 [--station N] [--link PATH | --no-link]
//                [--listen tcp:PORT|modbus-tcp:PORT [--listen-address ADDR]]
//                [--baud B] [--realtime] [--turnaround MS] [--fault RULE]... [--seed N]
//                [--verbose]
//   kv-drive-sim --list-parameters KV-300|KV-200S|KV-200|KV-100|all
//
// Prints two lines, then serves the drive until Ctrl-C:
//   1. where to reach the drive: the device path of its pty ("/dev/pts/3"), or with
//      --listen the address it listens on with the real port ("tcp://127.0.0.1:40123",
//      "modbus-tcp://[::1]:502"; PORT 0 picks a free one);
//   2. the discovery link that points at the pty, empty with --no-link and with --listen
//      (the port lists find drives on a pty only).
// --listen tcp: carries the line's bytes as they are, as a serial device server passes
// them on; --listen modbus-tcp: is the register protocol through a Modbus TCP gateway
// (not for KV-100). Both bind 127.0.0.1 unless --listen-address gives another IPv4 or
// IPv6 address, and serve one client at a time.
// Commands on standard input: "alarm CODE", "reset", "servo on", "servo off", "status",
// "quit".
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "link/station_address.h"
#include "models/parameter_listing.h"
#include "sim/discovery_link.h"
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
    "usage: kv-drive-sim --model KV-300|KV-200S|KV-200|KV-100 [--station N]\n"
    "                    [--link PATH | --no-link]\n"
    "                    [--listen tcp:PORT|modbus-tcp:PORT [--listen-address ADDR]]\n"
    "                    [--baud B] [--realtime] [--turnaround MS]\n"
    "                    [--fault RULE]... [--seed N] [--verbose]\n"
    "       kv-drive-sim --list-parameters KV-300|KV-200S|KV-200|KV-100|all\n"
    "prints two lines: the pty's device path (with --listen: tcp://HOST:PORT or\n"
    "  modbus-tcp://HOST:PORT, the real port), then the discovery link (empty with\n"
    "  --no-link or --listen)\n"
    "--listen tcp:PORT: the line's bytes in a TCP stream, as a serial device server\n"
    "  passes them; modbus-tcp:PORT: the register protocol through a Modbus TCP gateway\n"
    "  (not KV-100); PORT 0 picks a free port; bound to 127.0.0.1 unless --listen-address\n"
    "  gives an IPv4 or IPv6 address; one client at a time\n"
    "fault rules: KIND:WHEN[,OPTION=VALUE...] with KIND one of bad-check, no-reply,\n"
    "  truncate (keep=N), split (chunks=N,gap=MS), garbage (bytes=N), delay (ms=MS),\n"
    "  exception, refuse, cable-pulled (after=N), alarm (code=C);\n"
    "  with --listen also close-mid-reply (keep=N);\n"
    "  with --listen modbus-tcp also wrong-transaction, wrong-unit, short-length;\n"
    "  WHEN n=N, every=N or p=PROBABILITY\n";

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

void runCommand(sim::DriveAccess& drive, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "alarm") {
    int code = 0;
    if (words >> code) {
      drive.raiseAlarm(code);
      std::cout << "alarm " << code << " raised\n";
    } else {
      std::cout << "usage: alarm CODE\n";
    }
  } else if (command == "reset") {
    drive.resetAlarm();
    std::cout << "alarm reset\n";
  } else if (command == "servo") {
    std::string state;
    words >> state;
    drive.setServoOn(state == "on");
    std::cout << "servo " << (state == "on" ? "on" : "off") << "\n";
  } else if (command == "status") {
    drive.withDrive([](sim::DriveModel& model) {
      std::cout << "station " << int{model.station()} << ", speed " << model.motorSpeed()
                << " rpm, alarm " << model.presentAlarm() << ", servo "
                << (model.servoOn() ? "on" : "off") << "\n";
    });
  } else if (!command.empty()) {
    std::cout << "commands: alarm CODE, reset, servo on|off, status, quit\n";
  }
  std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sim::SimulatorOptions options;
  bool haveModel = false;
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
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      return usageError("unknown or incomplete argument \"" + arg + "\"");
    }
  }
  if (!haveModel) {
    return usageError("--model is required");
  }
  if (listenAddress && !listen) {
    return usageError("--listen-address goes with --listen");
  }
  if (listen) {
    if (listenAddress) {
      listen->address = *listenAddress;
    }
    if (listen->line == sim::NetworkLine::ModbusTcp && models::usesCharacterLink(options.model)) {
      return usageError("modbus-tcp carries the register protocol; " +
                        std::string(models::modelName(options.model)) +
                        " speaks the character link (use tcp:PORT)");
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

  std::unique_ptr<sim::DriveAccess> drive;
  std::string reachedAt;  // the first line: the pty's device path or the listening address
  if (listen) {
    try {
      auto networkDrive = std::make_unique<sim::NetworkDrive>(options, *listen);
      reachedAt = networkDrive->address();
      drive = std::move(networkDrive);
    } catch (const std::exception& error) {
      std::cerr << "kv-drive-sim: cannot listen on " << listen->address << " port " << listen->port
                << ": " << error.what() << "\n";
      return 1;
    }
  } else {
    try {
      auto ptyDrive = std::make_unique<sim::SimulatedDrive>(options);
      reachedAt = ptyDrive->devicePath();
      drive = std::move(ptyDrive);
    } catch (const std::exception& error) {
      std::cerr << "kv-drive-sim: cannot open a pseudo-terminal: " << error.what() << "\n";
      return 1;
    }
  }
  if (makeLink && linkPath.empty()) {
    if (const auto folder = sim::discoveryDirectory()) {
      linkPath = *folder + "/" +
                 sim::discoveryLinkName(models::modelName(options.model), options.station,
                                        static_cast<long>(getpid()));
    }
  }
  if (makeLink && !linkPath.empty() && !sim::createDiscoveryLink(linkPath, reachedAt)) {
    std::cerr << "kv-drive-sim: cannot create the link " << linkPath << "\n";
    linkPath.clear();
  }
  std::cout << reachedAt << "\n" << (makeLink ? linkPath : std::string()) << "\n";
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
      const std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (line == "quit" || line == "exit") {
        g_stop = 1;
        break;
      }
      runCommand(*drive, line);
    }
  }
  drive.reset();  // stops serving before the link goes
  if (!linkPath.empty()) {
    sim::removeDiscoveryLink(linkPath);
  }
  return 0;
}
