/*
 * Builds the port choice that the link settings dialog's OK keeps. It starts from a copy of the
 * current choice and overwrites only the settings whose list holds an in-range index; every other
 * setting stays as it was.
 */
#include "apps/loader/link_settings_choice.h"

namespace tarvo::loader {

PortChoice applyChoice(const PortChoice& current, const LinkSettingsChoice& choice,
                       std::span<const std::uint32_t> baudRates) {
  PortChoice result = current;
  models::LinkSettings& settings = result.settings;
  // A picked port number clears any device path, so the number applies again. Typed text is looked
  // at only when no valid item is picked, and text that is neither a path nor a network port
  // changes nothing.
  if (choice.port && *choice.port < models::kCommPortItems.size()) {
    settings.portNumber = static_cast<int>(*choice.port);
    result.devicePath.clear();
  } else if (choice.typedPort.starts_with('/') ||
             choice.typedPort.find("://") != std::string::npos) {
    // A device path or a network port (tcp://, rfc2217://, modbus-tcp://): checked when
    // the port opens, where a malformed address says what is wrong.
    result.devicePath = choice.typedPort;
  }
  if (choice.baud && *choice.baud < baudRates.size()) {
    settings.baudRate = baudRates[*choice.baud];
  }
  if (choice.dataBits && *choice.dataBits < models::kDataBitsItems.size()) {
    // Indexes become counts by offset: data-bits index 0 is 5 bits and index 3 is 8, and stop-bits
    // index 0 is 1 bit.
    settings.dataBits = 5 + static_cast<int>(*choice.dataBits);
  }
  if (choice.parity && *choice.parity < models::kParityItems.size()) {
    settings.parity = static_cast<models::Parity>(*choice.parity);
  }
  if (choice.stopBits && *choice.stopBits < models::kStopBitsItems.size()) {
    settings.stopBits = 1 + static_cast<int>(*choice.stopBits);
  }
  if (choice.flow && *choice.flow < models::kFlowItems.size()) {
    settings.flow = static_cast<models::SoftwareFlow>(*choice.flow);
  }
  return result;
}

}  // namespace tarvo::loader
