/*
 * Checks the request builders' frames against fixed hex strings. Each frame is station, function
 * code, address and data, then a two-byte CRC. Block writes are also tried at the largest size the
 * builder accepts.
 */
#include "link/request_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex.h"
#include "link/crc16.h"
#include "link/model_registers.h"

namespace tarvo::link {
namespace {

// Only the second field, the forcing register, is used here: 2000 shows up as 07D0 in the forcing
// frame.
constexpr RtuModelRegisters kKv300FrameRegisters{26, 2000, {10, 5}, 900};
constexpr RtuModelRegisters kKv200Registers{1100, 1000, {10, 5}, 414};

std::string hexOf(const std::vector<std::uint8_t>& frame) {
  return test::toHex(frame);
}

TEST(BuildRequest, ReadFrame) {
  // Station 01, function 03, first register 000A (10), count 0012 (18), then the CRC E5C5.
  EXPECT_EQ(hexOf(buildReadRequest(1, 10, 18)), "0103000A0012E5C5");
}

TEST(BuildRequest, SingleWriteCarriesTheValue) {
  // Function 06 carries both words of the value after the address 0064 (100), so the frame is ten
  // bytes.
  EXPECT_EQ(hexOf(buildWriteRequest(1, 100, {0x3FC0, 0x0000})),  // 1.5
            "010600643FC000009A27");
  EXPECT_EQ(hexOf(buildWriteRequest(5, 300, {0x0000, 0x0064})),  // 100
            "0506012C0000006477C8");
}

TEST(BuildRequest, BlockWriteLaysOutEveryValue) {
  const std::vector<ValueWord> values = {{0x0000, 0x0064}, {0xC0A0, 0x0000}};
  const std::string frame = hexOf(buildBlockWriteRequest(1, 300, values));
  // Nine bytes of header and CRC plus four per value, giving 2 × (9 + 8) = 34 hex characters.
  ASSERT_EQ(frame.size(), 2U * (9 + 8));
  EXPECT_EQ(frame.substr(0, 2 * 15), "0110012C00020800000064C0A00000");
  const auto bytes = test::fromHex(frame);
  std::uint8_t crc[2] = {};
  putCrc(crc, crc16(bytes.data(), 15));
  EXPECT_EQ(bytes[15], crc[0]);
  EXPECT_EQ(bytes[16], crc[1]);
}

TEST(BuildRequest, BlockWriteOfTwentyValues) {
  const std::vector<ValueWord> values(20);
  const std::vector<std::uint8_t> frame = buildBlockWriteRequest(1, 0, values);
  EXPECT_EQ(frame.size(), 89U);
  ASSERT_GE(frame.size(), 7U);
  // Byte 6 is the data byte count: 20 values × 4 = 80 = 0x50.
  EXPECT_EQ(frame[6], 0x50);
}

TEST(BuildRequest, BlockWriteThatCannotFitBuildsNothing) {
  // 47 values make a 197-byte frame and are built; 48 would make 201 bytes, and the builder
  // returns an empty vector instead.
  EXPECT_EQ(buildBlockWriteRequest(1, 0, std::vector<ValueWord>(47)).size(), 9U + 4 * 47);
  EXPECT_TRUE(buildBlockWriteRequest(1, 0, std::vector<ValueWord>(48)).empty());
}

TEST(BuildRequest, ForcingGoesToTheModelsRegisterAsFunctionSix) {
  EXPECT_EQ(hexOf(buildForcingRequest(1, kKv300FrameRegisters.forcingRegister, 0x000F)),
            "010607D00000000F67A6");
  EXPECT_EQ(hexOf(buildForcingRequest(1, kKv200Registers.forcingRegister, 0x0005)),
            "010603E80000000547E0");
}

TEST(BuildValueFrame, AlarmAndCommandFrames) {
  // Present alarm on a KV-300 (0x50 to 2100, value 1), alarm reset on a KV-200
  // (0x49 to 1301, value 2), an automatic jog command.
  EXPECT_EQ(test::toHex(buildValueFrame(1, kAlarmRead, 2100, 1)), "0150083400000001A08E");
  EXPECT_EQ(test::toHex(buildValueFrame(1, kAlarmCommand, 1301, 2)), "0149051500000002D554");
  EXPECT_EQ(test::toHex(buildValueFrame(1, kAutoJogCommand, 0, 1)), "01470000000000017703");
}

}  // namespace
}  // namespace tarvo::link
