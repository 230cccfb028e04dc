/*
 * Checks the alarm tables that `alarmProfile` returns for each model. The tables hold
 * register-protocol request frames for three models and short ASCII monitor requests for Kv100,
 * the code-to-name tables and the no-alarm code, and the fallback text of `alarmName`. They also
 * hold KV-300's cause-and-remedy texts and the captions and pauses that differ per model. Every
 * test only reads the static profiles through `alarmProfile`, `alarmName` and `remedyMessage`, so
 * no state is shared between tests and they may run in any order.
 */
#include "models/alarm_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciilink/frame_cutter.h"
#include "hex.h"
#include "link/request_frames.h"

namespace tarvo::models {
namespace {

// Builds the whole frame for station 1 and keeps only its first eight bytes, because the expected
// hex strings in the table stop where the CRC begins.
std::vector<std::uint8_t> firstEightBytes(const AlarmFrame& frame) {
  const link::ValueFrame bytes =
      link::buildValueFrame(1, frame.functionCode, frame.registerAddress, frame.value);
  return {bytes.begin(), bytes.begin() + 8};
}

TEST(AlarmProfile, RegisterProtocolFrames) {
  struct Case {
    Model model;
    const char* present;
    const char* reset;
    const char* history;
    const char* historyReset;
  };
  // Station 1; the CRC follows.
  const std::vector<Case> cases{
      {Model::Kv300, "01 50 08 34 00 00 00 01", "01 49 08 35 00 00 00 02",
       "01 50 08 36 00 00 00 03", "01 49 08 37 00 00 00 04"},
      {Model::Kv200S, "01 50 05 14 00 00 00 01", "01 49 05 15 00 00 00 02",
       "01 50 05 16 00 00 00 03", "01 49 05 17 00 00 00 04"},
      {Model::Kv200, "01 50 05 14 00 00 00 01", "01 49 05 15 00 00 00 02",
       "01 50 05 16 00 00 00 03", "01 49 05 17 00 00 00 04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    const AlarmProfile& profile = alarmProfile(c.model);
    // A register-protocol model must have frames and no ASCII requests; Kv100 below has the
    // opposite pair.
    ASSERT_TRUE(profile.frames.has_value());
    EXPECT_FALSE(profile.asciiRequests.has_value());
    EXPECT_EQ(firstEightBytes(profile.frames->present), test::fromHex(c.present));
    EXPECT_EQ(firstEightBytes(profile.frames->reset), test::fromHex(c.reset));
    EXPECT_EQ(firstEightBytes(profile.frames->history), test::fromHex(c.history));
    EXPECT_EQ(firstEightBytes(profile.frames->historyReset), test::fromHex(c.historyReset));
  }
  // Two addresses are also checked as plain numbers, so the profile's `registerAddress` field is
  // pinned as well as the bytes it ends up in.
  EXPECT_EQ(alarmProfile(Model::Kv300).frames->present.registerAddress, 2100);
  EXPECT_EQ(alarmProfile(Model::Kv200).frames->historyReset.registerAddress, 1303);
}

TEST(AlarmProfile, Kv100ReadsAlarmsWithShortMonitorRequests) {
  const AlarmProfile& profile = alarmProfile(Model::Kv100);
  EXPECT_FALSE(profile.frames.has_value());
  ASSERT_TRUE(profile.asciiRequests.has_value());

  const asciilink::AsciiRequest present =
      asciilink::buildReadRequest(profile.asciiRequests->present);
  // Only bytes 1 to 3 are compared as text; the first byte and the last two of the six are left
  // out of the check.
  ASSERT_EQ(present.length, 6U);
  EXPECT_EQ(std::string(present.bytes.begin() + 1, present.bytes.begin() + 4), "MA1");
  const asciilink::AsciiRequest history =
      asciilink::buildReadRequest(profile.asciiRequests->history);
  ASSERT_EQ(history.length, 6U);
  EXPECT_EQ(std::string(history.bytes.begin() + 1, history.bytes.begin() + 4), "MA3");

  // The receive side cuts replies of the matching lengths: a two-digit code, and ten
  // two-digit codes.
  EXPECT_EQ(asciilink::replyTextLength(profile.asciiRequests->present, 8), 2U);
  // The expected history length is digits per code times `kAlarmHistoryLength`; with two-digit
  // codes and the ten entries pinned in SharedTexts, that is 2 × 10 = 20.
  EXPECT_EQ(asciilink::replyTextLength(profile.asciiRequests->history, 26),
            profile.asciiRequests->historyCodeDigits * kAlarmHistoryLength);
}

TEST(AlarmProfile, NameTablesAndNoAlarmCode) {
  struct Case {
    Model model;
    std::size_t count;
    int noAlarmCode;
    std::size_t firstArdenServo;  // 0: none
  };
  const std::vector<Case> cases{
      {Model::Kv300, 16, 0, 0},
      {Model::Kv200S, 33, 32, 17},
      {Model::Kv200, 33, 32, 18},
      {Model::Kv100, 33, 32, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    const AlarmProfile& profile = alarmProfile(c.model);
    ASSERT_EQ(profile.names.size(), c.count);
    EXPECT_EQ(profile.noAlarmCode, c.noAlarmCode);
    // The no-alarm code indexes "Normal": code 0 on KV-300's 16-entry table, and code 32, the last
    // of 33 entries, on the other models.
    EXPECT_EQ(profile.names[static_cast<std::size_t>(c.noAlarmCode)], "Normal");
    for (std::size_t code = 0; code < profile.names.size(); ++code) {
      // A code must read "ARDEN Servo" exactly when the model has such a range and the code lies
      // from its first code to 31; for Kv200 (first 18) that is codes 18 to 31, and for KV-300 (0)
      // it is none.
      const bool arden = c.firstArdenServo != 0 && code >= c.firstArdenServo && code <= 31;
      EXPECT_EQ(profile.names[code] == "ARDEN Servo", arden) << code;
    }
    // Codes 1 to 5 mean the same on every model.
    EXPECT_EQ(profile.names[1], "OVER CURNT");
    EXPECT_EQ(profile.names[2], "OVER VOLT");
    EXPECT_EQ(profile.names[3], "OVER LOAD");
    EXPECT_EQ(profile.names[4], "POWER FAIL");
    EXPECT_EQ(profile.names[5], "LINE FAIL");
  }
}

TEST(AlarmProfile, ModelSpecificNames) {
  struct Case {
    Model model;
    int code;
    std::string_view name;
  };
  const std::vector<Case> cases{
      {Model::Kv300, 0, "Normal"},      {Model::Kv300, 7, "FOLLOW ERR"},
      {Model::Kv300, 12, "ABS MDER"},   {Model::Kv300, 13, "OUTPUT EC"},
      {Model::Kv300, 14, "PARA INIT"},  {Model::Kv300, 15, "EMER STOP"},
      {Model::Kv200, 0, "EMER STOP"},   {Model::Kv200, 6, "OVER SPEED"},
      {Model::Kv200, 13, "ERASE FAIL"}, {Model::Kv200, 14, "WRITE FAI"},
      {Model::Kv200, 16, "AUTO TUNE"},  {Model::Kv200, 17, "CURNT OFF"},
      {Model::Kv200S, 0, "EMER STO"},   {Model::Kv200S, 12, "ABS MDER"},
      {Model::Kv200S, 13, "ORG ERROR"}, {Model::Kv200S, 15, "WRITE FAIL"},
      {Model::Kv200S, 16, "PARA INIT"}, {Model::Kv100, 0, "EMER STOP"},
      {Model::Kv100, 6, "OVER HEAT"},   {Model::Kv100, 7, "OVER SPEED"},
      {Model::Kv100, 9, "OUTPUT NC"},   {Model::Kv100, 13, "ABS MDER"},
      {Model::Kv100, 15, "WRITE FAIL"}, {Model::Kv100, 16, "PARA INIT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(alarmProfile(c.model).names[static_cast<std::size_t>(c.code)], c.name)
        << modelName(c.model) << " code " << c.code;
  }
}

TEST(AlarmProfile, AlarmNameFallsBackForCodesWithoutAName) {
  struct Case {
    Model model;
    int code;
    std::string expected;
  };
  const std::vector<Case> cases{
      {Model::Kv300, 0, "Normal"},      {Model::Kv300, 15, "EMER STOP"},
      {Model::Kv300, 16, "Alarm 16"},   {Model::Kv300, -1, "Alarm -1"},
      {Model::Kv200, 32, "Normal"},     {Model::Kv200, 17, "CURNT OFF"},
      {Model::Kv200, 33, "Alarm 33"},   {Model::Kv200S, 0, "EMER STO"},
      {Model::Kv100, 100, "Alarm 100"}, {Model::Kv100, 31, "ARDEN Servo"},
  };
  // `alarmName` gives the table entry for a code inside the table and "Alarm <code>" otherwise,
  // including negative codes and the code just past the end (16 on KV-300, 33 on Kv200).
  for (const Case& c : cases) {
    EXPECT_EQ(alarmName(alarmProfile(c.model), c.code), c.expected)
        << modelName(c.model) << " code " << c.code;
  }
}

TEST(AlarmProfile, Kv300CauseAndRemedy) {
  const AlarmProfile& profile = alarmProfile(Model::Kv300);
  ASSERT_EQ(profile.remedyIndexByCode.size(), profile.names.size());
  ASSERT_EQ(profile.remedyMessages.size(), 10U);
  for (int code = 0; code < 16; ++code) {
    const int index = profile.remedyIndexByCode[static_cast<std::size_t>(code)];
    // The remedy index equals the code for codes 0 to 9 and is code + 6 above that, so code 12
    // maps to index 18.
    EXPECT_EQ(index, code < 10 ? code : code + 6) << code;
    // Codes 10 to 15 show nothing.
    EXPECT_EQ(remedyMessage(profile, index).empty(), code >= 10) << code;
  }
  EXPECT_EQ(remedyMessage(profile, 0), "현재 발생중인 에러가 없거나 비상정지 상태입니다");
  EXPECT_EQ(remedyMessage(profile, 3),
            "발생원인 : 기계적 과부하, 모터 오배선\r\r"
            "조치사항 : 부하상태 점검, 모터 및 엔코더 배선 점검");
  EXPECT_EQ(remedyMessage(profile, 7),
            "발생원인 : 급가감속, 게인 설정치 이상, 지령펄스 주파수 과대(300kpps이상), 오배선,\r"
            "               기계적 과부하\r\r"
            "조치사항 : 위치 게인 조정, P05-09설정치 키움, 지령펄스 주파수 조정, 모터 및 엔코더 "
            "배선점검\r"
            "               전자 기어비 확인");
  EXPECT_EQ(remedyMessage(profile, 9),
            "발생원인 : 엔코더 펄스수 설정 오류\r\r"
            "조치사항 : 엔코더 ID(P01-12)를 정확히 설정, 엔코더 파손여부 확인");
  // Every cause-and-remedy text has the cause, two line breaks, then the remedy.
  for (int index = 1; index < 10; ++index) {
    const std::string_view message = remedyMessage(profile, index);
    // `rfind` with a start position of 0 can only match at the front, so this is a starts-with
    // check.
    EXPECT_EQ(message.rfind("발생원인 : ", 0), 0U) << index;
    EXPECT_NE(message.find("\r\r조치사항 : "), std::string_view::npos) << index;
    // Line breaks inside the messages are carriage returns only; a line feed anywhere fails the
    // check.
    EXPECT_EQ(message.find('\n'), std::string_view::npos) << index;
  }
  // A negative index must give an empty text, just like an index past the end.
  EXPECT_TRUE(remedyMessage(profile, -1).empty());
  EXPECT_EQ(profile.remedyButtonCaption, "조치방법");

  // The other models carry no remedy table and no button caption, and `remedyMessage` on them
  // gives an empty text even for index 0.
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    const AlarmProfile& other = alarmProfile(model);
    EXPECT_TRUE(other.remedyIndexByCode.empty()) << modelName(model);
    EXPECT_TRUE(remedyMessage(other, 0).empty()) << modelName(model);
    EXPECT_TRUE(other.remedyButtonCaption.empty()) << modelName(model);
  }
}

TEST(AlarmProfile, CaptionsAndCommandHandlingPerModel) {
  struct Case {
    Model model;
    std::string_view resetCaption;
    std::string_view presentNoAlarmText;
    int historyResetPauseMs;
  };
  const std::vector<Case> cases{
      {Model::Kv300, "리셋", "EMER STOP", 1000},
      {Model::Kv200S, "Reset", "", 0},
      {Model::Kv200, "Reset", "", 0},
      {Model::Kv100, "Reset", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    const AlarmProfile& profile = alarmProfile(c.model);
    EXPECT_EQ(profile.resetButtonCaption, c.resetCaption);
    // Each model uses one caption for both the reset button and the history-reset button.
    EXPECT_EQ(profile.historyResetButtonCaption, c.resetCaption);
    EXPECT_EQ(profile.presentNoAlarmText, c.presentNoAlarmText);
    // Only KV-300 has a non-empty no-alarm text and a non-zero history-reset pause of 1000 ms; the
    // others have empty text and 0.
    EXPECT_EQ(profile.historyResetPauseMs, c.historyResetPauseMs);
  }
}

TEST(AlarmProfile, SharedTexts) {
  EXPECT_EQ(kAlarmBoxCaption, "Alarm ( ALS )");
  EXPECT_EQ(kPresentAlarmCaption, "현재 발생 알람");
  EXPECT_EQ(kResetLabel, "현재 발생 리셋");
  EXPECT_EQ(kHistoryGroupCaption, "알람 이력");
  EXPECT_EQ(kHistoryButtonCaption, "확인");
  EXPECT_EQ(kResetDoneText, "Reseted");
  EXPECT_EQ(kCommandFailedMessage, "Instruction fail. Try again");
  // The history length pinned here is the multiplier that the Kv100 history reply length in
  // Kv100ReadsAlarmsWithShortMonitorRequests depends on.
  EXPECT_EQ(kAlarmHistoryLength, 10U);
  EXPECT_EQ(kResetPauseMs, 100);
}

}  // namespace
}  // namespace tarvo::models
