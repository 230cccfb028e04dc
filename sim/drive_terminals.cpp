// The drive model's terminals and alarms: the I/O status word, input forcing, the
// servo-on input, the present alarm and its history, and the command frames of the
// test pages and the alarm box.
#include "sim/drive_model.h"

#include "link/reply_values.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo::sim {
namespace {

// A speed whose magnitude is below this counts as standstill for the ZSPD output. kNotFound is the
// result of servoOnInput when no input carries the servo-on function.
constexpr double kZeroSpeedBand = 10.0;  // rpm
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// A command frame is its function, register and value together: KV-200S sends its
// teaching EXIT to the register of the JOG0 mode, with another value.
bool matches(const models::TestCommand& command, std::uint8_t function,
             std::uint16_t registerAddress, std::uint32_t value) {
  // A character command never matches a binary frame. Function 0 marks an unused command, so a
  // blank entry cannot match a frame that arrives with function 0.
  return !command.isCharacterCommand() && command.function != 0 && command.function == function &&
         command.registerAddress == registerAddress && command.value == value;
}

bool matches(const models::TestCommand& command, std::string_view letters, std::uint8_t code) {
  return command.isCharacterCommand() && command.letters == letters && command.value == code;
}

}  // namespace

// Under the AssignedInput rule, the servo-on input is the first input whose assignment register
// holds the servo-on function code. For example, if the register at base+3 holds it, the result is
// input 3; if none holds it, the result is kNotFound. Other rules use the profile's fixed input
// index.
std::size_t DriveModel::servoOnInput() const {
  const models::ServoOnInputCheck& check = m_profile.link.servoOnCheck;
  if (check.rule == models::ServoOnRule::AssignedInput) {
    for (std::size_t i = 0; i < check.assignmentCount; ++i) {
      const auto code = read(static_cast<std::uint16_t>(check.assignmentRegister + i));
      if (code && static_cast<int>(*code) == check.servoOnFunction) {
        return i;
      }
    }
    return kNotFound;
  }
  return check.inputIndex;
}

// When no input carries servo-on, input 0 is switched anyway. servoOn() still reports off, because
// it sees kNotFound.
void DriveModel::setServoOn(bool on) {
  std::size_t input = servoOnInput();
  if (input == kNotFound) {
    input = 0;
  }
  setInput(input, on);
}

// Inputs at or beyond kInputTerminals are ignored. This changes only the real input bits, so while
// a force word is set the change does not show in inputBits.
void DriveModel::setInput(std::size_t input, bool on) {
  if (input >= link::kInputTerminals) {
    return;
  }
  const auto bit = static_cast<std::uint16_t>(1U << input);
  m_realInputs = static_cast<std::uint16_t>(on ? (m_realInputs | bit) : (m_realInputs & ~bit));
}

bool DriveModel::servoOn() const {
  const std::size_t input = servoOnInput();
  return input != kNotFound && ((inputBits() >> input) & 1U) != 0;
}

// Once a force word has been written, it overrides the real inputs. Example: a force word of
// 0x0FFE gives inputs 0x0001, so only input 0 reads on.
std::uint16_t DriveModel::inputBits() const {
  if (m_forceWord) {
    // A forcing slot's bit is 0 while its switch is on.
    return static_cast<std::uint16_t>(~*m_forceWord & 0x0FFFU);
  }
  return static_cast<std::uint16_t>(m_realInputs & 0x0FFFU);
}

// Outputs are computed from the present state on every call. Entries of 16 or more are dropped by
// set.
std::uint16_t DriveModel::outputBits() const {
  const bool alarm = m_presentAlarm != m_profile.alarms.noAlarmCode;
  const bool zeroSpeed = std::fabs(m_speed) < kZeroSpeedBand;
  std::uint16_t bits = 0;
  auto set = [&bits](std::size_t entry, bool on) {
    if (on && entry < 16) {
      bits = static_cast<std::uint16_t>(bits | (1U << entry));
    }
  };
  // What each output terminal does: on the KV-300 its assigned function, elsewhere the
  // function its lamp names.
  const models::TerminalAssignments& assignments = m_profile.status.assignments;
  // For each output, the assignment code register is read and used as an index into the function
  // names. A code outside the list leaves that terminal with no function, so it stays off.
  std::vector<std::pair<std::size_t, std::string_view>> functions;
  if (assignments.available) {
    for (std::size_t i = 0; i < assignments.outputCount; ++i) {
      const auto code = read(static_cast<std::uint16_t>(assignments.outputCodeRegister + i));
      const auto index = static_cast<std::size_t>(code.value_or(0.0));
      if (index < assignments.outputFunctionNames.size()) {
        functions.emplace_back(i, assignments.outputFunctionNames[index]);
      }
    }
  } else {
    for (const models::TerminalLamp& lamp : m_profile.status.outputLamps) {
      functions.emplace_back(lamp.terminal, lamp.label);
    }
  }
  // Terminals with any other function stay off. ALARM is inverted: its bit is on only while no
  // alarm is present.
  for (const auto& [terminal, function] : functions) {
    if (function == "ZSPD") {
      set(terminal, zeroSpeed);
    } else if (function == "RDY") {
      set(terminal, servoOn() && !alarm);
    } else if (function == "BRAKE") {
      set(terminal, servoOn());
    } else if (function == "ALARM") {
      set(terminal, !alarm);  // the alarm output is on while the drive is healthy
    }
  }
  // Under this rule, an emergency-stop alarm also switches on the profile's listed bits, on top of
  // the function bits above.
  const models::AlarmCheckRule& rule = m_profile.status.alarmCheck;
  if (rule.kind == models::AlarmCheckKind::AlarmOutputBitWithEmergencyStop && alarm &&
      m_presentAlarm == rule.emergencyStopCode) {
    for (const std::size_t entry : rule.emergencyStopBits) {
      set(entry, true);
    }
  }
  return bits;
}

std::uint32_t DriveModel::ioStatusWord() const {
  // Inputs occupy bits 16 to 27 and outputs bits 0 to 9; output bits 10 to 15 are dropped.
  // Example: inputs 0x0003 with outputs 0x0005 give 0x00030005.
  return (static_cast<std::uint32_t>(inputBits()) << 16U) | (outputBits() & 0x03FFU);
}

// Only the forcing register is accepted, and only the low 16 bits of the value are kept.
bool DriveModel::force(std::uint16_t registerAddress, std::uint32_t value) {
  if (!m_profile.link.rtuRegisters ||
      registerAddress != m_profile.link.rtuRegisters->forcingRegister) {
    return false;
  }
  m_forceWord = static_cast<std::uint16_t>(value & 0xFFFFU);
  return true;
}

// Frames are tried in a fixed order and the first match wins. Because the value is compared too,
// two commands sharing one register, such as a teaching exit and a jog mode, stay distinct.
bool DriveModel::command(std::uint8_t function, std::uint16_t registerAddress,
                         std::uint32_t value) {
  const models::TestOperationProfile& tests = m_profile.testOperation;
  const models::JogPageProfile& jog = tests.jog;
  if (matches(jog.jogOn, function, registerAddress, value)) {
    m_jogEnabled = true;
    return true;
  }
  if (matches(jog.jogOff, function, registerAddress, value)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
    return true;
  }
  if (matches(jog.forwardRun, function, registerAddress, value) ||
      matches(tests.positionTeaching.clockwise.command, function, registerAddress, value)) {
    m_jogDirection = 1;
    return true;
  }
  if (matches(jog.reverseRun, function, registerAddress, value) ||
      matches(tests.positionTeaching.counterClockwise.command, function, registerAddress, value)) {
    m_jogDirection = -1;
    return true;
  }
  if (matches(jog.stop, function, registerAddress, value) ||
      matches(tests.positionTeaching.stop.command, function, registerAddress, value)) {
    m_jogDirection = 0;
    return true;
  }
  for (const models::TeachingCommand& mode : tests.positionTeaching.modes) {
    if (matches(mode.command, function, registerAddress, value)) {
      m_jogEnabled = true;
      return true;
    }
  }
  if (matches(tests.positionTeaching.exit.command, function, registerAddress, value)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
    return true;
  }
  for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
    if (matches(autoSwitch.command, function, registerAddress, value)) {
      // Switching on uses the frame's value as the mode, with a minimum of 1, so a switch-on frame
      // carrying 0 still gives mode 1. Any switch restarts the programme at step 0.
      m_autoJogMode =
          autoSwitch.switchesOn ? static_cast<int>(std::max<std::uint32_t>(value, 1)) : 0;
      m_autoJogStep = 0;
      m_autoJogStepStart = m_clock;
      return true;
    }
  }
  if (matches(tests.simulation.modeOn, function, registerAddress, value)) {
    m_simulation = true;
    return true;
  }
  if (matches(tests.simulation.modeOff, function, registerAddress, value)) {
    m_simulation = false;
    return true;
  }
  // Alarm frames match on function and register only; their value is ignored.
  if (const auto& frames = m_profile.alarms.frames) {
    if (function == frames->reset.functionCode &&
        registerAddress == frames->reset.registerAddress) {
      resetAlarm();
      return true;
    }
    if (function == frames->historyReset.functionCode &&
        registerAddress == frames->historyReset.registerAddress) {
      resetHistory();
      return true;
    }
  }
  return false;
}

// The character link handles the jog, simulation and auto jog commands only. Here an auto jog
// switch-on always sets mode 1, since no value comes with the letters.
bool DriveModel::characterCommand(std::string_view letters, std::uint8_t code) {
  const models::TestOperationProfile& tests = m_profile.testOperation;
  if (matches(tests.jog.jogOn, letters, code)) {
    m_jogEnabled = true;
  } else if (matches(tests.jog.jogOff, letters, code)) {
    m_jogEnabled = false;
    m_jogDirection = 0;
  } else if (matches(tests.jog.forwardRun, letters, code)) {
    m_jogDirection = 1;
  } else if (matches(tests.jog.reverseRun, letters, code)) {
    m_jogDirection = -1;
  } else if (matches(tests.jog.stop, letters, code)) {
    m_jogDirection = 0;
  } else if (matches(tests.simulation.modeOn, letters, code)) {
    m_simulation = true;
  } else if (matches(tests.simulation.modeOff, letters, code)) {
    m_simulation = false;
  } else {
    for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
      if (matches(autoSwitch.command, letters, code)) {
        m_autoJogMode = autoSwitch.switchesOn ? 1 : 0;
        m_autoJogStep = 0;
        m_autoJogStepStart = m_clock;
        return true;
      }
    }
    return false;
  }
  return true;
}

// The present alarm comes back as a one-element list and the history as the whole array, newest
// first. A register that is neither gives nullopt.
std::optional<std::vector<double>> DriveModel::alarmRead(std::uint16_t registerAddress) const {
  const auto& frames = m_profile.alarms.frames;
  if (!frames) {
    return std::nullopt;
  }
  if (registerAddress == frames->present.registerAddress) {
    return std::vector<double>{static_cast<double>(m_presentAlarm)};
  }
  if (registerAddress == frames->history.registerAddress) {
    return std::vector<double>(m_history.begin(), m_history.end());
  }
  return std::nullopt;
}

// The history is kept newest first. Every entry shifts one place toward the end, the oldest drops
// out, and the new code goes in at 0; e.g. [5,3,0] plus 7 gives [7,5,3]. Jog direction and auto
// jog stop, while jog enable and simulation are kept. targetSpeed is 0 anyway while an alarm is
// present.
void DriveModel::raiseAlarm(int code) {
  m_presentAlarm = code;
  std::rotate(m_history.rbegin(), m_history.rbegin() + 1, m_history.rend());
  m_history[0] = code;
  m_jogDirection = 0;
  m_autoJogMode = 0;
}

// Only the present alarm is cleared; the history is kept until resetHistory.
void DriveModel::resetAlarm() {
  m_presentAlarm = m_profile.alarms.noAlarmCode;
}

void DriveModel::resetHistory() {
  m_history.fill(m_profile.alarms.noAlarmCode);
}

}  // namespace tarvo::sim
