// The COM-PORT-OPTION commands that set up a serial line behind a telnet server.
#include "link/com_port_option.h"

#include <gtest/gtest.h>

#include <array>

#include "hex.h"

namespace tarvo::link {
namespace {

// Each case expects five commands in a fixed order: baud rate, data size, parity, stop size and
// control. Each is framed by FFFA2C and FFF0, and the baud rate is sent as four big-endian bytes:
// 9600 = 0x2580 gives 00002580, and 115200 = 0x1C200 gives 0001C200. In the third case, 0x00FFFF00
// gives 00 FF FF 00, and each FF is sent twice, giving 00FFFFFFFF00.
TEST(ComPortCommands, SetTheWholeLine) {
  struct Case {
    LineSettings settings;
    const char* commands;
  };
  const Case cases[] = {
      {{9600, 8, LineParity::None, LineStopBits::One, LineFlow::None},
       "FFFA2C"
       "01"
       "00002580"
       "FFF0"
       "FFFA2C"
       "02"
       "08"
       "FFF0"
       "FFFA2C"
       "03"
       "01"
       "FFF0"
       "FFFA2C"
       "04"
       "01"
       "FFF0"
       "FFFA2C"
       "05"
       "01"
       "FFF0"},
      {{115200, 7, LineParity::Even, LineStopBits::Two, LineFlow::Hardware},
       "FFFA2C"
       "01"
       "0001C200"
       "FFF0"
       "FFFA2C"
       "02"
       "07"
       "FFF0"
       "FFFA2C"
       "03"
       "03"
       "FFF0"
       "FFFA2C"
       "04"
       "02"
       "FFF0"
       "FFFA2C"
       "05"
       "03"
       "FFF0"},
      // 0xFF inside the value is doubled; the closing IAC SE is not.
      {{0x00FFFF00, 5, LineParity::Space, LineStopBits::OneAndHalf, LineFlow::XonXoff},
       "FFFA2C"
       "01"
       "00FFFFFFFF00"
       "FFF0"
       "FFFA2C"
       "02"
       "05"
       "FFF0"
       "FFFA2C"
       "03"
       "05"
       "FFF0"
       "FFFA2C"
       "04"
       "03"
       "FFF0"
       "FFFA2C"
       "05"
       "02"
       "FFF0"},
  };
  for (const Case& c : cases) {
    // toHex writes unbroken upper-case pairs, so the expected commands are the plain concatenation
    // of the string pieces above.
    EXPECT_EQ(test::toHex(comPortSettingCommands(c.settings)), c.commands);
  }
}

// These codes are the same bytes that appear after each setting's command byte in the table above:
// for example, Even is 03 and Hardware is 03.
TEST(ComPortCommands, CodesOfTheLineChoices) {
  EXPECT_EQ(comPortParityCode(LineParity::None), 1);
  EXPECT_EQ(comPortParityCode(LineParity::Odd), 2);
  EXPECT_EQ(comPortParityCode(LineParity::Even), 3);
  EXPECT_EQ(comPortParityCode(LineParity::Mark), 4);
  EXPECT_EQ(comPortParityCode(LineParity::Space), 5);
  EXPECT_EQ(comPortStopSizeCode(LineStopBits::One), 1);
  EXPECT_EQ(comPortStopSizeCode(LineStopBits::Two), 2);
  EXPECT_EQ(comPortStopSizeCode(LineStopBits::OneAndHalf), 3);
  EXPECT_EQ(comPortControlCode(LineFlow::None), 1);
  EXPECT_EQ(comPortControlCode(LineFlow::XonXoff), 2);
  EXPECT_EQ(comPortControlCode(LineFlow::Hardware), 3);
  // comPortCommand frames any command byte and value the same way: kPurgeData with the value 3
  // yields FFFA2C, then 0C, 03, FFF0.
  const std::array<std::uint8_t, 1> both = {3};
  EXPECT_EQ(test::toHex(comPortCommand(kPurgeData, both)), "FFFA2C0C03FFF0");
}

TEST(ComPortNotices, NumbersTheServerSet) {
  // The four value bytes are read big-endian: 00 00 25 80 is 0x2580, which is 9600.
  EXPECT_EQ(noticeNumber({kSetBaudRate, {0x00, 0x00, 0x25, 0x80}}), 9600U);
  EXPECT_EQ(noticeNumber({kSetBaudRate, {0x00, 0x01, 0xC2, 0x00}}), 115200U);
  EXPECT_EQ(noticeNumber({kSetDataSize, {8}}), 8U);
  EXPECT_EQ(noticeNumber({kSetParity, {3}}), 3U);
  // A value of the wrong length carries no number.
  EXPECT_FALSE(noticeNumber({kSetBaudRate, {0x25, 0x80}}));
  EXPECT_FALSE(noticeNumber({kSetDataSize, {}}));
  // A one-byte setting given two bytes is refused as a whole.
  EXPECT_FALSE(noticeNumber({kSetControl, {1, 2}}));
}

}  // namespace
}  // namespace tarvo::link
