#include "link/telnet_stream.h"

#include <utility>

namespace tarvo::link {
namespace {

struct Request {
  std::uint8_t verb;
  std::uint8_t option;
};

// The client's opening, which TelnetReceiver's starting state mirrors.
constexpr std::array<Request, 5> kOpening = {{
    {kTelnetWill, kTelnetBinary},
    {kTelnetDo, kTelnetBinary},
    {kTelnetWill, kTelnetSuppressGoAhead},
    {kTelnetDo, kTelnetSuppressGoAhead},
    {kTelnetWill, kComPortOption},
}};

bool agreedTo(std::uint8_t option) {
  return option == kTelnetBinary || option == kTelnetSuppressGoAhead || option == kComPortOption;
}

void send(std::vector<std::uint8_t>& answer, std::uint8_t verb, std::uint8_t option) {
  answer.insert(answer.end(), {kTelnetIac, verb, option});
}

}  // namespace

std::vector<std::uint8_t> telnetEscape(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> escaped;
  escaped.reserve(data.size());
  for (std::uint8_t byte : data) {
    escaped.push_back(byte);
    if (byte == kTelnetIac) {
      escaped.push_back(kTelnetIac);
    }
  }
  return escaped;
}

std::vector<std::uint8_t> telnetClientOpening() {
  std::vector<std::uint8_t> opening;
  for (const Request& request : kOpening) {
    send(opening, request.verb, request.option);
  }
  return opening;
}

TelnetReceiver::TelnetReceiver() {
  for (const Request& request : kOpening) {
    auto& states = request.verb == kTelnetWill ? m_ours : m_theirs;
    states[request.option] = OptionState::Asked;
  }
}

bool TelnetReceiver::comPortAgreed() const {
  return m_ours[kComPortOption] == OptionState::On;
}

TelnetReceiver::Result TelnetReceiver::feed(std::span<const std::uint8_t> bytes) {
  Result result;
  for (std::uint8_t byte : bytes) {
    switch (m_step) {
      case Step::Data:
        if (byte == kTelnetIac) {
          m_step = Step::Command;
        } else {
          result.data.push_back(byte);
        }
        break;
      case Step::Command:
        takeCommand(byte, result);
        break;
      case Step::Option:
        negotiate(byte, result);
        m_step = Step::Data;
        break;
      case Step::Subnegotiation:
        if (byte == kTelnetIac) {
          m_step = Step::SubCommand;
        } else {
          keepSubnegotiationByte(byte);
        }
        break;
      case Step::SubCommand:
        if (byte == kTelnetIac) {  // a doubled 0xFF in the value
          keepSubnegotiationByte(byte);
          m_step = Step::Subnegotiation;
        } else if (byte == kTelnetSe) {
          endSubnegotiation(result);
          m_step = Step::Data;
        } else {
          // IAC and a command inside a subnegotiation: the server broke it off. The
          // unfinished subnegotiation is dropped and the command taken as it is.
          m_subnegotiation.clear();
          m_subnegotiationTooLong = false;
          takeCommand(byte, result);
        }
        break;
    }
  }
  return result;
}

void TelnetReceiver::takeCommand(std::uint8_t byte, Result& result) {
  switch (byte) {
    case kTelnetIac:  // IAC IAC: a data byte 0xFF
      result.data.push_back(byte);
      m_step = Step::Data;
      break;
    case kTelnetWill:
    case kTelnetWont:
    case kTelnetDo:
    case kTelnetDont:
      m_verb = byte;
      m_step = Step::Option;
      break;
    case kTelnetSb:
      m_subnegotiation.clear();
      m_subnegotiationTooLong = false;
      m_step = Step::Subnegotiation;
      break;
    default:  // NOP, GA, DM, BRK, AYT, ... and a stray SE: nothing to do on a data line
      m_step = Step::Data;
      break;
  }
}

void TelnetReceiver::negotiate(std::uint8_t option, Result& result) {
  // A server DO/DONT is about our side of the option, its WILL/WONT about its own side.
  const bool aboutOurs = m_verb == kTelnetDo || m_verb == kTelnetDont;
  OptionState& state = aboutOurs ? m_ours[option] : m_theirs[option];
  const std::uint8_t agree = aboutOurs ? kTelnetWill : kTelnetDo;
  const std::uint8_t refuse = aboutOurs ? kTelnetWont : kTelnetDont;

  const bool enable = m_verb == kTelnetDo || m_verb == kTelnetWill;
  if (enable) {
    if (!agreedTo(option)) {
      send(result.answer, refuse, option);  // the state stays off
    } else if (state == OptionState::Off) {
      state = OptionState::On;
      send(result.answer, agree, option);
    } else {
      state = OptionState::On;  // confirms our request, or is on already: no answer
    }
    return;
  }

  if (option == kComPortOption) {
    result.comPortRefused = true;
  }
  if (state == OptionState::On) {
    send(result.answer, refuse, option);  // acknowledges turning it off
  }
  state = OptionState::Off;  // a refusal of our request, or off already: no answer
}

void TelnetReceiver::keepSubnegotiationByte(std::uint8_t byte) {
  if (m_subnegotiation.size() < kMaxSubnegotiation) {
    m_subnegotiation.push_back(byte);
  } else {
    m_subnegotiationTooLong = true;
  }
}

void TelnetReceiver::endSubnegotiation(Result& result) {
  // A COM-PORT-OPTION answer: the option, the server's code (client code + 100), the
  // value. Other options, client-side codes and cut-off subnegotiations mean nothing here.
  const bool comPortAnswer = !m_subnegotiationTooLong && m_subnegotiation.size() >= 2 &&
                             m_subnegotiation[0] == kComPortOption &&
                             m_subnegotiation[1] >= kServerCodeOffset;
  if (comPortAnswer) {
    ComPortNotice notice;
    notice.command = static_cast<std::uint8_t>(m_subnegotiation[1] - kServerCodeOffset);
    notice.value.assign(m_subnegotiation.begin() + 2, m_subnegotiation.end());
    result.notices.push_back(std::move(notice));
  }
  m_subnegotiation.clear();
  m_subnegotiationTooLong = false;
}

}  // namespace tarvo::link
