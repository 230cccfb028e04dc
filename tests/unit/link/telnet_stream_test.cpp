// The client side of a telnet connection carrying a serial line: data, negotiation and
// the server's COM-PORT-OPTION answers.
#include "link/telnet_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex.h"

namespace tarvo::link {
namespace {

// Adds what one feed gave to what earlier feeds gave.
void addTelnetResult(TelnetReceiver::Result& all, TelnetReceiver::Result part) {
  all.data.insert(all.data.end(), part.data.begin(), part.data.end());
  all.answer.insert(all.answer.end(), part.answer.begin(), part.answer.end());
  all.notices.insert(all.notices.end(), part.notices.begin(), part.notices.end());
  all.comPortRefused = all.comPortRefused || part.comPortRefused;
}

// What a fresh receiver makes of `stream` fed as two chunks split at `split`.
TelnetReceiver::Result receivedSplitAt(const std::vector<std::uint8_t>& stream, std::size_t split) {
  TelnetReceiver receiver;
  const std::span<const std::uint8_t> whole(stream);
  TelnetReceiver::Result all = receiver.feed(whole.first(split));
  addTelnetResult(all, receiver.feed(whole.subspan(split)));
  return all;
}

TEST(TelnetStream, OpeningAsksForBinarySuppressGoAheadAndTheComPort) {
  EXPECT_EQ(test::toHex(telnetClientOpening()),
            "FFFB00"
            "FFFD00"
            "FFFB03"
            "FFFD03"
            "FFFB2C");
}

TEST(TelnetStream, DataWithIacRoundTrips) {
  std::vector<std::uint8_t> data;
  for (int byte = 0; byte < 256; ++byte) {
    data.push_back(static_cast<std::uint8_t>(byte));
  }
  data.insert(data.end(), {0xFF, 0xFF, 0x0D, 0x00, 0x0D, 0x0A, 0xFF});
  const std::vector<std::uint8_t> escaped = telnetEscape(data);
  EXPECT_EQ(escaped.size(), data.size() + 4);
  EXPECT_EQ(test::toHex(telnetEscape(test::fromHex("41FF42FFFF"))), "41FFFF42FFFFFFFF");

  TelnetReceiver receiver;
  const TelnetReceiver::Result result = receiver.feed(escaped);
  EXPECT_EQ(result.data, data);
  EXPECT_TRUE(result.answer.empty());
  EXPECT_TRUE(result.notices.empty());

  // Split between the two bytes of an escaped 0xFF, or anywhere else.
  const std::vector<std::uint8_t> small = telnetEscape(test::fromHex("41FF42FFFF0D00"));
  for (std::size_t split = 0; split <= small.size(); ++split) {
    EXPECT_EQ(test::toHex(receivedSplitAt(small, split).data), "41FF42FFFF0D00") << split;
  }
}

// What a fresh receiver (one that has just sent the opening) answers to each request.
TEST(TelnetStream, AnswersAcceptedAndRefusedOptions) {
  struct Case {
    const char* from;  // what the server sends
    const char* answer;
    bool comPortRefused;
  };
  const Case cases[] = {
      // Confirmations of the opening: no answer.
      {"FFFD00", "", false},
      {"FFFB00", "", false},
      {"FFFD03", "", false},
      {"FFFB03", "", false},
      {"FFFD2C", "", false},
      // The server offers the COM port option on its side: accepted.
      {"FFFB2C", "FFFD2C", false},
      // Options the client does not use are refused either way.
      {"FFFB01", "FFFE01", false},  // WILL ECHO -> DONT ECHO
      {"FFFD18", "FFFC18", false},  // DO TERMINAL-TYPE -> WONT TERMINAL-TYPE
      {"FFFD1F", "FFFC1F", false},  // DO NAWS -> WONT NAWS
      {"FFFB05", "FFFE05", false},  // WILL STATUS -> DONT STATUS
      // Refusals of what the client asked for, and of options already off: no answer.
      {"FFFE00", "", false},
      {"FFFC03", "", false},
      {"FFFC01", "", false},
      {"FFFE18", "", false},
      {"FFFE2C", "", true},
      {"FFFC2C", "", true},
  };
  for (const Case& c : cases) {
    TelnetReceiver receiver;
    const TelnetReceiver::Result result = receiver.feed(test::fromHex(c.from));
    EXPECT_EQ(test::toHex(result.answer), c.answer) << c.from;
    EXPECT_EQ(result.comPortRefused, c.comPortRefused) << c.from;
    EXPECT_TRUE(result.data.empty()) << c.from;
  }
}

TEST(TelnetStream, OptionTurnedOffAndOnAgainIsAnsweredOnce) {
  TelnetReceiver receiver;
  EXPECT_FALSE(receiver.comPortAgreed());
  EXPECT_EQ(test::toHex(receiver
                            .feed(test::fromHex("FFFD00"
                                                "FFFD2C"))
                            .answer),
            "");
  EXPECT_TRUE(receiver.comPortAgreed());
  // Turning an option off that is on is acknowledged, once.
  EXPECT_EQ(test::toHex(receiver.feed(test::fromHex("FFFE00")).answer), "FFFC00");
  EXPECT_EQ(test::toHex(receiver.feed(test::fromHex("FFFE00")).answer), "");
  // Asked for again by the server: agreed to, once.
  EXPECT_EQ(test::toHex(receiver.feed(test::fromHex("FFFD00")).answer), "FFFB00");
  EXPECT_EQ(test::toHex(receiver.feed(test::fromHex("FFFD00")).answer), "");
  // The server's side the same way.
  EXPECT_EQ(test::toHex(receiver
                            .feed(test::fromHex("FFFB00"
                                                "FFFC00"))
                            .answer),
            "FFFE00");
  EXPECT_EQ(test::toHex(receiver.feed(test::fromHex("FFFB00")).answer), "FFFD00");
  // The COM port option refused after it was agreed: acknowledged and reported.
  const TelnetReceiver::Result refused = receiver.feed(test::fromHex("FFFE2C"));
  EXPECT_EQ(test::toHex(refused.answer), "FFFC2C");
  EXPECT_TRUE(refused.comPortRefused);
  EXPECT_FALSE(receiver.comPortAgreed());
}

// Two peers that follow these rules, each starting with the same opening, settle after a
// few exchanges: every answer is either the end of a negotiation or answered without a
// reply. A peer that answered confirmations would bounce them back and forth for ever.
TEST(TelnetStream, NegotiationDoesNotLoop) {
  TelnetReceiver left;
  TelnetReceiver right;
  std::vector<std::uint8_t> toRight = telnetClientOpening();
  std::vector<std::uint8_t> toLeft = telnetClientOpening();
  // Requests neither side uses, to be refused without bouncing.
  toLeft.insert(toLeft.end(), {0xFF, 0xFB, 0x01, 0xFF, 0xFD, 0x18});
  int rounds = 0;
  while ((!toRight.empty() || !toLeft.empty()) && rounds < 10) {
    std::vector<std::uint8_t> fromRight = right.feed(toRight).answer;
    std::vector<std::uint8_t> fromLeft = left.feed(toLeft).answer;
    toLeft = std::move(fromRight);
    toRight = std::move(fromLeft);
    ++rounds;
  }
  EXPECT_TRUE(toRight.empty());
  EXPECT_TRUE(toLeft.empty());
  EXPECT_LE(rounds, 3);
  EXPECT_TRUE(left.comPortAgreed());
  EXPECT_TRUE(right.comPortAgreed());

  // The same requests again are confirmations now: no answer.
  TelnetReceiver client;
  const std::vector<std::uint8_t> confirmations = test::fromHex(
      "FFFB00"
      "FFFD00"
      "FFFB03"
      "FFFD03"
      "FFFD2C");
  EXPECT_TRUE(client.feed(confirmations).answer.empty());
  EXPECT_TRUE(client.feed(confirmations).answer.empty());
}

TEST(TelnetStream, OtherCommandsAreDropped) {
  // NOP, GA, DM, AYT, BRK and a stray SE between data bytes.
  TelnetReceiver receiver;
  const TelnetReceiver::Result result =
      receiver.feed(test::fromHex("41FFF142FFF943FFF244FFF645FFF346FFF047"));
  EXPECT_EQ(test::toHex(result.data), "41424344454647");
  EXPECT_TRUE(result.answer.empty());
  EXPECT_TRUE(result.notices.empty());
}

// The server's answers to the line settings, between data bytes and other commands; one
// baud rate with 0xFF bytes doubled inside the subnegotiation.
TEST(TelnetStream, ComPortAnswersSplitAnywhere) {
  const std::vector<std::uint8_t> stream = test::fromHex(
      "41"
      "FFFA2C65"
      "0000FFFFFFFF"
      "FFF0"  // baud rate 65535
      "FFFF42"
      "FFF1"  // NOP
      "FFFA2C66"
      "08"
      "FFF0"  // data size 8
      "43"
      "FFFB01"  // WILL ECHO
      "FFFA2C65"
      "00002580"
      "FFF0"  // baud rate 9600
      "44");
  const std::vector<ComPortNotice> expected = {
      {kSetBaudRate, {0x00, 0x00, 0xFF, 0xFF}},
      {kSetDataSize, {0x08}},
      {kSetBaudRate, {0x00, 0x00, 0x25, 0x80}},
  };
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    const TelnetReceiver::Result result = receivedSplitAt(stream, split);
    EXPECT_EQ(test::toHex(result.data), "41FF424344") << split;
    EXPECT_EQ(result.notices, expected) << split;
    EXPECT_EQ(test::toHex(result.answer), "FFFE01") << split;
    EXPECT_FALSE(result.comPortRefused) << split;
  }

  TelnetReceiver receiver;
  TelnetReceiver::Result byteByByte;
  for (std::uint8_t byte : stream) {
    addTelnetResult(byteByByte, receiver.feed(std::span(&byte, 1)));
  }
  EXPECT_EQ(byteByByte.notices, expected);
  EXPECT_EQ(test::toHex(byteByByte.data), "41FF424344");
  ASSERT_EQ(byteByByte.notices.size(), 3U);
  EXPECT_EQ(noticeNumber(byteByByte.notices[0]), 65535U);
  EXPECT_EQ(noticeNumber(byteByByte.notices[2]), 9600U);
}

TEST(TelnetStream, SubnegotiationsThatAreNoComPortAnswerGiveNothing) {
  struct Case {
    std::string from;
    const char* data;
    const char* answer;
  };
  const Case cases[] = {
      {"FFFA1801FFF0"
       "41",
       "41", ""},  // TERMINAL-TYPE SEND
      {"FFFA2C0100002580FFF0"
       "41",
       "41", ""},  // a client-side code, not an answer
      {"FFFA2CFFF0"
       "41",
       "41", ""},  // no code at all
      {"FFFAFFF0"
       "41",
       "41", ""},  // empty
      // Broken off by a command: the subnegotiation is dropped, the command taken.
      {"FFFA2C6508"
       "FFFB01"
       "41",
       "41", "FFFE01"},
      // Longer than the receiver keeps.
      {"FFFA2C65" + std::string(2 * 300, '0') +
           "FFF0"
           "41",
       "41", ""},
  };
  for (const Case& c : cases) {
    TelnetReceiver receiver;
    const TelnetReceiver::Result result = receiver.feed(test::fromHex(c.from));
    EXPECT_TRUE(result.notices.empty()) << c.from;
    EXPECT_EQ(test::toHex(result.data), c.data) << c.from;
    EXPECT_EQ(test::toHex(result.answer), c.answer) << c.from;
    // The receiver is back in step: the next answer is read.
    EXPECT_EQ(receiver.feed(test::fromHex("FFFA2C6608FFF0")).notices.size(), 1U) << c.from;
  }
}

}  // namespace
}  // namespace tarvo::link
