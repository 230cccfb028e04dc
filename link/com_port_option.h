#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The telnet COM-PORT-OPTION (RFC 2217), client side: how a client asks a telnet server
// that owns a serial line (ser2net on Linux, a serial device server) to set the line up,
// and what the server answers. Each setting travels as a subnegotiation
// IAC SB COM-PORT-OPTION <command> <value> IAC SE; the server answers with the command
// code plus 100 and the value it actually set.
namespace tarvo::link {

inline constexpr std::uint8_t kComPortOption = 44;

// Command codes from client to server. The server's answers carry the same code + 100.
inline constexpr std::uint8_t kSetBaudRate = 1;  // four bytes, most significant first
inline constexpr std::uint8_t kSetDataSize = 2;  // one byte: 5..8 bits
inline constexpr std::uint8_t kSetParity = 3;    // one byte: comPortParityCode
inline constexpr std::uint8_t kSetStopSize = 4;  // one byte: comPortStopSizeCode
inline constexpr std::uint8_t kSetControl = 5;   // one byte: comPortControlCode
inline constexpr std::uint8_t kPurgeData = 12;   // one byte: 1 receive, 2 transmit, 3 both
inline constexpr std::uint8_t kServerCodeOffset = 100;

enum class LineParity : std::uint8_t { None, Odd, Even, Mark, Space };
enum class LineStopBits : std::uint8_t { One, Two, OneAndHalf };
enum class LineFlow : std::uint8_t { None, XonXoff, Hardware };

// What the serial line behind the server is set to. A zero baud rate or data size asks
// the server for its current value instead of setting one.
struct LineSettings {
  std::uint32_t baud = 9600;
  std::uint8_t dataBits = 8;
  LineParity parity = LineParity::None;
  LineStopBits stopBits = LineStopBits::One;
  LineFlow flow = LineFlow::None;
};

// The values the commands carry: parity 1 none, 2 odd, 3 even, 4 mark, 5 space; stop
// size 1 one bit, 2 two bits, 3 one and a half; control 1 none, 2 XON/XOFF, 3 hardware
// (the flow control of data leaving the server's port).
std::uint8_t comPortParityCode(LineParity parity);
std::uint8_t comPortStopSizeCode(LineStopBits stopBits);
std::uint8_t comPortControlCode(LineFlow flow);

// One COM-PORT-OPTION subnegotiation: IAC SB 44 `command` `value` IAC SE, with every
// 0xFF of the value doubled as telnet requires inside a subnegotiation.
std::vector<std::uint8_t> comPortCommand(std::uint8_t command, std::span<const std::uint8_t> value);

// The five commands that set the line to `settings`, in this order: baud rate, data
// size, parity, stop size, flow control. Sent once the opening is out.
std::vector<std::uint8_t> comPortSettingCommands(const LineSettings& settings);

// The server's answer to a command: `command` is its client-side code (the server's code
// less kServerCodeOffset), `value` its bytes with telnet's doubling undone.
struct ComPortNotice {
  std::uint8_t command = 0;
  std::vector<std::uint8_t> value;

  bool operator==(const ComPortNotice&) const = default;
};

// The number an answer to a setting carries: the four-byte baud rate for kSetBaudRate,
// the one-byte code for the others. None when the value has another length.
std::optional<std::uint32_t> noticeNumber(const ComPortNotice& notice);

}  // namespace tarvo::link
