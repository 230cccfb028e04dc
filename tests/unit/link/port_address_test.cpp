// Port texts as the user types them: serial devices, and drives behind the network.
#include "link/port_address.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::link {
namespace {

TEST(PortAddress, TextWithoutSchemeIsASerialDevice) {
  // The padded device name, the empty text and "tcp:host:502", which has a colon but no "//" after
  // the scheme, are all still read as serial devices, and none of them is refused.
  for (const char* text : {"/dev/ttyUSB0", " /dev/ttyS1 ", "COM3", "3", "", "tcp:host:502"}) {
    const PortAddress address = parsePortAddress(text);
    // Streaming the input text into the expectation names the failing case when one of the loop's
    // texts goes wrong.
    EXPECT_EQ(address.kind, PortKind::Serial) << text;
    EXPECT_TRUE(address.error.empty()) << text;
  }
}

TEST(PortAddress, ReadsNetworkAddresses) {
  // Each case gives the input text, then the kind, host and port it must parse to, and the text
  // networkAddressText must rebuild from that address.
  struct Case {
    const char* text;
    PortKind kind;
    const char* host;
    std::uint16_t port;
    const char* canonical;
  };
  const Case cases[] = {
      {"tcp://192.168.0.7:502", PortKind::RawTcp, "192.168.0.7", 502, "tcp://192.168.0.7:502"},
      {"rfc2217://ser2net.local:2000", PortKind::Rfc2217, "ser2net.local", 2000,
       "rfc2217://ser2net.local:2000"},
      {"modbus-tcp://gw-1:502", PortKind::ModbusTcp, "gw-1", 502, "modbus-tcp://gw-1:502"},
      // Scheme in any case, blanks around the text, one trailing slash.
      {"  TCP://host:1/ ", PortKind::RawTcp, "host", 1, "tcp://host:1"},
      {"Modbus-TCP://host:65535", PortKind::ModbusTcp, "host", 65535, "modbus-tcp://host:65535"},
      {"rfc2217://host.:7000", PortKind::Rfc2217, "host.", 7000, "rfc2217://host.:7000"},
      {"tcp://host:0502", PortKind::RawTcp, "host", 502, "tcp://host:502"},
      // IPv6 in brackets, with an IPv4 tail or a zone.
      {"tcp://[::1]:502", PortKind::RawTcp, "::1", 502, "tcp://[::1]:502"},
      {"rfc2217://[fe80::1%eth0]:2217", PortKind::Rfc2217, "fe80::1%eth0", 2217,
       "rfc2217://[fe80::1%eth0]:2217"},
      {"tcp://[2001:db8:0:0:0:0:0:1]:80", PortKind::RawTcp, "2001:db8:0:0:0:0:0:1", 80,
       "tcp://[2001:db8:0:0:0:0:0:1]:80"},
      {"tcp://[::ffff:10.0.0.1]:502/", PortKind::RawTcp, "::ffff:10.0.0.1", 502,
       "tcp://[::ffff:10.0.0.1]:502"},
      {"tcp://[2001:db8::]:502", PortKind::RawTcp, "2001:db8::", 502, "tcp://[2001:db8::]:502"},
  };
  for (const Case& c : cases) {
    const PortAddress address = parsePortAddress(c.text);
    // ASSERT ends the test at the first refused text, since the network fields checked after it
    // mean nothing for a refusal.
    ASSERT_TRUE(address.error.empty()) << c.text << ": " << address.error;
    EXPECT_EQ(address.kind, c.kind) << c.text;
    // The kind is expected twice, on the address and inside its network part, and both must agree
    // with the case.
    EXPECT_EQ(address.network.kind, c.kind) << c.text;
    EXPECT_EQ(address.network.host, c.host) << c.text;
    EXPECT_EQ(address.network.port, c.port) << c.text;
    EXPECT_EQ(networkAddressText(address.network), c.canonical) << c.text;
    // The canonical text reads back as the same address.
    const PortAddress again = parsePortAddress(networkAddressText(address.network));
    EXPECT_EQ(again.network.host, c.host) << c.text;
    EXPECT_EQ(again.network.port, c.port) << c.text;
  }
}

// Each refusal names what is wrong (`names`) and shows the accepted forms.
TEST(PortAddress, RefusesWhatIsNoNetworkAddress) {
  struct Case {
    const char* text;
    const char* names;
  };
  // The cases show the accepted port range is 1 to 65535. A twenty-digit port is reported as out
  // of range rather than as not a number, and a blank before the digits makes the port "not a
  // number".
  const Case cases[] = {
      {"udp://host:502", "\"udp\" is not a kind of network port"},
      {"://host:502", "no kind of port"},
      {"tcp://", "no host and no port"},
      {"tcp:///", "no host and no port"},
      {"tcp://:502", "no host before the port"},
      {"tcp://host", "no port number after the host"},
      {"tcp://host:", "no port number after the host"},
      {"tcp://[::1]", "no port number after the host"},
      {"tcp://[::1]:", "no port number after the host"},
      {"tcp://host:50x", "the port \"50x\" is not a number"},
      {"tcp://host:-1", "the port \"-1\" is not a number"},
      {"tcp://host: 502", "the port \" 502\" is not a number"},
      {"tcp://host:0", "the port 0 is out of range"},
      {"tcp://host:65536", "the port 65536 is out of range"},
      {"tcp://host:99999999999999999999", "is out of range"},
      {"tcp://host:502/dev/ttyS0", "stray text \"/dev/ttyS0\" after the port number"},
      {"tcp://host:502//", "stray text \"/\""},
      {"tcp://host:502?baud=9600", "stray text \"?baud=9600\""},
      {"rfc2217://user@host:2000", "user information (\"user@\")"},
      {"tcp://::1:502", "an IPv6 address is written in brackets"},
      {"tcp://[::1:502", "is not closed"},
      {"tcp://[]:502", "no host between"},
      {"tcp://[::1]502", "stray text \"502\" after the host"},
      {"tcp://[1::2::3]:502", "\"1::2::3\" is not an IPv6 address"},
      {"tcp://[12345::1]:502", "is not an IPv6 address"},
      {"tcp://[1:2:3:4:5:6:7]:502", "is not an IPv6 address"},
      {"tcp://[1:2:3:4:5:6:7:8:9]:502", "is not an IPv6 address"},
      {"tcp://[fe80::1%]:502", "is not an IPv6 address"},
      {"tcp://[host]:502", "is not an IPv6 address"},
      {"tcp://my host:502", "\"my host\" is not a host name"},
      {"tcp://a..b:502", "is not a host name"},
      {"tcp://.a:502", "is not a host name"},
      {"tcp://300.1.1.1:502", "is not a host name or an IPv4 address"},
      {"tcp://10.0.1:502", "is not a host name or an IPv4 address"},
  };
  for (const Case& c : cases) {
    const PortAddress address = parsePortAddress(c.text);
    // Only a substring is checked, so the error text may carry more detail around the named fault.
    EXPECT_NE(address.error.find(c.names), std::string::npos) << c.text << ": " << address.error;
    // Every refusal, whatever its cause, must also list the three accepted network forms.
    EXPECT_NE(address.error.find("tcp://HOST:PORT, rfc2217://HOST:PORT or modbus-tcp://HOST:PORT"),
              std::string::npos)
        << c.text;
  }
}

TEST(PortAddress, SchemesOfTheKinds) {
  EXPECT_EQ(schemeOf(PortKind::RawTcp), "tcp");
  EXPECT_EQ(schemeOf(PortKind::Rfc2217), "rfc2217");
  EXPECT_EQ(schemeOf(PortKind::ModbusTcp), "modbus-tcp");
  // A serial port has no scheme, so its scheme text is empty.
  EXPECT_EQ(schemeOf(PortKind::Serial), "");
  // Even with a host and port filled in, a serial address renders as empty text.
  EXPECT_EQ(networkAddressText({PortKind::Serial, "host", 1}), "");
  // A host containing colons is written back in brackets, as the parser requires for IPv6 hosts.
  EXPECT_EQ(networkAddressText({PortKind::ModbusTcp, "2001:db8::7", 502}),
            "modbus-tcp://[2001:db8::7]:502");
}

}  // namespace
}  // namespace tarvo::link
