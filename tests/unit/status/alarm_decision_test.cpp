/*
 * Checks decideAlarm, which turns a model profile, its output states and, where a model assigns
 * terminals, the assigned alarm and servo states into a step, a text and updates for the alarm and
 * servo-on lamps. A table covers each model's cases. Another test builds outputs from the model's
 * I/O text. Two KV-300 tests fill a TerminalAssignmentState with takeOutputCodes and
 * takeInputCodes first, so the assigned states come from those codes.
 */
#include "status/alarm_decision.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "link/reply_values.h"
#include "models/model.h"
#include "output_states.h"
#include "status/terminal_lamps.h"

namespace tarvo::status {
namespace {

using models::Model;
using test::OutputStates;

using test::outputsOn;

// Each row gives the outputs that are on, the assigned alarm and servo states, and the full
// decision expected.
struct AlarmCheckCase {
  const char* what;
  Model model;
  OutputStates outputs;
  AssignedTerminalStates assigned;
  AlarmDecision expected;
};

TEST(AlarmDecision, EachModelsCycle) {
  using enum AlarmStep;
  using enum LampUpdate;
  // KV-300 goes by its assigned alarm and servo pair, not its raw outputs, since all outputs on
  // still reads the alarm. KV-200S goes by output 4 and KV-200 by output 6, and both leave the
  // servo lamp unchanged. On KV-200, outputs 7, 8 and 9 all on show "EMER STOP" unless output 6 is
  // on. KV-100 always reads the present alarm, and only its lamp flips.
  const std::vector<AlarmCheckCase> cases{
      {"KV-300 alarm output on, servo on",
       Model::Kv300,
       {},
       {true, true},
       {ShowNormal, "Normal", Off, On}},
      {"KV-300 alarm output off, servo off",
       Model::Kv300,
       outputsOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
       {false, false},
       {ReadPresentAlarm, "", On, Off}},
      {"KV-300 alarm output off, servo on",
       Model::Kv300,
       {},
       {false, true},
       {ReadPresentAlarm, "", On, On}},

      {"KV-200S ALARM on",
       Model::Kv200S,
       outputsOn({4}),
       {},
       {ShowNormal, "Normal", Off, Unchanged}},
      {"KV-200S ALARM off",
       Model::Kv200S,
       outputsOn({1, 2, 3, 5, 6, 7, 8, 9}),
       {true, true},
       {ReadPresentAlarm, "", On, Unchanged}},

      {"KV-200 ALARM on", Model::Kv200, outputsOn({6}), {}, {ShowNormal, "Normal", Off, Unchanged}},
      {"KV-200 ALARM off", Model::Kv200, outputsOn({4}), {}, {ReadPresentAlarm, "", On, Unchanged}},
      {"KV-200 emergency stop pattern",
       Model::Kv200,
       outputsOn({7, 8, 9}),
       {},
       {ShowName, "EMER STOP", Unchanged, Unchanged}},
      {"KV-200 pattern with other outputs on",
       Model::Kv200,
       outputsOn({0, 1, 2, 3, 4, 5, 7, 8, 9}),
       {},
       {ShowName, "EMER STOP", Unchanged, Unchanged}},
      {"KV-200 ALARM3 off: no pattern",
       Model::Kv200,
       outputsOn({7, 8}),
       {},
       {ReadPresentAlarm, "", On, Unchanged}},
      {"KV-200 ALARM1 off: no pattern",
       Model::Kv200,
       outputsOn({8, 9}),
       {},
       {ReadPresentAlarm, "", On, Unchanged}},
      {"KV-200 ALARM on wins over the pattern",
       Model::Kv200,
       outputsOn({6, 7, 8, 9}),
       {},
       {ShowNormal, "Normal", Off, Unchanged}},

      {"KV-100 alarm output on: healthy, lamp off",
       Model::Kv100,
       outputsOn({5}),
       {},
       {ReadPresentAlarm, "", Off, Unchanged}},
      {"KV-100 alarm output off: lamp on",
       Model::Kv100,
       outputsOn({0, 1, 2, 3, 4, 6, 7, 8}),
       {true, true},
       {ReadPresentAlarm, "", On, Unchanged}},
  };
  // SCOPED_TRACE adds the row's description to every failure inside the loop.
  for (const AlarmCheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    const AlarmDecision decision =
        decideAlarm(models::modelProfile(c.model), c.outputs, c.assigned);
    EXPECT_EQ(decision.step, c.expected.step);
    EXPECT_EQ(decision.text, c.expected.text);
    EXPECT_EQ(decision.alarmLamp, c.expected.alarmLamp);
    EXPECT_EQ(decision.servoOnLamp, c.expected.servoOnLamp);
  }
}

// The "ALARM" output is on while the drive is healthy: the red lamp lights when it is off.
TEST(AlarmDecision, Kv100LightsTheAlarmLampWhileTheAlarmOutputIsOff) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv100);
  // The two texts differ only in which positions are set: the first yields an alarm lamp Off, the
  // second lamp On and a present-alarm read.
  const TerminalBits healthy = asciilink::terminalBitsFromIoText(profile.status.ioText,
                                                                 "000000000000"
                                                                 "000001000");
  EXPECT_EQ(decideAlarm(profile, healthy.outputs).alarmLamp, LampUpdate::Off);
  const TerminalBits alarm = asciilink::terminalBitsFromIoText(profile.status.ioText,
                                                               "000001000000"
                                                               "111110111");
  EXPECT_EQ(decideAlarm(profile, alarm.outputs).alarmLamp, LampUpdate::On);
  EXPECT_EQ(decideAlarm(profile, alarm.outputs).step, AlarmStep::ReadPresentAlarm);
}

// KV-300 over several cycles: the terminal assignments feed the decision.
TEST(AlarmDecision, Kv300WithoutAlarmTerminalReadsEveryCycle) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  // The assignment state starts from the status profile and takes new codes each cycle before
  // states() is read.
  TerminalAssignmentState assignments{profile.status};
  // These codes differ from the next test's only in slot 6 (0 against 14), so all three cycles
  // read the present alarm with the lamp on even though every output is on.
  const std::array<float, 10> noAlarmOutput{18, 3, 6, 5, 7, 9, 0, 15, 16, 17};
  const std::array<float, 12> inputs{1, 9, 10, 11, 3, 4, 13, 14, 12, 16, 15, 19};
  const OutputStates allOn = outputsOn({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    assignments.takeOutputCodes(noAlarmOutput, allOn);
    assignments.takeInputCodes(inputs, {});
    const AlarmDecision decision = decideAlarm(profile, allOn, assignments.states());
    EXPECT_EQ(decision.step, AlarmStep::ReadPresentAlarm);
    EXPECT_EQ(decision.alarmLamp, LampUpdate::On);
  }
}

TEST(AlarmDecision, Kv300FollowsTheAssignedAlarmOutput) {
  const models::ModelProfile& profile = models::modelProfile(Model::Kv300);
  TerminalAssignmentState assignments{profile.status};
  const std::array<float, 10> outputs{18, 3, 6, 5, 7, 9, 14, 15, 16, 17};
  const std::array<float, 12> inputs{1, 9, 10, 11, 3, 4, 13, 14, 12, 16, 15, 19};
  // Output 6 is on when the codes are taken, so the decision is normal even though the outputs
  // passed to decideAlarm are all off: the assigned states decide.
  std::array<std::uint8_t, link::kInputTerminals> inputBits{};
  inputBits[0] = 1;
  assignments.takeOutputCodes(outputs, outputsOn({6}));
  assignments.takeInputCodes(inputs, inputBits);
  const AlarmDecision normal = decideAlarm(profile, outputsOn({}), assignments.states());
  EXPECT_EQ(normal.step, AlarmStep::ShowNormal);
  EXPECT_EQ(normal.text, "Normal");
  EXPECT_EQ(normal.alarmLamp, LampUpdate::Off);
  EXPECT_EQ(normal.servoOnLamp, LampUpdate::On);
}

}  // namespace
}  // namespace tarvo::status
