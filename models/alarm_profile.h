#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "asciilink/ascii_frames.h"
#include "link/request_frames.h"
#include "models/model.h"

// The alarm box of the main window per drive model: the requests for the present
// alarm, the alarm reset, the alarm history and the history reset, the alarm names,
// the KV-300 cause-and-remedy texts, and the captions and messages of the box.
namespace tarvo::models {

// One ten-byte alarm frame of the register protocol, laid out like a single-register
// write (station, function, register, 32-bit value, CRC). The frame is rebuilt with
// the current station address each time it is sent.
struct AlarmFrame {
  std::uint8_t functionCode = 0;
  std::uint16_t registerAddress = 0;
  std::uint32_t value = 0;
};

// Function 0x50 replies like a function-3 read and fills the values; function 0x49
// replies with ten bytes and sets the command-acknowledged flag.
struct AlarmFrames {
  AlarmFrame present;       // one value: the present alarm code
  AlarmFrame reset;         // acknowledged command
  AlarmFrame history;       // ten values: the last ten alarm codes
  AlarmFrame historyReset;  // acknowledged command
};

// The four frames share their function codes and values on every model; the registers
// follow one another from the model's first alarm register.
constexpr AlarmFrames alarmFramesFrom(std::uint16_t firstRegister) {
  return AlarmFrames{
      .present = {link::kAlarmRead, firstRegister, 1},
      .reset = {link::kAlarmCommand, static_cast<std::uint16_t>(firstRegister + 1), 2},
      .history = {link::kAlarmRead, static_cast<std::uint16_t>(firstRegister + 2), 3},
      .historyReset = {link::kAlarmCommand, static_cast<std::uint16_t>(firstRegister + 3), 4},
  };
}

// The character-link alarm reads: short "MA" monitor requests.
struct AsciiAlarmRequests {
  // Two-character reply: the present alarm code as decimal text.
  asciilink::AsciiAddress present{};
  // Twenty-character reply: the ten history codes, two decimal digits each, listed in
  // the order received.
  asciilink::AsciiAddress history{};
  std::size_t historyCodeDigits = 0;
  // The reset: a short command the drive acknowledges.
  asciilink::AsciiAddress reset{};
  // The history reset: a short request the drive answers like a write.
  asciilink::AsciiAddress historyReset{};
};

// Number of alarm codes in a history reply.
inline constexpr std::size_t kAlarmHistoryLength = 10;

// Captions and control names of the alarm box, the same on every model.
inline constexpr std::string_view kAlarmBoxCaption = "Alarm ( ALS )";
inline constexpr std::string_view kPresentAlarmCode = "ALS01";
inline constexpr std::string_view kPresentAlarmCaption = "현재 발생 알람";
inline constexpr std::string_view kPresentAlarmText = "STextALS_01";
inline constexpr std::string_view kResetCode = "ALS02";
inline constexpr std::string_view kResetLabel = "현재 발생 리셋";
inline constexpr std::string_view kResetButton = "btnALS_02";
inline constexpr std::string_view kRemedyButton = "btnALS_Detail";
inline constexpr std::string_view kHistoryGroupCaption = "알람 이력";
inline constexpr std::string_view kHistoryList = "ListBoxALS03";
inline constexpr std::string_view kHistoryButton = "btnALS_03";
inline constexpr std::string_view kHistoryButtonCaption = "확인";
inline constexpr std::string_view kHistoryResetButton = "btnALS_04";

// Messages of the alarm commands.
inline constexpr std::string_view kResetDoneText = "Reseted";  // shown in STextALS_01
inline constexpr std::string_view kCommandFailedMessage = "Instruction fail. Try again";

// Pause between "Reseted" and the new present-alarm read.
inline constexpr int kResetPauseMs = 100;

struct AlarmProfile {
  // Alarm names indexed by alarm code.
  std::span<const std::string_view> names;
  int noAlarmCode = 0;  // the code the drive reports without an alarm ("Normal")
  // Text the present-alarm read shows instead of the no-alarm name; empty: no change.
  // (KV-300 reads the present alarm only while its alarm output is off, so a report of
  // no alarm then means an emergency stop.)
  std::string_view presentNoAlarmText;

  std::optional<AlarmFrames> frames;                // register-protocol models
  std::optional<AsciiAlarmRequests> asciiRequests;  // character-link model

  // Cause and remedy (KV-300): remedy index per alarm code, and the messages of the
  // indexes that have one; an index without a message shows nothing.
  std::span<const int> remedyIndexByCode;
  std::span<const std::string_view> remedyMessages;
  std::string_view remedyButtonCaption;  // empty: the model has no such button

  std::string_view resetButtonCaption;         // btnALS_02
  std::string_view historyResetButtonCaption;  // btnALS_04

  // Pause after the history reset before the history is read again.
  int historyResetPauseMs = 0;
};

// The alarm profile of `model`. Every model has one.
const AlarmProfile& alarmProfile(Model model);

// The name of alarm `code` in the model's table, or "Alarm <code>" for a code the
// table has no name for.
std::string alarmName(const AlarmProfile& profile, int code);

// The remedy message of `remedyIndex`, or an empty text when that index has none.
std::string_view remedyMessage(const AlarmProfile& profile, int remedyIndex);

// --- Building blocks of the per-model tables ---------------------------------------

template <std::size_t N>
using AlarmNames = std::array<std::string_view, N>;

// Names every model gives its first alarms: the power stage from code 1 ...
inline constexpr AlarmNames<5> kPowerAlarmNames{
    "OVER CURNT", "OVER VOLT", "OVER LOAD", "POWER FAIL", "LINE FAIL",
};
// ... and, after them (on KV-100 after "OVER HEAT"), the motor and its encoder.
inline constexpr AlarmNames<7> kMotorAlarmNames{
    "OVER SPEED", "FOLLOW ERR", "OUTPUT NC", "PPR ERROR", "ABS DATA", "ABS BATT", "ABS MDER",
};

}  // namespace tarvo::models
