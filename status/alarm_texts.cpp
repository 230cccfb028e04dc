/*
 * Turns the drive's alarm values into codes and screen texts. Numeric replies are rounded to
 * integer codes, character replies are parsed, and each code is named through the model's alarm
 * profile, with a remedy lookup for the present alarm when the profile has a table. History lists
 * are capped at kAlarmHistoryLength entries, and an entry whose code cannot be read becomes an
 * empty string.
 */
#include "status/alarm_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "link/number_text.h"

namespace tarvo::status {
namespace {

std::string nameOrEmpty(const models::AlarmProfile& profile, const std::optional<int>& code) {
  return code ? models::alarmName(profile, *code) : std::string{};
}

}  // namespace

std::optional<int> alarmCodeFromValue(float value) {
  // Rounds in the current rounding mode, which is to nearest with ties to even by default: 12.5
  // gives 12 and 13.5 gives 14. NaN, infinities and values outside int give no code.
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
      rounded > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}

std::optional<int> alarmCodeFromText(std::string_view text) {
  return link::parseInteger(text);
}

PresentAlarm presentAlarm(const models::AlarmProfile& profile, int code) {
  PresentAlarm alarm{code, models::alarmName(profile, code), std::nullopt};
  // The no-alarm code takes the profile's present-alarm wording instead of its name when that
  // wording is set.
  if (code == profile.noAlarmCode && !profile.presentNoAlarmText.empty()) {
    alarm.text = std::string(profile.presentNoAlarmText);
  }
  if (!profile.remedyIndexByCode.empty()) {
    // Negative codes and codes past the table get kNoRemedyIndex; with an empty table remedyIndex
    // stays nullopt.
    const bool inTable =
        code >= 0 && static_cast<std::size_t>(code) < profile.remedyIndexByCode.size();
    alarm.remedyIndex =
        inTable ? profile.remedyIndexByCode[static_cast<std::size_t>(code)] : kNoRemedyIndex;
  }
  return alarm;
}

std::vector<std::string> historyTexts(const models::AlarmProfile& profile,
                                      std::span<const float> values) {
  // Values past kAlarmHistoryLength are dropped from the end.
  const std::size_t count = std::min(values.size(), models::kAlarmHistoryLength);
  std::vector<std::string> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back(nameOrEmpty(profile, alarmCodeFromValue(values[i])));
  }
  return texts;
}

std::vector<std::string> historyTextsFromReply(const models::AlarmProfile& profile,
                                               std::string_view reply) {
  const std::size_t width =
      profile.asciiRequests ? profile.asciiRequests->historyCodeDigits : std::size_t{0};
  std::vector<std::string> texts;
  if (width == 0) {
    return texts;
  }
  // The reply is read in fixed-width fields and a trailing partial field is ignored: width 2 on
  // "01057" reads "01" and "05".
  for (std::size_t at = 0; at + width <= reply.size() && texts.size() < models::kAlarmHistoryLength;
       at += width) {
    texts.push_back(nameOrEmpty(profile, alarmCodeFromText(reply.substr(at, width))));
  }
  return texts;
}

std::string_view remedyText(const models::AlarmProfile& profile, int remedyIndex) {
  return models::remedyMessage(profile, remedyIndex);
}

}  // namespace tarvo::status
