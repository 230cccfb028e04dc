// The simulated KV-300, KV-200S and KV-200 behave like drives: parameters start in range,
// test commands move the motor, the I/O status register follows forcing, servo-on and
// alarms, and alarms show, reset and clear. Everything is observed over the pty with the
// loader's frames; time is advanced on the drive model, never waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drive_links.h"
#include "link/number_text.h"
#include "link/request_frames.h"

namespace tarvo::test {
namespace {

using models::Model;

// Where each drive's status block shows the motor: speed, command and feedback pulses.
struct MotionRegisters {
  // Register addresses of the status values, looked up by motion() for the model under test.
  Model model;
  std::uint16_t motorSpeed;
  std::uint16_t commandPulses;
  std::uint16_t feedbackPulses;
};
// motion() dereferences its lookup here without a check, so every model the SimDrive suite runs on
// needs an entry.
constexpr MotionRegisters kMotionRegisters[] = {
    {Model::Kv300, 12, 15, 16},
    {Model::Kv200S, 13, 10, 11},
    {Model::Kv200, 10, 12, 13},
};

struct Motion {
  float speed = 0.0F;
  float commandPulses = 0.0F;
  float feedbackPulses = 0.0F;
};

// Two distinct codes so the history test can tell the order they were raised in.
constexpr int kSomeAlarm = 3;
constexpr int kOtherAlarm = 5;

class SimDrive : public ::testing::TestWithParam<Model> {
 protected:
  // Reads the status block over the link and picks out the motor values.
  Motion motion() {
    // The whole status block is read in one request, and each value is found at its address minus
    // the block's first register: with a block starting at 10, KV-200's speed at 10 is index 0.
    const models::StatusProfile& status = link.profile().status;
    const RtuExchange exchange = link.read(status.firstRegister, status.registerCount);
    EXPECT_TRUE(exchange.handled());
    const Model model = GetParam();
    const MotionRegisters& at =
        *std::find_if(std::begin(kMotionRegisters), std::end(kMotionRegisters),
                      [model](const MotionRegisters& entry) { return entry.model == model; });
    auto value = [&](std::uint16_t address) {
      return link.replyValues()[address - status.firstRegister];
    };
    return {value(at.motorSpeed), value(at.commandPulses), value(at.feedbackPulses)};
  }

  // Time moves only through the drive model, so a test's seconds pass at once and the results do
  // not depend on the machine's speed.
  void advance(double seconds) {
    link.drive.withDrive([seconds](sim::DriveModel& drive) { drive.advance(seconds); });
  }

  // A fatal failure here returns only from this helper; callers that must stop wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void sendCommand(const models::TestCommand& command) {
    const RtuExchange exchange = link.command(command);
    ASSERT_TRUE(exchange.handled());
    ASSERT_TRUE(link.acknowledged());
  }

  // The I/O status register, read with count 1 so the loader decodes terminal bits.
  void readTerminals() {
    const RtuExchange exchange = link.read(link.ioRegister(), 1);
    ASSERT_TRUE(exchange.handled());
  }

  // Values of `count` registers from `first`, rounded to whole numbers.
  std::vector<int> readCodes(std::uint16_t first, std::uint16_t count) {
    EXPECT_TRUE(link.read(first, count).handled());
    std::vector<int> codes;
    for (std::uint16_t i = 0; i < count; ++i) {
      codes.push_back(static_cast<int>(std::lround(link.replyValues()[i])));
    }
    return codes;
  }

  // The input terminal the loader's servo-on check looks at.
  std::size_t servoOnInput() {
    const models::ServoOnInputCheck& check = link.profile().link.servoOnCheck;
    if (check.rule != models::ServoOnRule::AssignedInput) {
      return check.inputIndex;
    }
    const std::vector<int> codes = readCodes(check.assignmentRegister, check.assignmentCount);
    const auto found = std::find(codes.begin(), codes.end(), check.servoOnFunction);
    EXPECT_NE(found, codes.end()) << "no input is assigned the servo-on function";
    return static_cast<std::size_t>(found - codes.begin());
  }

  // The output terminal the status cycle takes the alarm output state from.
  std::size_t alarmOutput() {
    const models::StatusProfile& status = link.profile().status;
    if (status.alarmCheck.kind != models::AlarmCheckKind::AssignedAlarmOutput) {
      return status.alarmCheck.alarmOutputBit;
    }
    const std::vector<int> codes =
        readCodes(status.assignments.outputCodeRegister,
                  static_cast<std::uint16_t>(status.assignments.outputCount));
    const auto found =
        std::find(codes.begin(), codes.end(), static_cast<int>(status.alarmCheck.alarmOutputCode));
    EXPECT_NE(found, codes.end()) << "no output is assigned the alarm function";
    return static_cast<std::size_t>(found - codes.begin());
  }

  // The terminal of the output lamp with this label; 0 is returned after a recorded failure so the
  // test can go on.
  std::size_t outputLamp(std::string_view label) {
    for (const models::TerminalLamp& lamp : link.profile().status.outputLamps) {
      if (lamp.label == label) {
        return lamp.terminal;
      }
    }
    ADD_FAILURE() << "no output lamp " << label;
    return 0;
  }

  // The reply may hold more values than the frame's meaning needs, so it is cut to the first count
  // after checking there are at least that many.
  std::vector<float> alarmValues(const models::AlarmFrame& frame, std::size_t count) {
    EXPECT_TRUE(link.alarmFrame(frame).handled());
    std::vector<float> values = link.replyValues();
    EXPECT_GE(values.size(), count);
    values.resize(count);
    return values;
  }

  // Built from the test's model, so each parameterised test talks to its own simulated drive.
  RtuLink link{GetParam()};
};

// --- Motion ----------------------------------------------------------------------------

TEST_P(SimDrive, JogMovesTheMotorAndCountsPulses) {
  // Models with a jog page use its commands; otherwise the position teaching window supplies them,
  // its first mode taking the place of jog on.
  const models::TestOperationProfile& tests = link.profile().testOperation;
  models::TestCommand on;
  models::TestCommand forward;
  models::TestCommand reverse;
  models::TestCommand stop;
  models::TestCommand off;
  if (tests.jog.available) {
    on = tests.jog.jogOn;
    forward = tests.jog.forwardRun;
    reverse = tests.jog.reverseRun;
    stop = tests.jog.stop;
    off = tests.jog.jogOff;
  } else {
    // The KV-200S jogs from its position teaching window.
    ASSERT_TRUE(tests.positionTeaching.available);
    on = tests.positionTeaching.modes.front().command;
    forward = tests.positionTeaching.clockwise.command;
    reverse = tests.positionTeaching.counterClockwise.command;
    stop = tests.positionTeaching.stop.command;
    off = tests.positionTeaching.exit.command;
  }
  const Motion still = motion();
  EXPECT_EQ(still.speed, 0.0F);
  // The jog speed, where the model has a register for it; the teaching window's jog
  // runs at the drive's own speed.
  float jogSpeed = 0.0F;
  // A register address of 0 means the model has no jog speed register, and then only the generic
  // speed threshold is checked.
  if (tests.jog.available && tests.jog.speed.descriptor.registerAddress != 0) {
    ASSERT_TRUE(link.writeText(tests.jog.speed.descriptor, "250").handled());
    jogSpeed = 250.0F;
  }

  sendCommand(on);
  sendCommand(forward);
  advance(1.0);
  const Motion running = motion();
  EXPECT_GT(running.speed, 50.0F);
  if (jogSpeed != 0.0F) {
    EXPECT_NEAR(running.speed, jogSpeed, 1.0F) << "the motor runs at the jog speed";
  }
  // After one simulated second both pulse counts must have grown by more than 1000.
  EXPECT_GT(running.commandPulses, still.commandPulses + 1000.0F);
  EXPECT_GT(running.feedbackPulses, still.feedbackPulses + 1000.0F);

  sendCommand(reverse);
  advance(1.0);
  const Motion back = motion();
  EXPECT_LT(back.speed, -50.0F);
  EXPECT_LT(back.commandPulses, running.commandPulses);

  sendCommand(stop);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F);

  // Forward again after a stop must run, proving stop leaves jog mode on.
  sendCommand(forward);
  advance(1.0);
  EXPECT_GT(motion().speed, 50.0F) << "jog mode stays on after a stop";

  // After jog off, forward must no longer move the motor.
  sendCommand(off);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F) << "leaving jog mode stops the motor";
  sendCommand(forward);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F) << "no jogging outside jog mode";
}

// Register-protocol models with an automatic jog page, and with a simulation page.
class SimDriveAutoJog : public SimDrive {};
// Empty subclasses let the automatic jog and simulation tests be instantiated only for the models
// that have those pages.
class SimDriveSimulation : public SimDrive {};

TEST_P(SimDriveAutoJog, AutomaticJogRunsItsProgramme) {
  const models::AutoJogPageProfile& autoJog = link.profile().testOperation.autoJog;
  ASSERT_TRUE(autoJog.available);
  // Rows are found by a part of their name; a missing one throws, which fails the test with the
  // row named.
  auto row = [&autoJog](std::string_view part) -> const models::TestParameterRow& {
    for (const models::TestParameterRow& candidate : autoJog.rows) {
      if (std::string_view(candidate.text.name).find(part) != std::string_view::npos) {
        return candidate;
      }
    }
    throw std::logic_error("no automatic jog row " + std::string(part));
  };
  // With speed 1 at 300, speed 2 at -200, time 1 at 2 and time 2 at 100, the motor is at 300 after
  // 0.5 s and, 2.5 s in, past time 1 and far from the end of time 2, at -200.
  ASSERT_TRUE(link.writeText(row("Speed1").descriptor, "300").handled());
  ASSERT_TRUE(link.writeText(row("Speed2").descriptor, "-200").handled());
  ASSERT_TRUE(link.writeText(row("Time1").descriptor, "2").handled());
  ASSERT_TRUE(link.writeText(row("Time2").descriptor, "100").handled());

  // The first switch that turns automatic jog on and the first that turns it off.
  const auto on = std::find_if(autoJog.switches.begin(), autoJog.switches.end(),
                               [](const models::AutoJogSwitch& s) { return s.switchesOn; });
  const auto off = std::find_if(autoJog.switches.begin(), autoJog.switches.end(),
                                [](const models::AutoJogSwitch& s) { return !s.switchesOn; });
  ASSERT_NE(on, autoJog.switches.end());
  ASSERT_NE(off, autoJog.switches.end());

  sendCommand(on->command);
  advance(0.5);
  EXPECT_NEAR(motion().speed, 300.0F, 1.0F) << "step 1 runs at speed 1";
  advance(2.0);
  EXPECT_NEAR(motion().speed, -200.0F, 1.0F) << "after time 1, step 2 runs at speed 2";
  sendCommand(off->command);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F);
}

TEST_P(SimDriveSimulation, SimulationModeMovesTheMotor) {
  const models::SimulationPageProfile& simulation = link.profile().testOperation.simulation;
  ASSERT_TRUE(simulation.available);
  sendCommand(simulation.modeOn);
  // The simulated motion swings to and fro; over four seconds it must go well off zero.
  float fastest = 0.0F;
  for (int i = 0; i < 8; ++i) {
    advance(0.5);
    fastest = std::max(fastest, std::fabs(motion().speed));
  }
  EXPECT_GT(fastest, 100.0F);
  sendCommand(simulation.modeOff);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F);
}

// --- Terminals -------------------------------------------------------------------------

TEST_P(SimDrive, InputTerminalsFollowTheForcingWord) {
  // Bit i of the forcing word is 0 while input i is switched on.
  for (const std::uint16_t word : {0x0FFF, 0x0FFE, 0x0FFB, 0x0AAA, 0x0555, 0x0000, 0x07FF}) {
    // Each word is checked bit by bit: 0x0FFE switches on only input 0, 0x0FFF switches all off
    // and 0x0000 all on.
    SCOPED_TRACE(word);
    const RtuExchange forced = link.force(word);
    ASSERT_TRUE(forced.handled());
    EXPECT_EQ(forced.received, link.request(10)) << "the forcing write is echoed";
    ASSERT_NO_FATAL_FAILURE(readTerminals());
    for (std::size_t i = 0; i < link::kInputTerminals; ++i) {
      EXPECT_EQ(link.terminalBits().inputs[i], ((word >> i) & 1U) == 0 ? 1 : 0) << "input " << i;
    }
  }
  // Seven words give exactly seven write frames, so reading the terminals must not count as a
  // write.
  EXPECT_EQ(link.drive.framesReceived(link::kWriteRegister), 7U);
}

TEST_P(SimDrive, ServoOnShowsOnItsInputAndTheReadyOutput) {
  // Both terminals are looked up per model before any reading.
  const std::size_t servo = servoOnInput();
  const std::size_t ready = outputLamp("RDY");

  ASSERT_NO_FATAL_FAILURE(readTerminals());
  EXPECT_EQ(link.terminalBits().inputs[servo], 0);
  EXPECT_EQ(link.terminalBits().outputs[ready], 0);

  link.drive.setServoOn(true);
  ASSERT_NO_FATAL_FAILURE(readTerminals());
  for (std::size_t i = 0; i < link::kInputTerminals; ++i) {
    EXPECT_EQ(link.terminalBits().inputs[i], i == servo ? 1 : 0) << "input " << i;
  }
  EXPECT_EQ(link.terminalBits().outputs[ready], 1);

  // An alarm drops the ready output but leaves the servo-on input as it was; the alarm is then
  // reset on the drive model directly so the last step starts healthy.
  link.drive.raiseAlarm(kSomeAlarm);
  ASSERT_NO_FATAL_FAILURE(readTerminals());
  EXPECT_EQ(link.terminalBits().inputs[servo], 1);
  EXPECT_EQ(link.terminalBits().outputs[ready], 0) << "not ready while an alarm is present";
  link.drive.resetAlarm();

  link.drive.setServoOn(false);
  ASSERT_NO_FATAL_FAILURE(readTerminals());
  EXPECT_EQ(link.terminalBits().inputs[servo], 0);
  EXPECT_EQ(link.terminalBits().outputs[ready], 0);
}

TEST_P(SimDrive, AlarmOutputFollowsAlarms) {
  const std::size_t output = alarmOutput();
  const models::AlarmFrames& frames = *link.profile().alarms.frames;

  ASSERT_NO_FATAL_FAILURE(readTerminals());
  // The alarm output is on while there is no alarm and goes off when one is raised.
  EXPECT_EQ(link.terminalBits().outputs[output], 1) << "the alarm output is on while healthy";

  link.drive.raiseAlarm(kSomeAlarm);
  ASSERT_NO_FATAL_FAILURE(readTerminals());
  EXPECT_EQ(link.terminalBits().outputs[output], 0);

  // The reset goes over the link with the model's reset frame, so the drive's handling of that
  // frame is what clears the output.
  sendCommand(models::registerCommand(frames.reset.functionCode, frames.reset.registerAddress,
                                      frames.reset.value));
  ASSERT_NO_FATAL_FAILURE(readTerminals());
  EXPECT_EQ(link.terminalBits().outputs[output], 1);

  const models::AlarmCheckRule& rule = link.profile().status.alarmCheck;
  // Only models with this rule get the extra check: the emergency stop code turns the alarm output
  // off and every listed output on.
  if (rule.kind == models::AlarmCheckKind::AlarmOutputBitWithEmergencyStop) {
    // The emergency stop shows as a pattern of outputs besides the alarm output.
    link.drive.raiseAlarm(rule.emergencyStopCode);
    ASSERT_NO_FATAL_FAILURE(readTerminals());
    EXPECT_EQ(link.terminalBits().outputs[output], 0);
    for (const std::size_t bit : rule.emergencyStopBits) {
      EXPECT_EQ(link.terminalBits().outputs[bit], 1) << "output " << bit;
    }
  }
}

// --- Alarms ----------------------------------------------------------------------------

TEST_P(SimDrive, AlarmsShowAsPresentAlarmAndHistoryAndReset) {
  const models::AlarmFrames& frames = *link.profile().alarms.frames;
  // Unused history slots and a cleared present alarm read as the model's no-alarm code.
  const auto none = static_cast<float>(link.profile().alarms.noAlarmCode);

  link.drive.raiseAlarm(kSomeAlarm);
  link.drive.raiseAlarm(kOtherAlarm);
  // The present alarm is the latest one raised, and the ten-entry history lists both raised alarms
  // newest first, then no-alarm codes.
  EXPECT_EQ(alarmValues(frames.present, 1), std::vector<float>{kOtherAlarm});
  std::vector<float> history(10, none);
  history[0] = kOtherAlarm;
  history[1] = kSomeAlarm;
  EXPECT_EQ(alarmValues(frames.history, 10), history) << "newest first";

  sendCommand(models::registerCommand(frames.reset.functionCode, frames.reset.registerAddress,
                                      frames.reset.value));
  // After the reset the drive model itself holds no present alarm, not just the reply.
  EXPECT_EQ(link.drive.presentAlarm(), link.profile().alarms.noAlarmCode);
  EXPECT_EQ(alarmValues(frames.present, 1), std::vector<float>{none});
  EXPECT_EQ(alarmValues(frames.history, 10), history) << "a reset keeps the history";

  // Only the history reset frame empties the history.
  sendCommand(models::registerCommand(frames.historyReset.functionCode,
                                      frames.historyReset.registerAddress,
                                      frames.historyReset.value));
  EXPECT_EQ(alarmValues(frames.history, 10), std::vector<float>(10, none));
}

// Starts the motor the same way as the jog test, picking the jog page or the teaching window, then
// checks an alarm brings it to a standstill.
TEST_P(SimDrive, AnAlarmStopsTheMotor) {
  const models::TestOperationProfile& tests = link.profile().testOperation;
  if (tests.jog.available) {
    sendCommand(tests.jog.jogOn);
    sendCommand(tests.jog.forwardRun);
  } else {
    sendCommand(tests.positionTeaching.modes.front().command);
    sendCommand(tests.positionTeaching.clockwise.command);
  }
  advance(1.0);
  ASSERT_GT(motion().speed, 50.0F);
  link.drive.raiseAlarm(kSomeAlarm);
  advance(1.0);
  EXPECT_EQ(motion().speed, 0.0F);
}

// SimDrive runs for every register-protocol model; automatic jog only for KV-300 and KV-200, and
// simulation only for KV-200.
INSTANTIATE_TEST_SUITE_P(Rtu, SimDrive, ::testing::ValuesIn(kRtuModels), modelParamName);
INSTANTIATE_TEST_SUITE_P(Rtu, SimDriveAutoJog,
                         ::testing::Values(models::Model::Kv300, models::Model::Kv200),
                         modelParamName);
INSTANTIATE_TEST_SUITE_P(Rtu, SimDriveSimulation, ::testing::Values(models::Model::Kv200),
                         modelParamName);

// --- Starting values -------------------------------------------------------------------

TEST(SimDriveStart, EveryParameterStartsInRange) {
  // Each model gets its own drive; character-link models hold each parameter as ten characters
  // that must parse as a number within the row's limits, register models a value within the
  // descriptor's limits.
  for (const Model model : models::kAllModels) {
    SCOPED_TRACE(std::string(models::modelName(model)));
    sim::SimulatorOptions options;
    options.model = model;
    sim::SimulatedDrive drive(options);
    const models::ModelProfile& profile = models::modelProfile(model);
    for (const models::ParameterGroup& group : profile.groups) {
      for (const models::ParameterRow& row : group.rows) {
        SCOPED_TRACE(std::string(row.code));
        if (models::usesCharacterLink(model)) {
          const auto text = drive.parameterText(group.letter, row.number());
          ASSERT_TRUE(text.has_value());
          EXPECT_EQ(text->size(), 10U);
          const auto value = link::parseDecimal(*text);
          ASSERT_TRUE(value.has_value()) << *text;
          EXPECT_GE(*value, row.record.Minimum);
          EXPECT_LE(*value, row.record.Maximum);
        } else {
          const auto value = drive.registerValue(row.descriptor.registerAddress);
          ASSERT_TRUE(value.has_value());
          EXPECT_GE(static_cast<float>(*value), row.descriptor.minimum);
          EXPECT_LE(static_cast<float>(*value), row.descriptor.maximum);
        }
      }
    }
    // The test page rows are checked too: every automatic jog row, plus the jog speed where the
    // model has a jog page.
    const models::TestOperationProfile& tests = profile.testOperation;
    std::vector<models::TestParameterRow> testRows(tests.autoJog.rows.begin(),
                                                   tests.autoJog.rows.end());
    if (tests.jog.available) {
      testRows.push_back(tests.jog.speed);
    }
    for (const models::TestParameterRow& row : testRows) {
      SCOPED_TRACE(std::string(row.text.code));
      if (models::usesCharacterLink(model)) {
        const auto text = drive.parameterText(row.letter, row.number);
        ASSERT_TRUE(text.has_value());
        const auto value = link::parseDecimal(*text);
        ASSERT_TRUE(value.has_value());
        EXPECT_GE(*value, row.record.Minimum);
        EXPECT_LE(*value, row.record.Maximum);
      } else {
        const auto value = drive.registerValue(row.descriptor.registerAddress);
        ASSERT_TRUE(value.has_value());
        EXPECT_GE(static_cast<float>(*value), row.descriptor.minimum);
        EXPECT_LE(static_cast<float>(*value), row.descriptor.maximum);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::test
