#pragma once

#include <optional>
#include <span>
#include <string>

#include "models/link_profile.h"

// What "OK" of the link settings dialog keeps: a list with a picked item sets its
// setting; a list left without a pick, or whose text was typed in, leaves the setting as
// it was. The one exception is the port list, which also takes a typed device path
// (a USB adapter, a simulated drive's link) or network port (tcp://HOST:PORT,
// rfc2217://HOST:PORT, modbus-tcp://HOST:PORT), checked when the port is opened.
namespace tarvo::loader {

struct LinkSettingsChoice {
  std::optional<std::size_t> port;  // picked index of each list, if any
  std::optional<std::size_t> baud;
  std::optional<std::size_t> dataBits;
  std::optional<std::size_t> parity;
  std::optional<std::size_t> stopBits;
  std::optional<std::size_t> flow;
  std::string typedPort;  // port list text when no item is picked
};

struct PortChoice {
  models::LinkSettings settings;
  std::string devicePath;  // a typed path or network port; empty: the port number applies
  // The wait for each reply the user chose (0: the standard one, plus a network's
  // allowance).
  int responseWaitMs = 0;
};

PortChoice applyChoice(const PortChoice& current, const LinkSettingsChoice& choice,
                       std::span<const std::uint32_t> baudRates);

}  // namespace tarvo::loader
