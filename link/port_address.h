#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the port a user typed names: a serial device, or a drive behind the network.
//   tcp://HOST:PORT         the line's bytes as they are, in a TCP stream
//   rfc2217://HOST:PORT     a telnet connection whose server sets up the serial line
//                           for us (baud rate, framing, flow control)
//   modbus-tcp://HOST:PORT  the register protocol through a Modbus TCP gateway
// Nothing here opens anything; the run-time ports take the parsed address.
namespace tarvo::link {

enum class PortKind : std::uint8_t { Serial, RawTcp, Rfc2217, ModbusTcp };

struct NetworkAddress {
  PortKind kind = PortKind::RawTcp;
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  std::uint16_t port = 0;
};

struct PortAddress {
  PortKind kind = PortKind::Serial;
  NetworkAddress network;  // filled only for the network kinds
  std::string error;       // not empty: the text is no address; says why, in English

  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads a typed port text. Text without "://" is a serial device (or a port number) and
// gives a Serial result with no error. "tcp://HOST:PORT", "rfc2217://HOST:PORT" and
// "modbus-tcp://HOST:PORT" give the network address: the scheme in any case, HOST a name,
// an IPv4 address or an IPv6 address in brackets ("[::1]", a zone after '%' allowed),
// PORT 1..65535; blanks around the whole text are ignored and one trailing "/" is
// allowed. Any other text with "://" gives an error that says what is wrong (unknown
// kind, no host, no port, port not a number or out of range, stray text such as a path
// or user info) and shows the accepted forms.
PortAddress parsePortAddress(std::string_view text);

// The address in its canonical form: lower-case scheme, IPv6 in brackets, no trailing
// "/" ("tcp://host:502", "rfc2217://[::1]:2217"). Empty for the Serial kind.
std::string networkAddressText(const NetworkAddress& address);

// The scheme of a kind ("tcp", "rfc2217", "modbus-tcp"); empty for Serial.
std::string_view schemeOf(PortKind kind);

}  // namespace tarvo::link
