#include "params/write_report.h"

#include "link/number_text.h"
#include "link/value_codec.h"
#include "models/page_profile.h"

namespace tarvo::params {

std::string plainCode(const models::ParameterRow& row) {
  std::string_view code = row.code;
  if (code.starts_with('*')) {
    code.remove_prefix(1);
  }
  return std::string(code);
}

std::string wrongParameterText(const models::ParameterRow& row) {
  const link::ParameterDescriptor& descriptor = row.descriptor;
  return std::string(models::kWrongParameterMessage) + "\n" + plainCode(row) + ": " +
         link::numberToDisplayText(descriptor.Minimum, descriptor.Decimals) + " to " +
         link::numberToDisplayText(descriptor.Maximum, descriptor.Decimals);
}

bool readBackMatches(const models::ParameterRow& row, const WriteResult& result) {
  const std::optional<double> sent = link::parseDecimal(result.sentText);
  return sent && result.readBack &&
         link::numberToDisplayText(*sent, row.descriptor.Decimals) == *result.readBack;
}

std::optional<std::string> writeReport(const models::ParameterRow& row, const WriteResult& result) {
  if (result.outcome != WriteOutcome::Sent || readBackMatches(row, result)) {
    return std::nullopt;
  }
  const std::string code = plainCode(row);
  if (!result.acknowledged) {
    if (result.writeError && result.writeError->kind == link::BusErrorKind::DriveException) {
      return code + ": refused by the drive — not written";
    }
    // A drive that took the write but whose answer was lost cannot be told from one that
    // never got it, unless the read-back shows the old value.
    return code + (result.readBack ? ": no reply from the drive — not written"
                                   : ": no reply from the drive — write not confirmed");
  }
  if (!result.readBack) {
    return code + ": written, but the read-back got no reply — value not confirmed";
  }
  return code + ": the drive holds " + *result.readBack + " after writing " + result.sentText;
}

std::string groupReadFailureText(const models::ParameterGroup& group) {
  return "P" + std::to_string(group.number) + ": no reply from the drive — values not read";
}

}  // namespace tarvo::params
