/*
 * Tests TerminalAssignmentState, which keeps the last readable function code of each of the 10
 * outputs and 12 inputs. From the terminal bits it derives two states: alarmOutput is the bit of
 * whichever output holds code 14, and servoOnInput is the bit of whichever input holds code 1. It
 * also hands out label renames through nextLabelRefresh. These come in the first two cycles after
 * construction, after a closed assignment page or after restartLabelRefresh, and each call counts
 * one cycle. The fixture feeds outputs before inputs, as one status cycle does.
 */
#include "status/terminal_assignment_state.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "link/reply_values.h"
#include "models/model.h"
#include "output_states.h"

namespace tarvo::status {
namespace {

using Codes10 = std::array<float, 10>;
using Codes12 = std::array<float, 12>;
using test::OutputStates;
using InputStates = std::array<std::uint8_t, link::kInputTerminals>;

// The drive's factory assignment: output 0 A_CODE3, output 6 ALARM; input 0 SVONEN.
constexpr Codes10 kFactoryOutputs{18, 3, 6, 5, 7, 9, 14, 15, 16, 17};
constexpr Codes12 kFactoryInputs{1, 9, 10, 11, 3, 4, 13, 14, 12, 16, 15, 19};

using test::outputsOn;

// Like outputsOn, but sized for the input terminals.
InputStates inputsOn(std::initializer_list<std::size_t> entries) {
  InputStates bits{};
  for (const std::size_t entry : entries) {
    bits[entry] = 1;
  }
  return bits;
}

// "<kept>" means the refresh carried no label for that control, so the window keeps its old text.
std::string labelText(const std::vector<TerminalLabel>& labels, std::string_view control) {
  for (const TerminalLabel& label : labels) {
    if (label.control == control) {
      return std::string(label.text);
    }
  }
  return "<kept>";
}

class Kv300Assignments : public ::testing::Test {
 protected:
  // One status cycle's assignment reads, outputs (P8) first, with the previous
  // cycle's terminal bits.
  void cycle(const Codes10& outputs, const OutputStates& outputBits, const Codes12& inputs,
             const InputStates& inputBits) {
    // Outputs are taken before inputs, matching one status cycle's read order.
    state.takeOutputCodes(outputs, outputBits);
    state.takeInputCodes(inputs, inputBits);
  }

  // profile must stay declared above state: members initialise in declaration order, and state is
  // built from it.
  const models::StatusProfile& profile = models::statusProfile(models::Model::Kv300);
  TerminalAssignmentState state{profile};
};

TEST_F(Kv300Assignments, AlarmOutputIsTheBitOfTheTerminalAssignedAlarm) {
  EXPECT_FALSE(state.states().alarmOutput);  // off at start
  cycle(kFactoryOutputs, outputsOn({6}), kFactoryInputs, {});
  EXPECT_TRUE(state.states().alarmOutput);
  // Every other output is on, but bit 6 alone decides, because output 6 holds code 14.
  cycle(kFactoryOutputs, outputsOn({0, 1, 2, 3, 4, 5, 7, 8, 9}), kFactoryInputs, {});
  EXPECT_FALSE(state.states().alarmOutput);

  // ALARM moved to output 2: its bit counts now, output 6's no longer.
  Codes10 moved = kFactoryOutputs;
  // Code 14 moves from output 6 to output 2, and output 6 gets code 3.
  moved[6] = 3;
  moved[2] = 14;
  cycle(moved, outputsOn({2}), kFactoryInputs, {});
  EXPECT_TRUE(state.states().alarmOutput);
  cycle(moved, outputsOn({6}), kFactoryInputs, {});
  EXPECT_FALSE(state.states().alarmOutput);
}

// If no output holds code 14, alarmOutput is left untouched rather than cleared.
TEST_F(Kv300Assignments, WithoutAlarmTerminalTheStateKeepsItsLastValue) {
  Codes10 noAlarm = kFactoryOutputs;
  noAlarm[6] = 0;
  // Never assigned: stays off whatever the outputs do.
  cycle(noAlarm, outputsOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), kFactoryInputs, {});
  EXPECT_FALSE(state.states().alarmOutput);

  // Assigned once and on, then taken away: stays on.
  cycle(kFactoryOutputs, outputsOn({6}), kFactoryInputs, {});
  ASSERT_TRUE(state.states().alarmOutput);
  cycle(noAlarm, outputsOn({}), kFactoryInputs, {});
  EXPECT_TRUE(state.states().alarmOutput);
}

// Input 0 first holds code 1. Once code 1 moves to input 4, only bit 4 turns servoOnInput on.
TEST_F(Kv300Assignments, ServoOnInputIsTheBitOfTheInputAssignedSvonen) {
  cycle(kFactoryOutputs, {}, kFactoryInputs, inputsOn({0}));
  EXPECT_TRUE(state.states().servoOnInput);
  Codes12 moved = kFactoryInputs;
  moved[0] = 9;
  moved[4] = 1;
  cycle(kFactoryOutputs, {}, moved, inputsOn({0}));
  EXPECT_FALSE(state.states().servoOnInput);
  cycle(kFactoryOutputs, {}, moved, inputsOn({4}));
  EXPECT_TRUE(state.states().servoOnInput);
}

// takeOutputCodeTexts accepts only a numeric text. An empty text or a name keeps the previous
// code, and surrounding spaces are allowed, as " 3 " becomes 3.
TEST_F(Kv300Assignments, UnreadableCodeKeepsThePreviousCode) {
  cycle(kFactoryOutputs, outputsOn({6}), kFactoryInputs, {});
  ASSERT_EQ(state.outputCode(6), 14);

  std::vector<std::string> texts{"18", "3", "6", "5", "7", "9", "", "15", "16", "17"};
  state.takeOutputCodeTexts(texts, outputsOn({}));
  EXPECT_EQ(state.outputCode(6), 14);
  // Output 6 keeps code 14, so its bit, now off, still decides alarmOutput.
  EXPECT_FALSE(state.states().alarmOutput);  // the kept code still locates the alarm output

  texts[6] = "ALARM";
  state.takeOutputCodeTexts(texts, outputsOn({6}));
  EXPECT_EQ(state.outputCode(6), 14);
  EXPECT_TRUE(state.states().alarmOutput);

  texts[6] = " 3 ";
  state.takeOutputCodeTexts(texts, outputsOn({6}));
  EXPECT_EQ(state.outputCode(6), 3);
}

// 13.6 rounds to 14 and locates the alarm. NaN and infinity leave outputs 1 and 2 with no code,
// since nothing readable came before.
TEST_F(Kv300Assignments, CodesAreTheValuesRoundedToWholeNumbers) {
  Codes10 values = kFactoryOutputs;
  values[6] = 13.6F;
  values[1] = std::numeric_limits<float>::quiet_NaN();
  values[2] = std::numeric_limits<float>::infinity();
  state.takeOutputCodes(values, outputsOn({6}));
  EXPECT_EQ(state.outputCode(6), 14);
  EXPECT_TRUE(state.states().alarmOutput);
  EXPECT_EQ(state.outputCode(1), std::nullopt);  // never readable
  EXPECT_EQ(state.outputCode(2), std::nullopt);
  EXPECT_EQ(state.outputCode(0), 18);
}

// Label text comes from each terminal's code: input 3 with code 25 becomes "SETUP1", and output 1
// with code 5 becomes "ZSPD". After two refreshes the count is 2 and the third cycle gets none.
TEST_F(Kv300Assignments, FirstTwoCyclesRenameTheLabels) {
  Codes12 inputs = kFactoryInputs;
  inputs[3] = 25;
  Codes10 outputs = kFactoryOutputs;
  outputs[1] = 5;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    cycle(outputs, {}, inputs, {});
    const std::optional<TerminalLabels> labels = state.nextLabelRefresh();
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->inputs.size(), 12U);
    EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_01"), "SVONEN");
    EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_04"), "SETUP1");
    EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_12"), "ALMRST");
    EXPECT_EQ(labels->outputs.size(), 10U);
    // Labels 1..9 name outputs 1..9, label 10 names output 0.
    EXPECT_EQ(labelText(labels->outputs, "Lbl_Output_01"), "ZSPD");
    EXPECT_EQ(labelText(labels->outputs, "Lbl_Output_06"), "ALARM");
    EXPECT_EQ(labelText(labels->outputs, "Lbl_Output_09"), "A_CODE2");
    EXPECT_EQ(labelText(labels->outputs, "Lbl_Output_10"), "A_CODE3");
  }
  EXPECT_EQ(state.labelRefreshCount(), 2);
  cycle(outputs, {}, inputs, {});
  EXPECT_FALSE(state.nextLabelRefresh().has_value());
}

// Input labels are always renamed. Output labels are renamed only while output 0's code is at most
// 18: 0 and 18 rename them, 19 and 25 leave them.
TEST_F(Kv300Assignments, OutputLabelsFollowOnlyWhileOutputZeroCodeIsAtMost18) {
  struct Case {
    float outputZeroCode;
    bool renamed;
  };
  for (const Case& c : {Case{18, true}, Case{0, true}, Case{19, false}, Case{25, false}}) {
    SCOPED_TRACE(c.outputZeroCode);
    TerminalAssignmentState fresh{profile};
    Codes10 outputs = kFactoryOutputs;
    outputs[0] = c.outputZeroCode;
    fresh.takeOutputCodes(outputs, {});
    fresh.takeInputCodes(kFactoryInputs, {});
    const std::optional<TerminalLabels> labels = fresh.nextLabelRefresh();
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->inputs.size(), 12U);  // inputs are renamed either way
    EXPECT_EQ(labels->outputs.empty(), !c.renamed);
  }
}

// Three cycles use up the start-up refreshes. Page 3 re-arms nothing, while pages 7, 8 and 2 each
// return true and re-arm two more cycles.
TEST_F(Kv300Assignments, ClosingAnAssignmentPageRenamesInTheNextTwoCycles) {
  for (int n = 0; n < 3; ++n) {
    cycle(kFactoryOutputs, {}, kFactoryInputs, {});
    state.nextLabelRefresh();
  }
  ASSERT_FALSE(state.nextLabelRefresh().has_value());

  EXPECT_FALSE(state.pageClosed(3));
  EXPECT_FALSE(state.nextLabelRefresh().has_value());

  for (const int page : {7, 8, 2}) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(state.pageClosed(page));
    // The P7 page changed input 0 to SPD1: the next two cycles show it.
    Codes12 inputs = kFactoryInputs;
    inputs[0] = 9;
    for (int n = 0; n < 2; ++n) {
      cycle(kFactoryOutputs, {}, inputs, {});
      const std::optional<TerminalLabels> labels = state.nextLabelRefresh();
      ASSERT_TRUE(labels.has_value());
      EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_01"), "SPD1");
    }
    cycle(kFactoryOutputs, {}, inputs, {});
    EXPECT_FALSE(state.nextLabelRefresh().has_value());
  }

  // restartLabelRefresh re-arms the refreshes without any page being closed.
  state.restartLabelRefresh();  // a new connection
  EXPECT_TRUE(state.nextLabelRefresh().has_value());
}

// Codes 31 and -1 have no name. Their two labels are left out, so only 10 of the 12 inputs are
// renamed.
TEST_F(Kv300Assignments, CodesWithoutNameKeepTheirLabels) {
  Codes12 inputs = kFactoryInputs;
  inputs[2] = 31;
  inputs[5] = -1;
  cycle(kFactoryOutputs, {}, inputs, {});
  const std::optional<TerminalLabels> labels = state.nextLabelRefresh();
  ASSERT_TRUE(labels.has_value());
  EXPECT_EQ(labels->inputs.size(), 10U);
  EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_03"), "<kept>");
  EXPECT_EQ(labelText(labels->inputs, "Lbl_Input_06"), "<kept>");
}

// Before any read, a refresh still uses up one of its cycles but renames nothing.
TEST_F(Kv300Assignments, NothingReadYetRenamesNothing) {
  const std::optional<TerminalLabels> labels = state.nextLabelRefresh();
  ASSERT_TRUE(labels.has_value());  // the cycle still counts
  EXPECT_TRUE(labels->inputs.empty());
  EXPECT_TRUE(labels->outputs.empty());
  EXPECT_EQ(state.labelRefreshCount(), 1);
}

// Profiles without assignments never rename, and no page close re-arms them.
TEST(TerminalAssignmentState, ModelsWithoutAssignmentsNeverRename) {
  for (const models::Model model :
       {models::Model::Kv200S, models::Model::Kv200, models::Model::Kv100}) {
    SCOPED_TRACE(models::modelName(model));
    TerminalAssignmentState state{models::statusProfile(model)};
    EXPECT_FALSE(state.nextLabelRefresh().has_value());
    EXPECT_FALSE(state.pageClosed(7));
  }
}

}  // namespace
}  // namespace tarvo::status
