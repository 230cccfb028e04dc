// Writes over the character-link drive link against a scripted port: the value the
// link's check makes of a text goes out as the very request built from that text, and a
// value that cannot be put into a request is refused as EncodeFailed with nothing sent.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "character_frames.h"
#include "link/bus_error.h"
#include "models/model_profile.h"
#include "runtime/asciilink/ascii_drive_link.h"
#include "runtime/link/run_and_wait.h"
#include "scripted_port.h"

namespace tarvo::asciilink {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two decimals, with a range of 0.01 to 999.99.
constexpr AsciiParameterRecord kTwoDecimals{0.01, 999.99, 2};
// Signed, with one decimal.
constexpr AsciiParameterRecord kSigned{-9999.9, 9999.9, 1};

models::ParameterTarget targetOf(const AsciiParameterRecord& record) {
  // Letter 'C' and number 7 make the write go to parameterAddress('W', 'C', 7), as the expected
  // request below is built.
  return models::ParameterTarget{.record = record, .letter = 'C', .number = 7};
}

class AsciiDriveLinkWritesTest : public ::testing::Test {
 protected:
  AsciiDriveLinkWritesTest() {
    EXPECT_TRUE(port.open(link::PortSettings{}));
    // A short response wait keeps any unanswered write quick in these tests.
    drive.setResponseWait(std::chrono::milliseconds(30));
  }

  test::ScriptedPort port;
  AsciiDriveLink drive{models::modelProfile(models::Model::Kv100), port};
};

TEST_F(AsciiDriveLinkWritesTest, AnAcceptedValueGoesOutAsTheRequestOfItsText) {
  struct Case {
    AsciiParameterRecord record;
    std::string text;
  };
  // The texts include surrounding spaces, more decimals than the record allows, a plus sign and an
  // exponent. Each must pass checkWrite and be sent as the exact frame that buildWriteRequest
  // makes from the raw text.
  const std::vector<Case> cases = {
      {kTwoDecimals, "12.5"}, {kTwoDecimals, "999.99"}, {kTwoDecimals, " 0.125 "},
      {kSigned, "-321.55"},   {kSigned, "+7"},          {kSigned, "1E2"},
  };
  for (const Case& c : cases) {
    const link::WriteCheck check = drive.checkWrite(targetOf(c.record), c.text, false);
    ASSERT_EQ(check.verdict, link::WriteVerdict::Accepted) << c.text;
    ASSERT_TRUE(check.accepted.has_value()) << c.text;
    const WriteBuildResult expected =
        buildWriteRequest(parameterAddress('W', 'C', 7), c.text, c.record);
    ASSERT_EQ(expected.error, WriteBuildError::None) << c.text;
    // Cleared so that front() is this case's request and not the previous one.
    port.sent.clear();
    // Each write is answered as accepted, so writeParameter completes rather than timing out.
    port.answerNext(
        [](std::span<const std::uint8_t>) { return test::shortReplyFrame(kWriteAcceptedCode); });
    const link::BusAck written =
        link::runAndWait(drive.writeParameter(targetOf(c.record), *check.accepted));
    ASSERT_TRUE(written.ok()) << c.text << ": " << link::describeBusError(written.error());
    ASSERT_FALSE(port.sent.empty()) << c.text;
    EXPECT_EQ(port.sent.front(),
              Bytes(expected.request.frame().begin(), expected.request.frame().end()))
        << c.text;
  }
}

TEST_F(AsciiDriveLinkWritesTest, AValueThatCannotBeEncodedIsRefusedWithNothingSent) {
  struct Case {
    std::string name;
    AsciiParameterRecord record;
    double number;
  };
  // The first two cases lie outside the range. 123456789.25 is within range but has too many
  // characters for the value field. NaN is no number at all. Each must fail as EncodeFailed.
  const std::vector<Case> cases = {
      {"above the maximum", kTwoDecimals, 1000.0},
      {"below the minimum", kSigned, -10000.0},
      {"too long for the value field", AsciiParameterRecord{-1e12, 1e12, 2}, 123456789.25},
      {"no number", kSigned, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    const link::BusAck written =
        link::runAndWait(drive.writeParameter(targetOf(c.record), link::WriteValue{c.number}));
    ASSERT_FALSE(written.ok()) << c.name;
    EXPECT_EQ(written.error().kind, link::BusErrorKind::EncodeFailed) << c.name;
  }
  // This is checked once after all the cases, so none of them may have sent anything.
  EXPECT_TRUE(port.sent.empty()) << "a value that cannot be encoded is never sent";
}

}  // namespace
}  // namespace tarvo::asciilink
