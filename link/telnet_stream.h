#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "link/com_port_option.h"

// The client side of a telnet connection that carries a serial line's bytes (an
// "rfc2217://" port): the data escaped on the way out, and on the way in the data
// separated from the telnet commands, the option negotiation answered and the
// COM-PORT-OPTION answers collected. Both directions run in binary mode (RFC 856) with
// go-aheads suppressed (RFC 858), so apart from IAC the bytes are the line's bytes:
// CR NUL and CR LF need no special handling. Pure: bytes in, bytes out.
namespace tarvo::link {

// Telnet command bytes (RFC 854).
inline constexpr std::uint8_t kTelnetIac = 255;   // interpret as command
inline constexpr std::uint8_t kTelnetDont = 254;  // the other side is not to use the option
inline constexpr std::uint8_t kTelnetDo = 253;    // the other side is to use the option
inline constexpr std::uint8_t kTelnetWont = 252;  // we do not use the option
inline constexpr std::uint8_t kTelnetWill = 251;  // we use the option
inline constexpr std::uint8_t kTelnetSb = 250;    // subnegotiation begins
inline constexpr std::uint8_t kTelnetSe = 240;    // subnegotiation ends

// Options this client uses.
inline constexpr std::uint8_t kTelnetBinary = 0;           // RFC 856
inline constexpr std::uint8_t kTelnetSuppressGoAhead = 3;  // RFC 858

// Data bytes for the line as they go on the connection: every 0xFF doubled (IAC IAC).
std::vector<std::uint8_t> telnetEscape(std::span<const std::uint8_t> data);

// What the client sends first: IAC WILL BINARY, IAC DO BINARY, IAC WILL SGA, IAC DO SGA,
// IAC WILL COM-PORT-OPTION. The line settings (comPortSettingCommands) follow it.
std::vector<std::uint8_t> telnetClientOpening();

// Reads what the server sends. Starts as a client that has just sent
// telnetClientOpening(); one receiver per connection.
//
// Negotiation follows RFC 1143 without its queue: each option has a state per direction
// (ours: WILL/WONT, the server's: DO/DONT) that is off, asked for, or on. The client
// agrees only to BINARY, SUPPRESS-GO-AHEAD and COM-PORT-OPTION, in either direction, and
// refuses every other option (WONT, DONT). A request that confirms what we asked for, or
// what is already on or off, gets no answer, so two sides can never answer each other
// in a loop. Other commands after IAC (NOP, GA, DM, ...) are dropped.
class TelnetReceiver {
 public:
  // Longest subnegotiation kept (option, command and value); a longer one is dropped.
  static constexpr std::size_t kMaxSubnegotiation = 256;

  struct Result {
    std::vector<std::uint8_t> data;      // the serial line's bytes, unescaped
    std::vector<std::uint8_t> answer;    // negotiation answers the client must send back
    std::vector<ComPortNotice> notices;  // server answers to COM-PORT-OPTION commands
    bool comPortRefused = false;         // the server said DONT or WONT COM-PORT-OPTION
  };

  TelnetReceiver();

  // Bytes as they come, split anywhere (inside IAC sequences and subnegotiations too).
  Result feed(std::span<const std::uint8_t> bytes);

  // The server has agreed to our COM-PORT-OPTION (DO after our WILL).
  [[nodiscard]] bool comPortAgreed() const;

 private:
  enum class OptionState : std::uint8_t { Off, Asked, On };
  enum class Step : std::uint8_t {
    Data,            // bytes are data
    Command,         // after IAC
    Option,          // after IAC WILL/WONT/DO/DONT, awaiting the option byte
    Subnegotiation,  // after IAC SB, collecting up to IAC SE
    SubCommand,      // after IAC inside a subnegotiation
  };

  void takeCommand(std::uint8_t byte, Result& result);
  void negotiate(std::uint8_t option, Result& result);
  void keepSubnegotiationByte(std::uint8_t byte);
  void endSubnegotiation(Result& result);

  Step m_step = Step::Data;
  std::uint8_t m_verb = 0;  // WILL, WONT, DO or DONT awaiting its option
  std::vector<std::uint8_t> m_subnegotiation;
  bool m_subnegotiationTooLong = false;
  std::array<OptionState, 256> m_ours{};    // options we use (WILL), per option byte
  std::array<OptionState, 256> m_theirs{};  // options the server uses (DO)
};

}  // namespace tarvo::link
