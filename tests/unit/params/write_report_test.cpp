/*
 * Turns the outcome of a parameter write into the message the user sees. `sent` builds a
 * WriteResult the way the sender leaves it after sending: outcome Sent, a range check that
 * accepted the text, and a `shownAs` that is the typed text rounded to kRow's two decimals. The
 * tables pass such results to writeReport with either the default refusal messages or the KV-100
 * ones, and expect nullopt where nothing needs to be said. refusalText, for writes refused before
 * sending, is checked on its own for a range refusal and for text that is not a number.
 */
#include "params/write_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "link/number_text.h"
#include "link/value_codec.h"
#include "models/page_profile.h"
#include "models/parameter_group.h"

namespace tarvo::params {
namespace {

// A starred float row with two decimals, as the pages have them.
constexpr models::ParameterRow kRow{
    .code = "*P1-02",
    .name = "JM[gfcms2]",
    .descriptor = link::makeDescriptor(101, link::ValueKind::Float, 0.01F, 999.99F, -2),
};

// `text` must parse as a decimal, since the parse result is dereferenced without a check; `error`
// and `readBack` are left empty by passing nullopt.
WriteResult sent(std::string text, bool acknowledged, std::optional<link::BusErrorKind> error,
                 std::optional<std::string> readBack) {
  WriteResult result;
  result.outcome = WriteOutcome::Sent;
  // What the range check said the read-back shows for the value: the register
  // protocol rounds it to the row's decimals.
  result.check.verdict = link::WriteVerdict::Accepted;
  // The second case in the table below depends on this rounding: "1.499" typed and "1.5" read back
  // gives no message.
  result.check.shownAs =
      link::numberToDisplayText(*link::parseDecimal(text), kRow.descriptor.roundingExponent);
  result.sentText = std::move(text);
  result.acknowledged = acknowledged;
  // writeError stays empty unless an error kind is given, so an acknowledged write carries no
  // error.
  if (error) {
    result.writeError = link::BusError{*error};
  }
  result.readBack = std::move(readBack);
  return result;
}

TEST(WriteReport, SaysWhatBecameOfTheWrite) {
  using K = link::BusErrorKind;
  const struct {
    const char* why;
    WriteResult result;
    std::optional<std::string> message;
  } cases[]{
      {"taken", sent("1.5", true, std::nullopt, "1.5"), std::nullopt},
      {"taken, typed with more digits than shown", sent("1.499", true, std::nullopt, "1.5"),
       std::nullopt},
      {"answer lost, but the drive holds it", sent("1.5", false, K::Timeout, "1.5"), std::nullopt},
      {"no reply, old value read back", sent("1.5", false, K::Timeout, "2.25"),
       "P1-02: no reply from the drive — not written"},
      {"no reply at all", sent("1.5", false, K::Timeout, std::nullopt),
       "P1-02: no reply from the drive — write not confirmed"},
      {"garbled reply, no read-back", sent("1.5", false, K::BadCheck, std::nullopt),
       "P1-02: no reply from the drive — write not confirmed"},
      {"exception reply", sent("1.5", false, K::DriveException, "2.25"),
       "P1-02: refused by the drive — not written"},
      {"read-back unanswered", sent("1.5", true, std::nullopt, std::nullopt),
       "P1-02: written, but the read-back got no reply — value not confirmed"},
      {"read-back differs", sent("1.5", true, std::nullopt, "1.25"),
       "P1-02: the drive holds 1.25 after writing 1.5"},
  };
  // A nullopt message means writeReport has nothing to tell for that outcome; `why` names the case
  // when it fails.
  for (const auto& c : cases) {
    EXPECT_EQ(writeReport(kRow, c.result, models::RefusalMessages{}), c.message) << c.why;
  }
  // Any outcome other than Sent is expected to give no message here.
  WriteResult notSent;
  notSent.outcome = WriteOutcome::WrongParameter;
  EXPECT_EQ(writeReport(kRow, notSent, models::RefusalMessages{}), std::nullopt)
      << "refused before sending: told elsewhere";
}

TEST(WriteReport, CharacterLinkTextsAndTheUnansweredWriteMessage) {
  const models::RefusalMessages& kv100 = models::pageProfile(models::Model::Kv100).refusals;
  WriteResult taken = sent("12.3", true, std::nullopt, "12.30");
  // The read-back "12.30" differs as text from "12.3" but is the same number, so no message is
  // expected.
  taken.check.shownAs = "12.3";
  EXPECT_EQ(writeReport(kRow, taken, kv100), std::nullopt)
      << "the drive's own text for the same number is the value written";
  WriteResult unanswered = sent("12.3", false, link::BusErrorKind::Timeout, std::nullopt);
  // The KV-100 messages put their own line before the common no-reply text.
  EXPECT_EQ(writeReport(kRow, unanswered, kv100),
            "WD_Event_Error\nP1-02: no reply from the drive — write not confirmed");
  WriteResult refused = sent("12.3", false, link::BusErrorKind::DriveException, "1.5");
  EXPECT_EQ(writeReport(kRow, refused, kv100), "P1-02: refused by the drive — not written");
}

TEST(WriteReport, RefusalNamesTheModelsMessageAndTheRange) {
  // An OutOfRange check carrying the range texts 0.01 and 999.99, which appear in every expected
  // message below.
  link::WriteCheck check{link::WriteVerdict::OutOfRange, "0.01", "999.99", ""};
  EXPECT_EQ(refusalText(kRow, check, models::RefusalMessages{}),
            "Wrong parameter\nP1-02: 0.01 to 999.99");
  const models::RefusalMessages& kv100 = models::pageProfile(models::Model::Kv100).refusals;
  EXPECT_EQ(refusalText(kRow, check, kv100), "Wrong Data\nP1-02: 0.01 to 999.99");
  // Text that is no number is said apart from a number out of range.
  check.verdict = link::WriteVerdict::NotANumber;
  EXPECT_EQ(refusalText(kRow, check, kv100),
            "Verify Data Error\nP1-02: not a number (0.01 to 999.99)");
  EXPECT_EQ(refusalText(kRow, check, models::RefusalMessages{}),
            "Wrong parameter\nP1-02: not a number (0.01 to 999.99)");
}

}  // namespace
}  // namespace tarvo::params
