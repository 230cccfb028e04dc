/*
 * Tests how drive alarm codes become texts. presentAlarm turns a model's alarm profile and a code
 * into the shown name and, for KV-300 only, a remedy index that remedyText resolves to a message.
 * alarmCodeFromValue and alarmCodeFromText turn a register float or a character-link field into a
 * code. historyTexts and historyTextsFromReply turn a history reply into at most ten names. Each
 * test fetches the table through models::alarmProfile, so the expected strings check that table as
 * well.
 */
#include "status/alarm_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "models/model.h"

namespace tarvo::status {
namespace {

using models::Model;

// One expected present-alarm name for a model and code.
struct NameCase {
  Model model;
  int code;
  const char* text;
};

// The models disagree at the edges. Code 32 is "Normal" except on KV-300, where it is "Alarm 32".
// KV-300 also names codes 0 and 15 alike. A code with no entry, negatives included, falls back to
// "Alarm N".
TEST(AlarmTexts, PresentAlarmNames) {
  const std::vector<NameCase> cases{
      // KV-300 reads the present alarm only while its alarm output is off: no alarm
      // reported then is an emergency stop.
      {Model::Kv300, 0, "EMER STOP"},     {Model::Kv300, 1, "OVER CURNT"},
      {Model::Kv300, 12, "ABS MDER"},     {Model::Kv300, 13, "OUTPUT EC"},
      {Model::Kv300, 15, "EMER STOP"},    {Model::Kv300, 16, "Alarm 16"},
      {Model::Kv300, 32, "Alarm 32"},     {Model::Kv300, -1, "Alarm -1"},
      {Model::Kv200, 32, "Normal"},       {Model::Kv200, 0, "EMER STOP"},
      {Model::Kv200, 14, "WRITE FAI"},    {Model::Kv200, 17, "CURNT OFF"},
      {Model::Kv200, 18, "ARDEN Servo"},  {Model::Kv200, 33, "Alarm 33"},
      {Model::Kv200S, 0, "EMER STO"},     {Model::Kv200S, 13, "ORG ERROR"},
      {Model::Kv200S, 17, "ARDEN Servo"}, {Model::Kv200S, 32, "Normal"},
      {Model::Kv100, 6, "OVER HEAT"},     {Model::Kv100, 7, "OVER SPEED"},
      {Model::Kv100, 32, "Normal"},       {Model::Kv100, 99, "Alarm 99"},
  };
  for (const NameCase& c : cases) {
    // The trace names the failing case, because one test body covers every row.
    SCOPED_TRACE(std::string(models::modelName(c.model)) + " code " + std::to_string(c.code));
    const PresentAlarm alarm = presentAlarm(models::alarmProfile(c.model), c.code);
    // The code comes back unchanged even when it has no name, as with -1.
    EXPECT_EQ(alarm.code, c.code);
    EXPECT_EQ(alarm.text, c.text);
  }
}

// On KV-300, codes 0 to 9 use the remedy of the same index. Codes 10 to 15 jump six places (10→16,
// 15→21), and those remedies are empty texts. Codes outside the table get kNoRemedyIndex.
TEST(AlarmTexts, Kv300RemedyFollowsThePresentCode) {
  const models::AlarmProfile& profile = models::alarmProfile(Model::Kv300);
  struct Case {
    int code;
    int remedyIndex;
    const char* messageStart;  // empty: "조치방법" shows nothing
  };
  const std::vector<Case> cases{
      {0, 0, "현재 발생중인 에러가 없거나 비상정지 상태입니다"},
      {1, 1, "발생원인 : 출력단자(U,V,W)단락"},
      {7, 7, "발생원인 : 급가감속, 게인 설정치 이상"},
      {9, 9, "발생원인 : 엔코더 펄스수 설정 오류"},
      {10, 16, ""},
      {12, 18, ""},
      {15, 21, ""},
      {16, kNoRemedyIndex, ""},
      {-3, kNoRemedyIndex, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const PresentAlarm alarm = presentAlarm(profile, c.code);
    // KV-300 always yields an index, even for an unknown code; there it is kNoRemedyIndex rather
    // than an empty optional.
    ASSERT_TRUE(alarm.remedyIndex.has_value());
    EXPECT_EQ(*alarm.remedyIndex, c.remedyIndex);
    const std::string_view message = remedyText(profile, *alarm.remedyIndex);
    // Only a prefix is compared, so an empty messageStart makes this check pass trivially. The
    // next check is what requires the message to be empty.
    EXPECT_EQ(message.substr(0, std::string_view(c.messageStart).size()), c.messageStart);
    EXPECT_EQ(message.empty(), std::string_view(c.messageStart).empty());
  }
  // remedyText also takes an index directly, without going through presentAlarm.
  EXPECT_EQ(remedyText(profile, 0), "현재 발생중인 에러가 없거나 비상정지 상태입니다");
}

// Models without a remedy table give no index, and an empty text even for index 0.
TEST(AlarmTexts, OtherModelsHaveNoRemedy) {
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(models::modelName(model));
    EXPECT_FALSE(presentAlarm(models::alarmProfile(model), 1).remedyIndex.has_value());
    EXPECT_TRUE(remedyText(models::alarmProfile(model), 0).empty());
  }
}

// Rounds to nearest with ties to even: 2.5→2, 3.5→4, 31.6→32, -0.4→0. NaN, infinity and magnitudes
// as large as 1e10 give no code.
TEST(AlarmTexts, CodeFromReplyValue) {
  EXPECT_EQ(alarmCodeFromValue(3.0F), 3);
  EXPECT_EQ(alarmCodeFromValue(31.6F), 32);
  EXPECT_EQ(alarmCodeFromValue(2.5F), 2);  // halves to even
  EXPECT_EQ(alarmCodeFromValue(3.5F), 4);
  EXPECT_EQ(alarmCodeFromValue(-0.4F), 0);
  EXPECT_EQ(alarmCodeFromValue(65531.0F), 65531);
  EXPECT_EQ(alarmCodeFromValue(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(alarmCodeFromValue(std::numeric_limits<float>::infinity()), std::nullopt);
  EXPECT_EQ(alarmCodeFromValue(1e10F), std::nullopt);
  EXPECT_EQ(alarmCodeFromValue(-1e10F), std::nullopt);
}

// A leading space and leading zeros are accepted. Any non-digit, a blank field or an empty field
// gives no code.
TEST(AlarmTexts, CodeFromCharacterLinkText) {
  EXPECT_EQ(alarmCodeFromText("05"), 5);
  EXPECT_EQ(alarmCodeFromText("32"), 32);
  EXPECT_EQ(alarmCodeFromText(" 7"), 7);
  EXPECT_EQ(alarmCodeFromText("0A"), std::nullopt);
  EXPECT_EQ(alarmCodeFromText("  "), std::nullopt);
  EXPECT_EQ(alarmCodeFromText(""), std::nullopt);
}

TEST(AlarmTexts, HistoryFromRegisterReply) {
  const models::AlarmProfile& profile = models::alarmProfile(Model::Kv300);
  // Twelve values are read, but only the first ten appear in the history. The NaN gives an empty
  // name and 3.4 rounds to code 3.
  const std::array<float, 12> values{
      0, 1, 2, 12, 15, 16, std::numeric_limits<float>::quiet_NaN(), 3.4F, 0, 0, 5, 5};
  // The history shows names as they are: code 0 stays "Normal" here.
  const std::vector<std::string> expected{"Normal",    "OVER CURNT", "OVER VOLT", "ABS MDER",
                                          "EMER STOP", "Alarm 16",   "",          "OVER LOAD",
                                          "Normal",    "Normal"};
  EXPECT_EQ(historyTexts(profile, values), expected);
  // For KV-200S, code 0 in the history gives the same "EMER STO" that presentAlarm gives.
  EXPECT_EQ(historyTexts(models::alarmProfile(Model::Kv200S), std::array<float, 2>{0, 32}),
            (std::vector<std::string>{"EMER STO", "Normal"}));
}

// The character-link reply is cut into two-character fields: "01", "06", "32", "32", "00", "17",
// "18", "99", "xx", "07". The unparsable "xx" yields an empty name in its place.
TEST(AlarmTexts, HistoryFromCharacterLinkReply) {
  const models::AlarmProfile& profile = models::alarmProfile(Model::Kv100);
  EXPECT_EQ(historyTextsFromReply(profile, "0106323200171899xx07"),
            (std::vector<std::string>{"OVER CURNT", "OVER HEAT", "Normal", "Normal", "EMER STOP",
                                      "ARDEN Servo", "ARDEN Servo", "Alarm 99", "", "OVER SPEED"}));
  // An incomplete field at the end is dropped; nothing beyond ten codes is listed.
  EXPECT_EQ(historyTextsFromReply(profile, "01023"),
            (std::vector<std::string>{"OVER CURNT", "OVER VOLT"}));
  // Twenty-two characters make eleven fields, and the eleventh is dropped.
  EXPECT_EQ(historyTextsFromReply(profile, "0000000000000000000001").size(), 10U);
  EXPECT_TRUE(historyTextsFromReply(profile, "").empty());
  // The register-protocol models have no character-link history.
  EXPECT_TRUE(historyTextsFromReply(models::alarmProfile(Model::Kv200), "0102").empty());
}

}  // namespace
}  // namespace tarvo::status
