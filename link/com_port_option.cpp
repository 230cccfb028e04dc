/*
 * Builds the client's RFC 2217 subnegotiations that set up a serial line behind a telnet server,
 * and reads the number out of the server's answers. The three code functions map the line enums to
 * the option's one-byte codes. comPortCommand wraps a command and its value between IAC SB and IAC
 * SE, escaping the value. comPortSettingCommands joins the five setting commands into one buffer,
 * in a fixed order.
 */
#include "link/com_port_option.h"

#include <array>

#include "link/telnet_stream.h"

namespace tarvo::link {

std::uint8_t comPortParityCode(LineParity parity) {
  switch (parity) {
    case LineParity::None:
      return 1;
    case LineParity::Odd:
      return 2;
    case LineParity::Even:
      return 3;
    case LineParity::Mark:
      return 4;
    case LineParity::Space:
      return 5;
  }
  // Only a value outside the enum gets here; it falls back to the code for no parity, as the
  // stop-size and control mappings below fall back to their first code.
  return 1;
}

std::uint8_t comPortStopSizeCode(LineStopBits stopBits) {
  switch (stopBits) {
    case LineStopBits::One:
      return 1;
    case LineStopBits::Two:
      return 2;
    case LineStopBits::OneAndHalf:
      return 3;
  }
  return 1;
}

std::uint8_t comPortControlCode(LineFlow flow) {
  switch (flow) {
    case LineFlow::None:
      return 1;
    case LineFlow::XonXoff:
      return 2;
    case LineFlow::Hardware:
      return 3;
  }
  return 1;
}

std::vector<std::uint8_t> comPortCommand(std::uint8_t command,
                                         std::span<const std::uint8_t> value) {
  std::vector<std::uint8_t> frame = {kTelnetIac, kTelnetSb, kComPortOption, command};
  // Only the value is escaped, so the framing IAC bytes stay single. A baud of 255 (00 00 00 FF)
  // goes out as 00 00 00 FF FF.
  const std::vector<std::uint8_t> escaped = telnetEscape(value);
  frame.insert(frame.end(), escaped.begin(), escaped.end());
  frame.push_back(kTelnetIac);
  frame.push_back(kTelnetSe);
  return frame;
}

std::vector<std::uint8_t> comPortSettingCommands(const LineSettings& settings) {
  // The baud rate is split most significant byte first: 9600 (0x2580) becomes 00 00 25 80.
  const std::array<std::uint8_t, 4> baud = {
      static_cast<std::uint8_t>(settings.baud >> 24U),
      static_cast<std::uint8_t>((settings.baud >> 16U) & 0xFFU),
      static_cast<std::uint8_t>((settings.baud >> 8U) & 0xFFU),
      static_cast<std::uint8_t>(settings.baud & 0xFFU),
  };
  const std::array<std::uint8_t, 1> dataSize = {settings.dataBits};
  const std::array<std::uint8_t, 1> parity = {comPortParityCode(settings.parity)};
  const std::array<std::uint8_t, 1> stopSize = {comPortStopSizeCode(settings.stopBits)};
  const std::array<std::uint8_t, 1> control = {comPortControlCode(settings.flow)};

  std::vector<std::uint8_t> commands;
  for (const auto& command :
       {comPortCommand(kSetBaudRate, baud), comPortCommand(kSetDataSize, dataSize),
        comPortCommand(kSetParity, parity), comPortCommand(kSetStopSize, stopSize),
        comPortCommand(kSetControl, control)}) {
    commands.insert(commands.end(), command.begin(), command.end());
  }
  return commands;
}

std::optional<std::uint32_t> noticeNumber(const ComPortNotice& notice) {
  // Only the baud-rate answer is four bytes long. Every other command, kPurgeData included, must
  // carry exactly one byte, or there is no number.
  const std::size_t expectedLength = notice.command == kSetBaudRate ? 4 : 1;
  if (notice.value.size() != expectedLength) {
    return std::nullopt;
  }
  std::uint32_t number = 0;
  for (std::uint8_t byte : notice.value) {
    // The bytes are shifted in most significant first, so 00 00 25 80 reads back as 9600.
    number = (number << 8U) | byte;
  }
  return number;
}

}  // namespace tarvo::link
