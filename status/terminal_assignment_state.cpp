/*
 * Keeps the last known function code of each input and output terminal, one optional per terminal,
 * sized from the profile's counts. take*Codes merge a new assignment read into these codes, then
 * find the terminal holding the alarm-output or servo-on code and set the derived state from the
 * given bits. nextLabelRefresh counts cycles and, for the first labelRefreshCycles of them, maps
 * codes to function names for the lamps that have label controls. restartLabelRefresh and
 * pageClosed reset that count. Codes persist between reads, so a failed or unreadable field does
 * not lose a known assignment.
 */
#include "status/terminal_assignment_state.h"

#include <algorithm>

#include "link/number_text.h"
#include "link/value_codec.h"

namespace tarvo::status {
namespace {

// Stores the code of each terminal that has a readable text; a text that is empty or
// not a whole number leaves the terminal's previous code.
void takeCodes(std::vector<std::optional<int>>& codes, std::span<const std::string> texts) {
  // Extra texts are ignored; a short reply leaves the trailing terminals' codes untouched.
  const std::size_t count = std::min(codes.size(), texts.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (const std::optional<std::int32_t> code = link::parseInteger(texts[i])) {
      codes[i] = *code;
    }
  }
}

// The assignment parameters have no decimals: their display text is the whole number.
std::vector<std::string> codeTexts(std::span<const float> values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const float value : values) {
    texts.push_back(link::wholeNumberText(value));
  }
  return texts;
}

bool isCode(const std::optional<int>& code, std::size_t wanted) {
  // The sign check comes before the cast, so a negative code never wraps to a huge size_t and
  // matches.
  return code.has_value() && *code >= 0 && static_cast<std::size_t>(*code) == wanted;
}

// The state of the last terminal (in terminal order) whose code is `wanted`; `state`
// stays as it was when no terminal has that code.
void followAssignedTerminal(const std::vector<std::optional<int>>& codes, std::size_t wanted,
                            std::span<const std::uint8_t> bits, bool& state) {
  // No break, so the last match wins: codes {5, none, 5} with wanted 5 take the state from
  // terminal 2. A matched terminal beyond the bits counts as off.
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (isCode(codes[i], wanted)) {
      state = i < bits.size() && bits[i] == 1;
    }
  }
}

std::optional<int> codeAt(const std::vector<std::optional<int>>& codes, std::size_t terminal) {
  return terminal < codes.size() ? codes[terminal] : std::nullopt;
}

std::vector<TerminalLabel> labelsFor(std::span<const models::TerminalLamp> lamps,
                                     const std::vector<std::optional<int>>& codes,
                                     std::span<const std::string_view> names) {
  std::vector<TerminalLabel> labels;
  for (const models::TerminalLamp& lamp : lamps) {
    if (lamp.labelControl.empty()) {
      continue;
    }
    const std::optional<int> code = codeAt(codes, lamp.terminal);
    // The code must index the name list; a negative, out-of-range or unread code leaves that
    // lamp's label as it is.
    if (!code || *code < 0 || static_cast<std::size_t>(*code) >= names.size()) {
      continue;
    }
    labels.push_back(TerminalLabel{lamp.labelControl, names[static_cast<std::size_t>(*code)]});
  }
  return labels;
}

}  // namespace

TerminalAssignmentState::TerminalAssignmentState(const models::StatusProfile& profile)
    : m_profile(&profile),
      m_inputCodes(profile.assignments.inputCount),
      m_outputCodes(profile.assignments.outputCount) {}

void TerminalAssignmentState::restartLabelRefresh() {
  m_labelRefreshCount = 0;
}

bool TerminalAssignmentState::pageClosed(int groupNumber) {
  // A group that is not listed returns false and leaves the refresh count alone.
  const std::span<const int> pages = m_profile->assignments.labelResetPages;
  if (std::find(pages.begin(), pages.end(), groupNumber) == pages.end()) {
    return false;
  }
  restartLabelRefresh();
  return true;
}

void TerminalAssignmentState::takeOutputCodes(std::span<const float> values,
                                              std::span<const std::uint8_t> outputBits) {
  // The floats are turned into whole-number texts first, so both read paths share the same
  // parsing.
  takeOutputCodeTexts(codeTexts(values), outputBits);
}

void TerminalAssignmentState::takeOutputCodeTexts(std::span<const std::string> texts,
                                                  std::span<const std::uint8_t> outputBits) {
  takeCodes(m_outputCodes, texts);
  followAssignedTerminal(m_outputCodes, m_profile->alarmCheck.alarmOutputCode, outputBits,
                         m_states.alarmOutput);
}

void TerminalAssignmentState::takeInputCodes(std::span<const float> values,
                                             std::span<const std::uint8_t> inputBits) {
  takeInputCodeTexts(codeTexts(values), inputBits);
}

void TerminalAssignmentState::takeInputCodeTexts(std::span<const std::string> texts,
                                                 std::span<const std::uint8_t> inputBits) {
  takeCodes(m_inputCodes, texts);
  followAssignedTerminal(m_inputCodes, m_profile->assignments.servoOnInputCode, inputBits,
                         m_states.servoOnInput);
}

std::optional<TerminalLabels> TerminalAssignmentState::nextLabelRefresh() {
  const models::TerminalAssignments& assignments = m_profile->assignments;
  // With labelRefreshCycles 2, cycles 1 and 2 return labels and cycle 3 onward returns none, until
  // the count is reset.
  if (m_labelRefreshCount >= assignments.labelRefreshCycles) {
    return std::nullopt;
  }
  // The cycle is counted even when no label has a name yet.
  ++m_labelRefreshCount;

  TerminalLabels labels;
  labels.inputs = labelsFor(m_profile->inputLamps, m_inputCodes, assignments.inputFunctionNames);
  // An unread gate code keeps the preset output labels. With a limit of 3, a gate code of 2
  // renames the output labels and 4 keeps them.
  const std::optional<int> gate = codeAt(m_outputCodes, assignments.outputLabelGate);
  if (gate && *gate <= static_cast<int>(assignments.outputLabelMaxCode)) {
    labels.outputs =
        labelsFor(m_profile->outputLamps, m_outputCodes, assignments.outputFunctionNames);
  }
  return labels;
}

std::optional<int> TerminalAssignmentState::inputCode(std::size_t terminal) const {
  return codeAt(m_inputCodes, terminal);
}

std::optional<int> TerminalAssignmentState::outputCode(std::size_t terminal) const {
  return codeAt(m_outputCodes, terminal);
}

}  // namespace tarvo::status
