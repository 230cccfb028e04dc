/*
 * Parses the command-line arguments into a start target and checks each option against the model's
 * profile. Options come in name-value pairs in any order. The first problem ends the parse with an
 * error and no target, and a repeated option overwrites its earlier value.
 */
#include "apps/loader/start_options.h"

#include <algorithm>
#include <charconv>

#include "link/station_address.h"

namespace tarvo::loader {
namespace {

std::optional<std::uint32_t> wholeNumber(const std::string& text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects empty text, a value past the uint32 range and trailing characters, so "9600x" and "-1"
  // both give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

StartOptions readStartOptions(const std::vector<std::string>& arguments,
                              const models::ModelProfile& profile) {
  StartOptions options;
  if (arguments.empty()) {
    return options;
  }
  StartTarget target;
  // Returns a copy of options with the target cleared, so the caller sees either a target or an
  // error, never both.
  const auto fail = [&options](std::string reason) {
    options.target.reset();
    options.error = std::move(reason);
    return options;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name != "--port" && name != "--baud" && name != "--station") {
      return fail("unknown option " + name + " (the loader takes --port, --baud and --station)");
    }
    if (i + 1 == arguments.size()) {
      return fail(name + " needs a value");
    }
    const std::string& value = arguments[++i];
    if (name == "--port") {
      if (value.empty()) {
        return fail("--port needs a port");
      }
      target.port = value;
    } else if (name == "--baud") {
      const auto rate = wholeNumber(value);
      const auto rates = profile.link.settingsDialog.baudRates;
      // The rate must be one that this model's settings dialog lists.
      if (!rate || std::find(rates.begin(), rates.end(), *rate) == rates.end()) {
        return fail("--baud " + value + " is not a rate this drive offers");
      }
      target.baud = *rate;
    } else {
      if (!models::addressesStations(profile.link)) {
        return fail(std::string(profile.driveName) +
                    " has no station addresses: leave out --station");
      }
      target.station = link::stationFromText(value);
      if (!target.station) {
        return fail("--station " + value + " is not a station (1 to 247)");
      }
    }
  }
  // --baud or --station given alone is refused, because a port is always needed.
  if (target.port.empty()) {
    return fail("--port is needed with --baud and --station");
  }
  options.target = std::move(target);
  return options;
}

}  // namespace tarvo::loader
