#pragma once

#include <array>
#include <span>
#include <string_view>

#include "models/model.h"

// How a model's parameter pages behave beyond their rows: which rows are shaded, how
// the motor list of the P1 page reacts, and the parameter initialisation command of the
// P2 page. Texts are the programs' own.
namespace tarvo::models {

// Messages of the write path. A value the range check refuses is "Wrong parameter" on
// the register-protocol models; the character link tells an out-of-range value from a
// text that is no number.
inline constexpr std::string_view kServoOnMessage = "Servo On!!";
inline constexpr std::string_view kWrongParameterMessage = "Wrong parameter";
inline constexpr std::string_view kWrongDataMessage = "Wrong Data";
inline constexpr std::string_view kVerifyDataErrorMessage = "Verify Data Error";

struct RefusalMessages {
  std::string_view outOfRange = kWrongParameterMessage;
  std::string_view notANumber = kWrongParameterMessage;
  // Put before the report of a write the drive never answered; empty for none.
  std::string_view writeUnanswered;
};

// Rows P1-02 ... P1-09: the motor constants, shown only for a motor without catalogue ID.
inline constexpr int kFirstMotorConstantRow = 2;
inline constexpr int kLastMotorConstantRow = 9;

// The P2 initialisation command: after the servo-on check and a Yes to the question,
// the values are written one after another to the initialisation row, then (after the
// pause) the P2 page is read again. The button shows the busy caption meanwhile.
struct InitialisationCommand {
  std::string_view question;
  std::string_view busyCaption;
  std::span<const std::string_view> values;
  int pauseMs = 0;
};

struct PageProfile {
  // Rows whose code is starred are shaded, the listed ones in the second colour.
  bool shadeStarredRows = false;
  std::span<const std::string_view> secondShadeRows;
  // Choosing the first item of the P1 motor list empties the motor constants and
  // disables "새로읽기"; any other item enables it again.
  bool motorListEmptiesConstants = false;
  InitialisationCommand initialisation;
  RefusalMessages refusals;
};

const PageProfile& pageProfile(Model model);

}  // namespace tarvo::models
