#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/alarm_profile.h"

// The texts of the alarm box: the present alarm, the alarm history list and the KV-300
// cause-and-remedy message, from the alarm codes the drive reports.
namespace tarvo::status {

// Remedy index of an alarm code that has no entry in the model's remedy table: it has
// no message, so "조치방법" shows nothing.
inline constexpr int kNoRemedyIndex = -1;

// The alarm code a register reply value stands for: the value rounded to the nearest
// integer (halves to even). None for a value that is not a finite number in the
// integer range.
std::optional<int> alarmCodeFromValue(float value);

// The alarm code of a character-link reply: decimal digits, blanks around allowed.
std::optional<int> alarmCodeFromText(std::string_view text);

struct PresentAlarm {
  int code = 0;
  std::string text;  // shown in STextALS_01
  // Models with cause-and-remedy messages: the remedy index the code selects (the
  // caller keeps it for "조치방법"); kNoRemedyIndex for a code beyond the table.
  std::optional<int> remedyIndex;
};

// The present alarm for `code`: the model's name for it ("Alarm <code>" without one),
// and on a model that reads the present alarm only while its alarm output is off the
// no-alarm code shows the model's replacement text ("EMER STOP").
PresentAlarm presentAlarm(const models::AlarmProfile& profile, int code);

// The history list: one name per code in reply order, at most kAlarmHistoryLength.
// A value that is no alarm code gives an empty line.
std::vector<std::string> historyTexts(const models::AlarmProfile& profile,
                                      std::span<const float> values);

// Character link: the history reply holds the codes as fixed-width decimal fields
// (`historyCodeDigits` each), in the order listed. A field that is no number gives an
// empty line; an incomplete last field is dropped.
std::vector<std::string> historyTextsFromReply(const models::AlarmProfile& profile,
                                               std::string_view reply);

// The message "조치방법" shows for the kept remedy index; empty when the index has
// none.
std::string_view remedyText(const models::AlarmProfile& profile, int remedyIndex);

}  // namespace tarvo::status
