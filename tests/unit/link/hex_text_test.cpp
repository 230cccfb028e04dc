// Hexadecimal frame text as the bus tool reads and writes it.
#include <gtest/gtest.h>

#include "link/hex_text.h"

namespace tarvo::link {
namespace {

TEST(HexFrame, ReadsPairsOfDigits) {
  struct Case {
    const char* text;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"010300000001", {0x01, 0x03, 0x00, 0x00, 0x00, 0x01}},
      {"0a0B", {0x0A, 0x0B}},  // either case
      {"01 03  00 01", {0x01, 0x03, 0x00, 0x01}},
      {"", {}},
      {"FF", {0xFF}},
  };
  for (const Case& c : cases) {
    const HexFrame frame = parseHexFrame(c.text);
    EXPECT_TRUE(frame.ok()) << c.text;
    EXPECT_EQ(frame.bytes, c.bytes) << c.text;
  }
}

TEST(HexFrame, RefusesWhatIsNoFrame) {
  struct Case {
    const char* text;
    HexError error;
    char bad;
    std::size_t position;
  };
  const Case cases[] = {
      {"010", HexError::OddDigits, 0, 0},
      {"0 1", HexError::BadCharacter, ' ', 1},  // a blank may not split a byte
      {"01G3", HexError::BadCharacter, 'G', 2},
      {"0x01", HexError::BadCharacter, 'x', 1},
      {"01-02", HexError::BadCharacter, '-', 2},
  };
  for (const Case& c : cases) {
    const HexFrame frame = parseHexFrame(c.text);
    EXPECT_EQ(frame.error, c.error) << c.text;
    EXPECT_TRUE(frame.bytes.empty()) << c.text;
    if (c.error == HexError::BadCharacter) {
      EXPECT_EQ(frame.badCharacter, c.bad) << c.text;
      EXPECT_EQ(frame.position, c.position) << c.text;
    }
  }
  EXPECT_TRUE(parseHexFrame(std::string(60, 'A')).ok());
  EXPECT_EQ(parseHexFrame(std::string(62, 'A')).error, HexError::TooLong);
}

// A character outside ASCII is named whole, where the user typed it (in characters).
TEST(HexFrame, NamesANonAsciiCharacterAsTyped) {
  struct Case {
    const char* text;
    const char* bad;
    std::size_t position;
  };
  const Case cases[] = {
      {"01\xEA\xB0\x80", "\xEA\xB0\x80", 2},            // "01가"
      {"\xEA\xB0\x80\xEA\xB0\x80", "\xEA\xB0\x80", 0},  // "가가"
      {"01 \xC3\xA9", "\xC3\xA9", 3},                   // "01 é"
      {"0102G", "G", 4},
      {"01\xEA\xB0", "\xEA\xB0", 2},  // a character cut short ends the text
  };
  for (const Case& c : cases) {
    const HexFrame frame = parseHexFrame(c.text);
    ASSERT_EQ(frame.error, HexError::BadCharacter) << c.text;
    EXPECT_EQ(frame.badCharacterText, c.bad) << c.text;
    EXPECT_EQ(frame.position, c.position) << c.text;
  }
}

TEST(HexFrame, CrcIsAppendedLowByteFirstInUpperCase) {
  EXPECT_EQ(crcHex(parseHexFrame("010300000001").bytes), "840A");
  EXPECT_EQ(crcHex(parseHexFrame("").bytes), "FFFF");
  EXPECT_EQ(toHex(parseHexFrame("0a0b").bytes), "0A0B");
}

}  // namespace
}  // namespace tarvo::link
