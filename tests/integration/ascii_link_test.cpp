// The simulated KV-100 on the character link, driven with the loader's request builders
// and frame cutter: link check, parameter, status and monitor reads, writes accepted and
// refused, commands, the loader's acknowledge frames, and a drive that moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drive_links.h"
#include "link/number_text.h"

namespace tarvo::test {
namespace {

using asciilink::AsciiAddress;
using asciilink::FrameKind;

// Copies a fixed frame into a vector so it can be compared with the bytes an exchange received.
std::vector<std::uint8_t> bytesOf(const asciilink::ShortFrame& frame) {
  return {frame.begin(), frame.end()};
}

// A write request with a value field the loader would never build.
std::vector<std::uint8_t> rawWrite(char letter, int number, std::string field) {
  // Left-pads the field with spaces to ten characters: "abc" becomes seven spaces followed by
  // "abc". A longer field is kept whole.
  field.insert(0, 10 - std::min<std::size_t>(field.size(), 10), ' ');
  // The number gives two digits, so letter 'C' with number 2 gives the body "PWC02".
  const std::string body{'P', 'W', letter, static_cast<char>('0' + number / 10),
                         static_cast<char>('0' + number % 10)};
  // Framing is left to asciiFrame. The record's limits are never consulted, so out-of-range and
  // non-numeric fields reach the drive.
  return asciiFrame(body + field);
}

class SimKv100 : public ::testing::Test {
 protected:
  // The value text of a data reply, as a number.
  double readNumber(const AsciiAddress& address) {
    // Expects a data reply and parses its text. If parsing fails, NaN is returned, so any later
    // EXPECT_EQ or EXPECT_NEAR on the value fails as well.
    const AsciiExchange exchange = link.read(address);
    EXPECT_EQ(exchange.frame.kind, FrameKind::DataReply);
    const auto value = link::parseDecimal(exchange.frame.replyText);
    EXPECT_TRUE(value.has_value()) << "\"" << exchange.frame.replyText << "\"";
    return value.value_or(std::nan(""));
  }

  std::string readText(const AsciiAddress& address) {
    const AsciiExchange exchange = link.read(address);
    EXPECT_EQ(exchange.frame.kind, FrameKind::DataReply);
    return exchange.frame.replyText;
  }

  double motorSpeed() { return readNumber({'P', 'R', 'W', '0', '1'}); }

  void advance(double seconds) {
    // Runs the simulated drive forward by the given number of seconds, inside withDrive.
    link.drive.withDrive([seconds](sim::DriveModel& drive) { drive.advance(seconds); });
  }

  void sendCommand(const models::TestCommand& command) {
    const std::array<std::uint8_t, 6> frame = command.characterFrame();
    const AsciiExchange exchange = link.send(frame);
    // Being an ASSERT inside a helper, a failure here only returns from sendCommand. The calling
    // test carries on.
    ASSERT_EQ(exchange.received, bytesOf(asciilink::kAcknowledgeFrame))
        << "command " << command.letters << " " << command.value;
  }

  AsciiExchange writeRow(char letter, int number, const asciilink::AsciiParameterRecord& record,
                         std::string_view text) {
    // Unlike rawWrite, this goes through the link's write with the row's record, and the address
    // is built with 'W'.
    return link.write(asciilink::parameterAddress('W', letter, number), text, record);
  }

  AsciiLink link;
};

// --- Link ------------------------------------------------------------------------------

TEST_F(SimKv100, LinkCheckIsAnsweredWithTheAcknowledgeFrame) {
  const AsciiExchange exchange = link.send(asciilink::kLinkCheckFrame);
  EXPECT_EQ(exchange.received, bytesOf(asciilink::kAcknowledgeFrame));
  EXPECT_EQ(exchange.frame.kind, FrameKind::ShortReply);
  EXPECT_EQ(exchange.frame.code, asciilink::kAcknowledgeCode);
  EXPECT_EQ(link.drive.framesReceived(std::string("\xFC")), 1U);
}

TEST_F(SimKv100, TheLoadersAcknowledgeIsTakenWithoutAnswer) {
  // Sent straight through the client, without waiting for a reply. Nothing must arrive within
  // kSilenceWait.
  link.client.send(bytesOf(asciilink::kAcknowledgeFrame));
  EXPECT_TRUE(link.client.listen(kSilenceWait).empty());
  EXPECT_EQ(link.drive.framesReceived(std::string("\x01")), 1U);
  EXPECT_EQ(link.send(asciilink::kLinkCheckFrame).received, bytesOf(asciilink::kAcknowledgeFrame))
      << "the drive still answers after it";
}

TEST_F(SimKv100, ARequestWithABadCheckByteIsRefused) {
  const asciilink::AsciiRequest request =
      asciilink::buildReadRequest(asciilink::parameterAddress('R', 'M', 1));
  std::vector<std::uint8_t> corrupted(request.frame().begin(), request.frame().end());
  // XOR with 0x10 always changes the last byte, so its check no longer matches the frame.
  corrupted.back() ^= 0x10U;
  EXPECT_EQ(link.send(corrupted).received, bytesOf(asciilink::kRefuseFrame));
  EXPECT_EQ(link.drive.badFrames(), 1U);
}

// --- Reads -----------------------------------------------------------------------------

TEST_F(SimKv100, EveryParameterReadGivesItsTenCharacterValue) {
  // Counts the reads made here, so the drive's count of frames starting with "PR" can be matched
  // at the end.
  std::uint64_t reads = 0;
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      SCOPED_TRACE(std::string(row.code));
      const AsciiAddress address = asciilink::parameterAddress('R', group.letter, row.number());
      const AsciiExchange exchange = link.read(address);
      ASSERT_EQ(exchange.frame.kind, FrameKind::DataReply);
      const auto held = link.drive.parameterText(group.letter, row.number());
      ASSERT_TRUE(held.has_value());
      EXPECT_EQ(exchange.frame.replyText, *held);
      EXPECT_EQ(exchange.frame.replyText.size(), 10U);
      // Start byte, the request's letters and number, the value, end byte, check byte.
      ASSERT_EQ(exchange.received.size(), 18U);
      // Bytes 1 to 5 hold "PR" plus the address's item, tens and units. Byte 0 is the start byte.
      const std::string header(exchange.received.begin() + 1, exchange.received.begin() + 6);
      EXPECT_EQ(header, std::string({'P', 'R', address.item, address.tens, address.units}));
      ++reads;
    }
  }
  EXPECT_EQ(link.drive.framesReceived("PR"), reads);
}

TEST_F(SimKv100, StatusAndMonitorReadsGiveTheirTexts) {
  for (const models::StatusItem& item : link.profile().status.items) {
    SCOPED_TRACE(std::string(item.caption));
    const std::string text = readText(item.address);
    EXPECT_EQ(text.size(), 10U);
    EXPECT_TRUE(link::parseDecimal(text).has_value()) << "\"" << text << "\"";
  }
  const models::GraphMonitorProfile& graph = link.profile().monitor.graph;
  for (const models::MonitorSignal& signal : graph.signalItems) {
    // Signals with a zero item code have no read and are skipped.
    if (signal.itemCode == '\0') {
      continue;
    }
    SCOPED_TRACE(std::string(signal.text));
    const std::string prefix(graph.readRequestPrefix);
    // The address is the prefix's first four characters followed by the signal's item code.
    const AsciiAddress address{prefix[0], prefix[1], prefix[2], prefix[3], signal.itemCode};
    EXPECT_TRUE(link::parseDecimal(readText(address)).has_value());
  }
  const models::AsciiAlarmRequests& alarms = *link.profile().alarms.asciiRequests;
  EXPECT_EQ(readText(alarms.present), "32");
  // The history is twenty characters: ten two-character entries.
  EXPECT_EQ(readText(alarms.history), "32323232323232323232");

  const models::IoStatusText& io = link.profile().status.ioText;
  const std::string terminals = readText(io.address);
  ASSERT_EQ(terminals.size(), 21U);
  // Each of the 21 terminal characters must be '0' or '1'.
  EXPECT_EQ(terminals.find_first_not_of("01"), std::string::npos) << terminals;
  EXPECT_EQ(link.drive.framesReceived("MI"), 1U);
}

// --- Writes ----------------------------------------------------------------------------

TEST_F(SimKv100, WritesAreAcceptedWithinLimitsAndRefusedBeyond) {
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      // The initialisation row is skipped because writing it resets every parameter. The next test
      // checks that.
      if (row.options.step == models::RowStep::Initialisation) {
        continue;
      }
      SCOPED_TRACE(std::string(row.code));
      const int number = row.number();
      for (const double limit : {row.record.Minimum, row.record.Maximum}) {
        const AsciiExchange exchange =
            writeRow(group.letter, number, row.record, link::formatFixedShortest(limit));
        ASSERT_EQ(exchange.frame.kind, FrameKind::ShortReply) << limit;
        EXPECT_EQ(exchange.frame.code, asciilink::kWriteAcceptedCode) << limit;
        // The value field the loader sent is what the drive now reports.
        const std::vector<std::uint8_t> sent = link.drive.lastRequest();
        ASSERT_EQ(sent.size(), 18U);
        // Bytes 6 to 15 of the 18-byte request are the ten-character value field. After an
        // accepted write, the drive's stored text equals it.
        EXPECT_EQ(link.drive.parameterText(group.letter, number),
                  std::string(sent.begin() + 6, sent.begin() + 16));
      }
      // Maximum is the last limit written above, so this is the text held at the maximum.
      const auto atMaximum = link.drive.parameterText(group.letter, number);
      // Example: a Maximum of 3000 gives a step of 30, so 3030 and Minimum − 30 are sent. A
      // Maximum of 50 gives a step of 1.
      const double step = std::max(1.0, std::fabs(row.record.Maximum) * 0.01);
      for (const double outside : {row.record.Maximum + step, row.record.Minimum - step}) {
        const AsciiExchange exchange =
            link.send(rawWrite(group.letter, number, link::formatFixedShortest(outside)));
        ASSERT_EQ(exchange.frame.kind, FrameKind::ShortReply) << outside;
        EXPECT_EQ(exchange.frame.code, asciilink::kWriteRefusedCode) << outside;
        // A refused write must leave the stored text at the maximum.
        EXPECT_EQ(link.drive.parameterText(group.letter, number), atMaximum);
      }
    }
  }
  // Not a number, and a parameter the drive does not have.
  EXPECT_EQ(link.send(rawWrite('C', 2, "abc")).frame.code, asciilink::kWriteRefusedCode);
  EXPECT_EQ(link.send(rawWrite('M', 99, "1")).frame.code, asciilink::kWriteRefusedCode);
}

TEST_F(SimKv100, ParameterInitialisationRestoresDefaults) {
  const models::ParameterRow* initialisation = nullptr;
  char initialisationLetter = 0;
  std::vector<std::pair<std::pair<char, int>, std::string>> defaults;
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      if (row.options.step == models::RowStep::Initialisation) {
        initialisation = &row;
        initialisationLetter = group.letter;
      } else {
        // Records every other parameter's starting text, keyed by group letter and number.
        defaults.push_back(
            {{group.letter, row.number()}, *link.drive.parameterText(group.letter, row.number())});
      }
    }
  }
  ASSERT_NE(initialisation, nullptr);
  for (const models::ParameterGroup& group : link.profile().groups) {
    // The first row of each group is set to its Maximum. The ASSERT_NE makes sure the value
    // actually changed, so the restore check below tests something.
    const models::ParameterRow& row = group.rows.front();
    const std::string before = *link.drive.parameterText(group.letter, row.number());
    ASSERT_EQ(writeRow(group.letter, row.number(), row.record,
                       link::formatFixedShortest(row.record.Maximum))
                  .frame.code,
              asciilink::kWriteAcceptedCode);
    ASSERT_NE(*link.drive.parameterText(group.letter, row.number()), before) << row.code;
  }
  const AsciiExchange exchange =
      writeRow(initialisationLetter, initialisation->number(), initialisation->record, "1");
  EXPECT_EQ(exchange.frame.code, asciilink::kWriteAcceptedCode);
  for (const auto& [where, text] : defaults) {
    EXPECT_EQ(link.drive.parameterText(where.first, where.second), text)
        << where.first << where.second;
  }
}

// --- Commands and a moving drive -------------------------------------------------------

TEST_F(SimKv100, CommandFramesAreAcknowledged) {
  const models::TestOperationProfile& tests = link.profile().testOperation;
  // Five jog and two simulation commands. The counts below for frames starting "CJ" and "CS" match
  // these, and "CA" gets one frame per switch.
  std::vector<models::TestCommand> commands{
      tests.jog.jogOn,  tests.jog.forwardRun,    tests.jog.stop,          tests.jog.reverseRun,
      tests.jog.jogOff, tests.simulation.modeOn, tests.simulation.modeOff};
  for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
    commands.push_back(autoSwitch.command);
  }
  for (const models::TestCommand& command : commands) {
    // Only character commands have a meaningful six-byte frame, so anything else stops the test.
    ASSERT_TRUE(command.isCharacterCommand());
    sendCommand(command);
  }
  EXPECT_EQ(link.drive.framesReceived("CJ"), 5U);
  EXPECT_EQ(link.drive.framesReceived("CS"), 2U);
  EXPECT_EQ(link.drive.framesReceived("CA"), tests.autoJog.switches.size());
}

TEST_F(SimKv100, JogMovesTheMotorAndCountsPulses) {
  const models::JogPageProfile& jog = link.profile().testOperation.jog;
  EXPECT_EQ(motorSpeed(), 0.0);
  // The jog speed is written before jog mode starts.
  EXPECT_EQ(writeRow(jog.speed.letter, jog.speed.number, jog.speed.record, "250").frame.code,
            asciilink::kWriteAcceptedCode);
  sendCommand(jog.jogOn);
  sendCommand(jog.forwardRun);
  advance(1.0);
  EXPECT_NEAR(motorSpeed(), 250.0, 1.0) << "the motor runs at the jog speed";
  EXPECT_GT(readNumber({'P', 'R', 'W', '0', '1'}), 50.0) << "St-01, the motor speed";
  // Kept so that the reverse run can be shown to lower it.
  const double commandPulses = readNumber({'P', 'R', 'W', '0', '3'});
  EXPECT_GT(commandPulses, 1000.0);
  EXPECT_GT(readNumber({'P', 'R', 'W', '0', '4'}), 1000.0);

  sendCommand(jog.reverseRun);
  advance(1.0);
  EXPECT_LT(motorSpeed(), -50.0);
  EXPECT_LT(readNumber({'P', 'R', 'W', '0', '3'}), commandPulses);

  sendCommand(jog.stop);
  advance(1.0);
  EXPECT_EQ(motorSpeed(), 0.0);
  sendCommand(jog.jogOff);
  // Sent after jogOff: a run command must not move the motor outside jog mode.
  sendCommand(jog.forwardRun);
  advance(1.0);
  EXPECT_EQ(motorSpeed(), 0.0) << "no jogging outside jog mode";
}

TEST_F(SimKv100, AutomaticJogRunsItsProgramme) {
  const models::AutoJogPageProfile& autoJog = link.profile().testOperation.autoJog;
  // Writes the first row whose name contains `part`. If no row matches, the test fails.
  auto write = [this, &autoJog](std::string_view part, std::string_view text) {
    for (const models::TestParameterRow& row : autoJog.rows) {
      if (std::string_view(row.text.name).find(part) != std::string_view::npos) {
        EXPECT_EQ(writeRow(row.letter, row.number, row.record, text).frame.code,
                  asciilink::kWriteAcceptedCode)
            << part;
        return;
      }
    }
    ADD_FAILURE() << "no automatic jog row " << part;
  };
  // With Time1 written as 2, the motor is at Speed1 after 0.5 s and at Speed2 after 2.5 s. Time2
  // keeps it there for the checks.
  write("Speed1", "300");
  write("Speed2", "-200");
  write("Time1", "2");
  write("Time2", "100");
  // Uses the first switch that turns automatic jog on and the first that turns it off.
  const auto on = std::find_if(autoJog.switches.begin(), autoJog.switches.end(),
                               [](const models::AutoJogSwitch& s) { return s.switchesOn; });
  const auto off = std::find_if(autoJog.switches.begin(), autoJog.switches.end(),
                                [](const models::AutoJogSwitch& s) { return !s.switchesOn; });
  ASSERT_NE(on, autoJog.switches.end());
  ASSERT_NE(off, autoJog.switches.end());

  sendCommand(on->command);
  advance(0.5);
  EXPECT_NEAR(motorSpeed(), 300.0, 1.0);
  advance(2.0);
  EXPECT_NEAR(motorSpeed(), -200.0, 1.0);
  sendCommand(off->command);
  advance(1.0);
  EXPECT_EQ(motorSpeed(), 0.0);
}

TEST_F(SimKv100, SimulationModeMovesTheMotor) {
  const models::SimulationPageProfile& simulation = link.profile().testOperation.simulation;
  sendCommand(simulation.modeOn);
  double fastest = 0.0;
  // Samples 8 times at 0.5 s steps and keeps the largest absolute speed, so motion in either
  // direction counts.
  for (int i = 0; i < 8; ++i) {
    advance(0.5);
    fastest = std::max(fastest, std::fabs(motorSpeed()));
  }
  EXPECT_GT(fastest, 100.0);
  sendCommand(simulation.modeOff);
  advance(1.0);
  EXPECT_EQ(motorSpeed(), 0.0);
}

TEST_F(SimKv100, TerminalsAndAlarmsShowInTheMonitorTexts) {
  const models::IoStatusText& io = link.profile().status.ioText;
  const models::AsciiAlarmRequests& alarms = *link.profile().alarms.asciiRequests;
  // The alarm output's character sits at the output offset plus the alarm output bit.
  const std::size_t alarmOutput = io.outputOffset + link.profile().status.alarmCheck.alarmOutputBit;

  std::string terminals = readText(io.address);
  EXPECT_EQ(terminals[io.inputOffset], '0');
  EXPECT_EQ(terminals[alarmOutput], '1') << "the alarm output is on while healthy";

  link.drive.setServoOn(true);
  terminals = readText(io.address);
  // Turning the servo on sets only the first of the twelve input characters.
  EXPECT_EQ(terminals.substr(io.inputOffset, io.inputCount), "100000000000");

  link.drive.raiseAlarm(3);
  link.drive.raiseAlarm(5);
  EXPECT_EQ(readText(alarms.present), "05");
  // The latest alarm comes first: 05, then 03, then the earlier entries.
  EXPECT_EQ(readText(alarms.history), "05033232323232323232");
  EXPECT_EQ(readText(io.address)[alarmOutput], '0');

  // The reset is a short command the drive acknowledges; the history reset is answered
  // like a write.
  const asciilink::AsciiRequest reset = asciilink::buildReadRequest(alarms.reset);
  // A reset must answer with the acknowledge frame, clear the present alarm and raise the alarm
  // output again.
  EXPECT_EQ(link.send(reset.frame()).received, bytesOf(asciilink::kAcknowledgeFrame));
  EXPECT_EQ(readText(alarms.present), "32");
  EXPECT_EQ(readText(alarms.history), "05033232323232323232") << "a reset keeps the history";
  EXPECT_EQ(readText(io.address)[alarmOutput], '1');

  const asciilink::AsciiRequest historyReset = asciilink::buildReadRequest(alarms.historyReset);
  const AsciiExchange cleared = link.send(historyReset.frame());
  EXPECT_EQ(cleared.frame.kind, FrameKind::ShortReply);
  EXPECT_EQ(cleared.frame.code, asciilink::kWriteAcceptedCode);
  // The history reset returns the history to the text of a fresh drive.
  EXPECT_EQ(readText(alarms.history), "32323232323232323232");
}

}  // namespace
}  // namespace tarvo::test
