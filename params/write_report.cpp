/*
 * Turns write and read results into the one-line messages the pages show, each naming the
 * parameter by its code without the star. refusalText picks its heading by the check's verdict and
 * appends the accepted range. writeReport first asks readBackMatches whether there is anything to
 * say, then picks a line by acknowledgement, error kind and whether a read-back came.
 */
#include "params/write_report.h"

#include "link/number_text.h"
#include "models/page_profile.h"

namespace tarvo::params {

std::string plainCode(const models::ParameterRow& row) {
  std::string_view code = row.code;
  if (code.starts_with('*')) {
    code.remove_prefix(1);
  }
  return std::string(code);
}

std::optional<std::string_view> choiceMeaningOfText(const models::ParameterRow& row,
                                                    std::string_view text) {
  // A text that is no decimal number gives none before the row's list is consulted.
  const auto number = link::parseDecimal(text);
  if (!number) {
    return std::nullopt;
  }
  return row.choiceMeaning(*number);
}

std::string refusalText(const models::ParameterRow& row, const link::WriteCheck& check,
                        const models::RefusalMessages& messages) {
  return refusalText(plainCode(row), check, messages);
}

std::string refusalText(std::string_view code, const link::WriteCheck& check,
                        const models::RefusalMessages& messages) {
  const std::string range = check.minimumText + " to " + check.maximumText;
  if (check.verdict == link::WriteVerdict::NotANumber) {
    // Said apart from a number out of range: the fix is another kind of input.
    return std::string(messages.notANumber) + "\n" + std::string(code) + ": not a number (" +
           range + ")";
  }
  return std::string(messages.outOfRange) + "\n" + std::string(code) + ": " + range;
}

bool readBackMatches(const WriteResult& result) {
  if (!result.readBack || result.check.shownAs.empty()) {
    return false;
  }
  // Text is compared first, then numbers: "12.30" against "12.3" both parse to 12.3 and match; two
  // texts that are no numbers and differ do not.
  if (*result.readBack == result.check.shownAs) {
    return true;
  }
  const std::optional<double> sent = link::parseDecimal(result.check.shownAs);
  const std::optional<double> held = link::parseDecimal(*result.readBack);
  return sent && held && *sent == *held;
}

std::optional<std::string> writeReport(const models::ParameterRow& row, const WriteResult& result,
                                       const models::RefusalMessages& messages) {
  return writeReport(plainCode(row), result, messages);
}

std::optional<std::string> writeReport(std::string_view codeText, const WriteResult& result,
                                       const models::RefusalMessages& messages) {
  // Outcomes other than Sent give none here; the page reports those with its own messages.
  if (result.outcome != WriteOutcome::Sent || readBackMatches(result)) {
    return std::nullopt;
  }
  const std::string code(codeText);
  if (!result.acknowledged && result.writeError &&
      result.writeError->kind == link::BusErrorKind::Timeout && !messages.writeUnanswered.empty()) {
    // The inner call gets empty messages, so its writeUnanswered is empty and it cannot recurse
    // again; it always returns a text, since the result is Sent and the read-back already failed
    // to match.
    return std::string(messages.writeUnanswered) + "\n" +
           *writeReport(code, result, models::RefusalMessages{});
  }
  if (!result.acknowledged) {
    if (result.writeError && result.writeError->kind == link::BusErrorKind::DriveException) {
      return code + ": refused by the drive — not written";
    }
    // A drive that took the write but whose answer was lost cannot be told from one that
    // never got it, unless the read-back shows the old value.
    return code + (result.readBack ? ": no reply from the drive — not written"
                                   : ": no reply from the drive — write not confirmed");
  }
  // Reached only for an acknowledged write, so the write is known to have arrived.
  if (!result.readBack) {
    return code + ": written, but the read-back got no reply — value not confirmed";
  }
  return code + ": the drive holds " + *result.readBack + " after writing " + result.sentText;
}

std::string groupReadFailureText(const models::ParameterGroup& group) {
  return "P" + std::to_string(group.number) + ": no reply from the drive — values not read";
}

}  // namespace tarvo::params
