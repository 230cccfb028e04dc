/*
 * Holds the plain rules of the parameter pages, with no bus or widget: the write candidates and
 * their choice by a passed-in range check, the value texts of a read, the motor-ID test and the Hz
 * to rad/sec conversion.
 */
#include "params/page_logic.h"

#include "link/number_text.h"
#include "link/value_codec.h"

namespace tarvo::params {

using models::kLastEncoderIndexSentAsIs;

std::vector<std::string> writeCandidates(models::ValueSource source, const RowInput& input) {
  switch (source) {
    case models::ValueSource::ByInput:
      return {input.text};
    case models::ValueSource::ListIndex:
      return {std::to_string(input.index)};
    case models::ValueSource::IndexThenText:
      return {std::to_string(input.index), input.text};
    case models::ValueSource::EncoderIndex:
      // With the limit of 7 the header gives, index 8 is sent as 9 and index 7 as 7.
      return {
          std::to_string(input.index > kLastEncoderIndexSentAsIs ? input.index + 1 : input.index)};
  }
  // Reached only for a ValueSource outside the cases above; the typed text is tried.
  return {input.text};
}

bool convertsAsInteger(models::ValueSource source) {
  return source == models::ValueSource::EncoderIndex;
}

ChosenCandidate chooseCandidate(models::ValueSource source, const RowInput& input,
                                const CandidateCheck& check) {
  const bool asInteger = convertsAsInteger(source);
  ChosenCandidate chosen;
  // Candidates are checked in order and the loop stops at the first accepted, so for IndexThenText
  // the index wins when both would pass. When none passes, text stays empty and check holds the
  // last refusal.
  for (std::string& candidate : writeCandidates(source, input)) {
    chosen.check = check(candidate, asInteger);
    if (chosen.check.verdict == link::WriteVerdict::Accepted) {
      chosen.text = std::move(candidate);
      break;
    }
  }
  return chosen;
}

std::string rowValueText(const models::ParameterRow& row, const link::DriveValue& value) {
  return valueText(row.descriptor, value);
}

std::string valueText(const link::ParameterDescriptor& descriptor, const link::DriveValue& value) {
  if (value.isText()) {
    return value.text;
  }
  return link::parameterValueText(descriptor, value.number);
}

std::vector<std::string> groupTexts(const models::ParameterGroup& group,
                                    std::span<const link::DriveValue> values) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < group.rows.size() && i < values.size(); ++i) {
    texts.push_back(rowValueText(group.rows[i], values[i]));
  }
  return texts;
}

std::optional<bool> motorIsCatalogued(std::string_view motorIdText) {
  const auto id = link::parseInteger(motorIdText);
  if (!id) {
    return std::nullopt;
  }
  // Any whole number other than 0 counts, negatives too.
  return *id != 0;
}

std::optional<std::string> radPerSecText(std::string_view hertzText) {
  const auto hertz = link::parseDecimal(hertzText);
  if (!hertz) {
    return std::nullopt;
  }
  return link::formatGeneral(*hertz * models::kRadPerSecPerHz);
}

}  // namespace tarvo::params
