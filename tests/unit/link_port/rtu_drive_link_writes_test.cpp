// Writes over the register-protocol drive link against a scripted port: the value the
// link's check makes of a text goes out as the word that text stands for, and a value
// that cannot be encoded is refused as EncodeFailed without a byte on the line.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "link/bus_error.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "models/model_profile.h"
#include "runtime/link/rtu_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "scripted_port.h"

namespace tarvo::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

const ParameterDescriptor kInertia = makeDescriptor(101, ValueKind::Float, 0.01F, 999.99F, -2);
const ParameterDescriptor kOffset = makeDescriptor(102, ValueKind::Integer, -500.0F, 500.0F, 0);
const ParameterDescriptor kPulses = makeDescriptor(103, ValueKind::Integer, 0.0F, 9999999.0F, 0);

models::ParameterTarget targetOf(const ParameterDescriptor& descriptor) {
  return models::ParameterTarget{.descriptor = descriptor};
}

class RtuDriveLinkWritesTest : public ::testing::Test {
 protected:
  RtuDriveLinkWritesTest() {
    EXPECT_TRUE(port.open(PortSettings{}));
    drive.setStation(1);
    drive.setResponseWait(std::chrono::milliseconds(30));
  }

  // A single write is answered by its echo.
  void echoNext() {
    port.answerNext([](std::span<const std::uint8_t> request) {
      return Bytes(request.begin(), request.end());
    });
  }

  test::ScriptedPort port;
  RtuDriveLink drive{models::modelProfile(models::Model::Kv300), port};
};

TEST_F(RtuDriveLinkWritesTest, AnAcceptedValueGoesOutAsTheWordItsTextStandsFor) {
  struct Case {
    ParameterDescriptor descriptor;
    std::string text;
    bool asInteger;
    EncodedValue expected;
  };
  const std::vector<Case> cases = {
      {kInertia, "12.5", false, encodeFloat(kInertia, "12.5")},
      {kInertia, " 999.99 ", false, encodeFloat(kInertia, "999.99")},
      {kInertia, "3", true, encodeInteger(kInertia, "3")},  // a whole number on a float row
      {kOffset, "-5", false, encodeInteger(kOffset, "-5")},
      {kPulses, "1000000", false, encodeInteger(kPulses, "1000000")},  // beyond 16 bits
  };
  for (const Case& c : cases) {
    const WriteCheck check = drive.checkWrite(targetOf(c.descriptor), c.text, c.asInteger);
    ASSERT_EQ(check.verdict, WriteVerdict::Accepted) << c.text;
    ASSERT_TRUE(check.accepted.has_value()) << c.text;
    ASSERT_TRUE(c.expected.ok()) << c.text;
    port.sent.clear();
    echoNext();
    const BusAck written =
        runAndWait(drive.writeParameter(targetOf(c.descriptor), *check.accepted));
    ASSERT_TRUE(written.ok()) << c.text << ": " << describeBusError(written.error());
    ASSERT_EQ(port.sent.size(), 1U) << c.text;
    EXPECT_EQ(port.sent[0], buildWriteRequest(1, c.descriptor.registerAddress, *c.expected.word))
        << c.text;
  }
}

TEST_F(RtuDriveLinkWritesTest, ARefusedTextGivesNoValueToWrite) {
  // A number outside the range, and text that is no number, each with its own verdict.
  for (const auto& [text, verdict] :
       {std::pair{"1000", WriteVerdict::OutOfRange}, std::pair{"abc", WriteVerdict::NotANumber},
        std::pair{"", WriteVerdict::NotANumber}}) {
    const WriteCheck check = drive.checkWrite(targetOf(kInertia), text, false);
    EXPECT_EQ(check.verdict, verdict) << text;
    EXPECT_FALSE(check.accepted.has_value()) << text;
  }
  EXPECT_FALSE(drive.checkWrite(targetOf(kOffset), "2.5", false).accepted.has_value());
}

TEST_F(RtuDriveLinkWritesTest, AValueThatCannotBeEncodedIsRefusedWithNothingSent) {
  struct Case {
    std::string name;
    ParameterDescriptor descriptor;
    WriteValue value;
  };
  const std::vector<Case> cases = {
      {"above the maximum", kInertia, {1000.0, false}},
      {"below the minimum", kOffset, {-501.0, false}},
      {"a fraction for an integer row", kOffset, {2.5, false}},
      {"a fraction checked as whole", kInertia, {1.5, true}},
      {"beyond 32 bits", kPulses, {5e9, true}},
      {"no number", kInertia, {std::numeric_limits<double>::quiet_NaN(), false}},
  };
  for (const Case& c : cases) {
    const BusAck written = runAndWait(drive.writeParameter(targetOf(c.descriptor), c.value));
    ASSERT_FALSE(written.ok()) << c.name;
    EXPECT_EQ(written.error().kind, BusErrorKind::EncodeFailed) << c.name;
  }

  // A block is refused whole when one of its values cannot be encoded.
  const std::span<const models::ParameterGroup> groups =
      models::modelProfile(models::Model::Kv300).groups;
  ASSERT_GE(groups.size(), 2U);
  const models::ParameterGroup& group = groups[1];
  ASSERT_GE(group.rows.size(), 2U);
  const float tooLarge = std::fabs(group.rows[1].descriptor.maximum) * 2.0F + 1.0F;
  const BusAck block = runAndWait(drive.writeParameterBlock(
      group, 0,
      {WriteValue{group.rows[0].descriptor.minimum, false}, WriteValue{tooLarge, false}}));
  ASSERT_FALSE(block.ok());
  EXPECT_EQ(block.error().kind, BusErrorKind::EncodeFailed);

  EXPECT_TRUE(port.sent.empty()) << "a value that cannot be encoded is never sent";
}

}  // namespace
}  // namespace tarvo::link
