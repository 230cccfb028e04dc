/*
 * Parses the port text a user types into a PortAddress. Text without "://" becomes a serial
 * result; text with it must start with one of three scheme names, in any case, followed by a host
 * and a port number. Hosts are checked by small hand-written character tests: a bracketed host
 * goes through isIpv6 and countIpv6Groups, any other through isHostNameOrIpv4. Every refusal is
 * built by refusal(), which quotes the whole trimmed text, gives the reason and appends
 * kAcceptedForms. networkAddressText and schemeOf read the same kSchemes table as the parser, so a
 * scheme listed there is both accepted and printed.
 */
#include "link/port_address.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "link/number_text.h"

namespace tarvo::link {
namespace {

constexpr std::string_view kSchemeSeparator = "://";

// Shown after every refusal, so the user sees what would have been taken.
constexpr std::string_view kAcceptedForms =
    "A network port is written tcp://HOST:PORT, rfc2217://HOST:PORT or "
    "modbus-tcp://HOST:PORT, with HOST a name, an IPv4 address or an IPv6 address in "
    "brackets (as in [::1]) and PORT a number from 1 to 65535.";

struct SchemeName {
  PortKind kind;
  std::string_view scheme;
};

// The one table of scheme names. Each match compares whole names and the names are distinct, so
// the order of the entries does not matter.
constexpr std::array<SchemeName, 3> kSchemes = {{
    {PortKind::RawTcp, "tcp"},
    {PortKind::Rfc2217, "rfc2217"},
    {PortKind::ModbusTcp, "modbus-tcp"},
}};

// ASCII only and independent of locale, so "TCP" and "Tcp" both match "tcp".
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) {
      return false;
    }
  }
  return true;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetterOrDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Empty text gives false, so an empty port or an empty IPv4 part is refused.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) {
      return false;
    }
  }
  return !text.empty();
}

// Four decimal numbers 0..255 joined by dots, each of one to three digits.
bool isIpv4(std::string_view text) {
  // At most three digits keeps each value at or below 999, so it cannot overflow. For example,
  // "10.0.1" ends after three parts and "1.2.3.4.5" after five; both give false.
  int parts = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    if (part.size() > 3 || !allDigits(part)) {
      return false;
    }
    int value = 0;
    for (char c : part) {
      value = value * 10 + (c - '0');
    }
    if (value > 255) {
      return false;
    }
    ++parts;
    if (dot == std::string_view::npos) {
      break;
    }
    text.remove_prefix(dot + 1);
  }
  return parts == 4;
}

// Adds the 16-bit groups of `part` (hex groups of one to four digits joined by ':') to
// `groups`. An IPv4 address may stand for the last two groups when `mayEndInIpv4`.
bool countIpv6Groups(std::string_view part, bool mayEndInIpv4, int& groups) {
  // One side of "::" may be empty, as before the gap in "::1", and then adds no groups.
  if (part.empty()) {
    return true;
  }
  while (true) {
    const std::size_t colon = part.find(':');
    const std::string_view group = part.substr(0, colon);
    const bool last = colon == std::string_view::npos;
    // Only the last group may carry a dot, and only then is it read as an IPv4 address worth two
    // groups.
    if (last && mayEndInIpv4 && group.find('.') != std::string_view::npos) {
      if (!isIpv4(group)) {
        return false;
      }
      groups += 2;
      return true;
    }
    // An empty group comes from a single leading or trailing colon, as in "1:" or ":1", and is
    // refused.
    if (group.empty() || group.size() > 4) {
      return false;
    }
    for (char c : group) {
      if (!isHexDigit(c)) {
        return false;
      }
    }
    ++groups;
    if (last) {
      return true;
    }
    part.remove_prefix(colon + 1);
  }
}

// A zone (interface) name after '%' in a link-local address: "eth0", "enp3s0", "3".
bool isZoneName(std::string_view zone) {
  if (zone.empty()) {
    return false;
  }
  for (char c : zone) {
    if (!isLetterOrDigit(c) && c != '-' && c != '_' && c != '.') {
      return false;
    }
  }
  return true;
}

// An IPv6 address as written inside the brackets: eight groups, or fewer with one "::"
// standing for the missing zero groups; the last two may be an IPv4 address; a zone may
// follow '%'.
bool isIpv6(std::string_view text) {
  // The zone is checked, then cut off before the groups are counted: "fe80::1%eth0" is counted as
  // "fe80::1".
  const std::size_t percent = text.find('%');
  if (percent != std::string_view::npos) {
    if (!isZoneName(text.substr(percent + 1))) {
      return false;
    }
    text = text.substr(0, percent);
  }
  int groups = 0;
  const std::size_t gap = text.find("::");
  if (gap == std::string_view::npos) {
    return countIpv6Groups(text, true, groups) && groups == 8;
  }
  // Searching from gap + 1 also refuses ":::", whose second "::" starts at index 1.
  if (text.find("::", gap + 1) != std::string_view::npos) {
    return false;
  }
  const std::string_view before = text.substr(0, gap);
  const std::string_view after = text.substr(gap + 2);
  // "::" stands for at least one zero group, so at most seven may be written. "::" alone gives
  // zero groups and is accepted.
  return countIpv6Groups(before, false, groups) && countIpv6Groups(after, true, groups) &&
         groups <= 7;
}

// A host name (letters, digits, '-' and '_' in labels joined by dots, one trailing dot
// allowed) or an IPv4 address. Text of digits and dots alone must be a whole IPv4
// address: a resolver would read "10.0.1" or "300.1.1.1" as a number, not as a name.
bool isHostNameOrIpv4(std::string_view host) {
  // The longest name DNS allows.
  if (host.size() > 253) {
    return false;
  }
  bool digitsAndDots = true;
  for (char c : host) {
    if (!isLetterOrDigit(c) && c != '-' && c != '_' && c != '.') {
      return false;
    }
    digitsAndDots = digitsAndDots && (isDigit(c) || c == '.');
  }
  if (digitsAndDots) {
    return isIpv4(host);
  }
  // The caller has already refused an empty host, so front() and back() have a character to read.
  // "plc.local." is checked as "plc.local", and "." stays "." and is refused.
  std::string_view labels = host;
  if (labels.size() > 1 && labels.back() == '.') {
    labels.remove_suffix(1);
  }
  return labels.front() != '.' && labels.back() != '.' &&
         labels.find("..") == std::string_view::npos;
}

// Only `error` marks the failure; kind stays Serial and network stays empty.
PortAddress refusal(std::string_view text, std::string_view what) {
  PortAddress result;
  result.error = "Port \"";
  result.error += text;
  result.error += "\": ";
  result.error += what;
  result.error += ". ";
  result.error += kAcceptedForms;
  return result;
}

std::string quoted(std::string_view text) {
  std::string result = "\"";
  result += text;
  result += '"';
  return result;
}

}  // namespace

PortAddress parsePortAddress(std::string_view text) {
  text = trimBlanks(text);
  const std::size_t separator = text.find(kSchemeSeparator);
  // The default result: Serial, no error. A serial device name gets no further checks here.
  if (separator == std::string_view::npos) {
    return {};  // a serial device
  }

  const std::string_view scheme = text.substr(0, separator);
  if (scheme.empty()) {
    return refusal(text, "no kind of port before \"://\"");
  }
  NetworkAddress address;
  bool known = false;
  for (const SchemeName& entry : kSchemes) {
    if (sameIgnoringCase(scheme, entry.scheme)) {
      address.kind = entry.kind;
      known = true;
    }
  }
  if (!known) {
    return refusal(text, quoted(scheme) + " is not a kind of network port");
  }

  std::string_view rest = text.substr(separator + kSchemeSeparator.size());
  if (!rest.empty() && rest.back() == '/') {
    rest.remove_suffix(1);
  }
  if (rest.empty()) {
    return refusal(text, "no host and no port number after \"://\"");
  }
  const std::size_t at = rest.find('@');
  if (at != std::string_view::npos) {
    return refusal(text, "user information (" + quoted(rest.substr(0, at + 1)) +
                             ") has no place in a port address");
  }
  // Path, query and fragment characters, wherever they stand in the rest.
  const std::size_t stray = rest.find_first_of("/?#");
  if (stray != std::string_view::npos) {
    return refusal(text, "stray text " + quoted(rest.substr(stray)) + " after the port number");
  }

  std::string_view host;
  std::string_view portText;
  if (rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
      return refusal(text, "the \"[\" before the IPv6 address is not closed with \"]\"");
    }
    // For "[::1]:502", close is 4 and host is "::1".
    host = rest.substr(1, close - 1);
    if (host.empty()) {
      return refusal(text, "no host between \"[\" and \"]\"");
    }
    if (!isIpv6(host)) {
      return refusal(text, quoted(host) + " is not an IPv6 address");
    }
    const std::string_view afterHost = rest.substr(close + 1);
    if (afterHost.empty() || afterHost == ":") {
      return refusal(text, "no port number after the host");
    }
    if (afterHost.front() != ':') {
      return refusal(text, "stray text " + quoted(afterHost) + " after the host");
    }
    portText = afterHost.substr(1);
  } else {
    const std::size_t colon = rest.find(':');
    // Two colons without brackets can only be a bare IPv6 address, as in "::1:502".
    if (colon != std::string_view::npos && rest.find(':', colon + 1) != std::string_view::npos) {
      return refusal(text, "an IPv6 address is written in brackets, as in [::1]:502");
    }
    host = rest.substr(0, colon);
    if (host.empty()) {
      return refusal(text, "no host before the port number");
    }
    if (!isHostNameOrIpv4(host)) {
      return refusal(text, quoted(host) + " is not a host name or an IPv4 address");
    }
    // Both "host" and "host:" are refused here.
    if (colon == std::string_view::npos || colon + 1 == rest.size()) {
      return refusal(text, "no port number after the host");
    }
    portText = rest.substr(colon + 1);
  }

  // from_chars stops at the first non-digit, so without this check "502x" would give 502. Signs
  // and the empty string are refused here too.
  if (!allDigits(portText)) {
    return refusal(text, "the port " + quoted(portText) + " is not a number");
  }
  std::uint32_t port = 0;
  const auto [end, failure] =
      std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // A value too large for 32 bits fails in from_chars; "70000" parses but is over the limit, and
  // "0" is under it. Leading zeros pass, so "0502" gives 502.
  if (failure != std::errc{} || port < 1 || port > 65535) {
    return refusal(text, "the port " + std::string(portText) + " is out of range (1 to 65535)");
  }

  // The host is kept as typed: no brackets, with its case and any zone.
  address.host = std::string(host);
  address.port = static_cast<std::uint16_t>(port);
  PortAddress result;
  result.kind = address.kind;
  result.network = std::move(address);
  return result;
}

// Only an IPv6 host contains ':', since names and IPv4 addresses are refused with one, so a colon
// alone decides the brackets. The scheme comes from the table and is lower-case even if the user
// typed "TCP".
std::string networkAddressText(const NetworkAddress& address) {
  const std::string_view scheme = schemeOf(address.kind);
  // Serial has no table entry, so its text is empty.
  if (scheme.empty()) {
    return {};
  }
  std::string text(scheme);
  text += kSchemeSeparator;
  const bool ipv6 = address.host.find(':') != std::string::npos;
  if (ipv6) {
    text += '[';
  }
  text += address.host;
  if (ipv6) {
    text += ']';
  }
  text += ':';
  text += std::to_string(address.port);
  return text;
}

std::string_view schemeOf(PortKind kind) {
  for (const SchemeName& entry : kSchemes) {
    if (entry.kind == kind) {
      return entry.scheme;
    }
  }
  return {};
}

}  // namespace tarvo::link
