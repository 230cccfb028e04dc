#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "models/status_profile.h"

// KV-300 assigns a function to each input and output terminal (P7-01..P7-12 and
// P8-01..P8-10). The status cycle reads those assignments every time round and keeps
// what it learns here, across cycles and status worker restarts: which terminal is the
// alarm output and which the servo-on input, and the terminal label texts.
namespace tarvo::status {

// The states the status cycle derives from the assignments and the terminal bits.
struct AssignedTerminalStates {
  // Entry of the output terminal bits for the output assigned the alarm function: 1 while the drive
  // has no alarm.
  bool alarmOutput = false;
  // Entry of the input terminal bits for the input assigned the servo-on function.
  bool servoOnInput = false;

  friend bool operator==(const AssignedTerminalStates&, const AssignedTerminalStates&) = default;
};

// A terminal label to rename, and its new text (an assigned function's name).
struct TerminalLabel {
  std::string_view control;  // "Lbl_Input_01"
  std::string_view text;

  friend bool operator==(const TerminalLabel&, const TerminalLabel&) = default;
};

struct TerminalLabels {
  std::vector<TerminalLabel> inputs;
  std::vector<TerminalLabel> outputs;  // empty while the preset output labels stay
};

class TerminalAssignmentState {
 public:
  // `profile` must outlive the state (the model profiles are static tables).
  explicit TerminalAssignmentState(const models::StatusProfile& profile);

  // After connecting: the next cycles rename the labels again.
  void restartLabelRefresh();
  // A parameter page was closed. The pages that can change the assignments restart
  // the label refresh; returns whether `groupNumber` is one of them.
  bool pageClosed(int groupNumber);

  // The output assignment read: value i is the code of output i (P8-01 first), and
  // `outputBits` the output terminal bits of the previous cycle's I/O read. The codes are whole
  // numbers; a value that gives no whole number leaves that output's code as it was.
  void takeOutputCodes(std::span<const float> values, std::span<const std::uint8_t> outputBits);
  // The same with the codes as texts: an empty or non-numeric text leaves the code.
  void takeOutputCodeTexts(std::span<const std::string> texts,
                           std::span<const std::uint8_t> outputBits);
  // The input assignment read (P7-01 first), with the previous cycle's input terminal bits.
  void takeInputCodes(std::span<const float> values, std::span<const std::uint8_t> inputBits);
  void takeInputCodeTexts(std::span<const std::string> texts,
                          std::span<const std::uint8_t> inputBits);

  // Called once per cycle after the assignment reads. During the first cycles after a
  // connection or a restart it returns the labels to rename and counts the cycle;
  // afterwards nothing. Input labels take the names of their inputs' functions; output
  // labels are renamed only while the gate output's code (P8-01) is at most the
  // profile's limit. A terminal whose code is unknown or has no name keeps its label.
  std::optional<TerminalLabels> nextLabelRefresh();

  // A terminal code found on no terminal keeps the last state (off at start), so
  // without an alarm output terminal the alarm output stays off.
  [[nodiscard]] AssignedTerminalStates states() const { return m_states; }

  // The last code read for a terminal; none before the first readable one.
  [[nodiscard]] std::optional<int> inputCode(std::size_t terminal) const;
  [[nodiscard]] std::optional<int> outputCode(std::size_t terminal) const;
  [[nodiscard]] int labelRefreshCount() const { return m_labelRefreshCount; }

 private:
  const models::StatusProfile* m_profile;
  std::vector<std::optional<int>> m_inputCodes;
  std::vector<std::optional<int>> m_outputCodes;
  AssignedTerminalStates m_states{};
  int m_labelRefreshCount = 0;
};

}  // namespace tarvo::status
