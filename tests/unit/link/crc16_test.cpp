#include "link/crc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex.h"

namespace tarvo::link {
namespace {

struct CrcVector {
  std::string frame;    // hex of the bytes the check covers
  std::string crcWire;  // the two check bytes as they go on the wire, low byte first
};

// Vectors worked out with the bitwise (table-free) form of the algorithm; the first and
// the standard check string are the published Modbus examples.
const std::vector<CrcVector> kVectors = {
    {"010300000001", "840A"},
    {"313233343536373839", "374B"},  // "123456789": check value 0x4B37
    {"018302", "C0F1"},              // exception reply, illegal data address
    {"0103000A0012", "E5C5"},
    {"010600643FC00000", "9A27"},
    {"0150083400000001", "A08E"},
    {"", "FFFF"},
};

TEST(Crc16, MatchesKnownVectors) {
  for (const auto& vector : kVectors) {
    const std::vector<std::uint8_t> bytes = test::fromHex(vector.frame);
    std::uint8_t wire[2] = {};
    putCrc(wire, crc16(bytes));
    EXPECT_EQ(test::toHex(wire), vector.crcWire) << "frame " << vector.frame;
  }
}

TEST(Crc16, CoversOnlyTheGivenLength) {
  const std::vector<std::uint8_t> frame = test::fromHex("010300000001FFFF");
  EXPECT_EQ(crc16(frame.data(), 6), 0x0A84);
}

}  // namespace
}  // namespace tarvo::link
