#include "link/request_frames.h"

#include <gtest/gtest.h>

#include <span>

#include "hex.h"
#include "link/crc16.h"

namespace tarvo::link {
namespace {

constexpr RtuModelRegisters kKv300Registers{26, 2000};
constexpr RtuModelRegisters kKv200Registers{1100, 1000};

std::string builtFrame(TransactionState& state, std::uint8_t code) {
  const std::size_t length = MAKE_REQUEST_ARRAY(state, code);
  return test::toHex(std::span<const std::uint8_t>(state.Request.data(), length));
}

TEST(MakeRequestArray, ReadFrame) {
  TransactionState state(kKv300Registers);
  state.StationAddress = 1;
  state.Register = 10;
  state.ReadCount = 18;
  EXPECT_EQ(builtFrame(state, kReadRegisters), "0103000A0012E5C5");
}

TEST(MakeRequestArray, SingleWriteCarriesValueWordZero) {
  TransactionState state(kKv300Registers);
  state.StationAddress = 1;
  state.Register = 100;
  state.ValueWords[0] = {0x3FC0, 0x0000};  // 1.5
  EXPECT_EQ(builtFrame(state, kWriteRegister), "010600643FC000009A27");

  state.StationAddress = 5;
  state.Register = 300;
  state.ValueWords[0] = {0x0000, 0x0064};  // 100
  EXPECT_EQ(builtFrame(state, kWriteRegister), "0506012C0000006477C8");
}

TEST(MakeRequestArray, BlockWriteLaysOutEveryValue) {
  TransactionState state(kKv300Registers);
  state.StationAddress = 1;
  state.Register = 300;
  state.WriteCount = 2;
  state.ValueWords[0] = {0x0000, 0x0064};
  state.ValueWords[1] = {0xC0A0, 0x0000};
  const std::string frame = builtFrame(state, kWriteRegisters);
  ASSERT_EQ(frame.size(), 2U * (9 + 8));
  EXPECT_EQ(frame.substr(0, 2 * 15), "0110012C00020800000064C0A00000");
  const auto bytes = test::fromHex(frame);
  std::uint8_t crc[2] = {};
  putCrc(crc, crc16(bytes.data(), 15));
  EXPECT_EQ(bytes[15], crc[0]);
  EXPECT_EQ(bytes[16], crc[1]);
}

TEST(MakeRequestArray, BlockWriteOfTwentyValues) {
  TransactionState state(kKv300Registers);
  state.StationAddress = 1;
  state.WriteCount = 20;
  const std::size_t length = MAKE_REQUEST_ARRAY(state, kWriteRegisters);
  EXPECT_EQ(length, 89U);
  EXPECT_EQ(state.Request[6], 0x50);
}

TEST(MakeRequestArray, BlockWriteThatCannotFitBuildsNothing) {
  TransactionState state(kKv300Registers);
  state.WriteCount = 47;
  EXPECT_EQ(MAKE_REQUEST_ARRAY(state, kWriteRegisters), 9U + 4 * 47);
  state.Request.fill(0xAA);
  state.WriteCount = 48;
  EXPECT_EQ(MAKE_REQUEST_ARRAY(state, kWriteRegisters), 0U);
  EXPECT_EQ(state.Request[0], 0xAA);
}

TEST(MakeRequestArray, ForcingGoesToTheModelsRegisterAsFunctionSix) {
  TransactionState kv300(kKv300Registers);
  kv300.StationAddress = 1;
  kv300.ForceWord = 0x000F;
  EXPECT_EQ(builtFrame(kv300, kForceInputs), "010607D00000000F67A6");

  TransactionState kv200(kKv200Registers);
  kv200.StationAddress = 1;
  kv200.ForceWord = 0x0005;
  EXPECT_EQ(builtFrame(kv200, kForceInputs), "010603E80000000547E0");
}

TEST(MakeRequestArray, OtherCodesBuildNothing) {
  TransactionState state(kKv300Registers);
  state.Request.fill(0xAA);
  for (const std::uint8_t code : {0, 4, 5, 0x46, 0x50, 255}) {
    EXPECT_EQ(MAKE_REQUEST_ARRAY(state, code), 0U) << int{code};
  }
  EXPECT_EQ(state.Request[0], 0xAA);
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
