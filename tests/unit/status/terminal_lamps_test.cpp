/*
 * Tests how terminal bits become lamps. inputLampStates and outputLampStates return one LampState
 * per lamp of the model's profile, in the profile's order, and a lamp is lit when its terminal's
 * entry is exactly 1. asciilink::terminalBitsFromIoText turns KV-100's I/O text into the same
 * TerminalBits: twelve input characters, then the output characters. The tests check which lamp
 * each entry lights and how short, odd or empty input is handled.
 */
#include "status/terminal_lamps.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

namespace tarvo::status {
namespace {

using models::Model;

// Returns the controls of lit lamps in lamp order, so a test can compare them as a list.
std::vector<std::string_view> litLamps(const std::vector<LampState>& lamps) {
  std::vector<std::string_view> lit;
  for (const LampState& lamp : lamps) {
    if (lamp.on) {
      lit.push_back(lamp.control);
    }
  }
  return lit;
}

struct BitCase {
  Model model;
  bool output;        // OutputStates, else InputStates
  std::size_t entry;  // the one entry set to 1
  std::vector<std::string_view> lit;
};

// Each case sets a single entry and expects the lamps it lights. Output 0 lights "LED_ALARM3" on
// KV-300 but no lamp on KV-200 or KV-200S. KV-300 output entry 10 lights nothing.
TEST(TerminalLamps, EachEntryLightsTheLampOfItsTerminal) {
  const std::vector<BitCase> cases{
      {Model::Kv300, false, 0, {"LED_SVONEN"}},
      {Model::Kv300, false, 11, {"LED_ALMRST"}},
      {Model::Kv300, true, 1, {"LED_BRAKE"}},
      {Model::Kv300, true, 6, {"LED_ALARM"}},
      {Model::Kv300, true, 9, {"LED_ALARM2"}},
      // The tenth lamp shows output 0, the terminal its label names.
      {Model::Kv300, true, 0, {"LED_ALARM3"}},
      {Model::Kv300, true, 10, {}},
      {Model::Kv200, true, 0, {}},
      {Model::Kv200, true, 6, {"LED_ALARM"}},
      {Model::Kv200, true, 9, {"LED_ALARM3"}},
      {Model::Kv200, false, 5, {"LED_PPI"}},
      {Model::Kv200S, true, 4, {"LED_RDY"}},
      {Model::Kv200S, true, 0, {}},
      {Model::Kv200S, false, 6, {"LED_CCWLIM"}},
  };
  for (const BitCase& c : cases) {
    SCOPED_TRACE(std::string(models::modelName(c.model)) + (c.output ? " output " : " input ") +
                 std::to_string(c.entry));
    const models::StatusProfile& profile = models::statusProfile(c.model);
    TerminalBits bits;
    if (c.output) {
      bits.outputs[c.entry] = 1;
    } else {
      bits.inputs[c.entry] = 1;
    }
    const std::vector<LampState> inputs = inputLampStates(profile, bits.inputs);
    const std::vector<LampState> outputs = outputLampStates(profile, bits.outputs);
    // One state per lamp, lit or not, whatever bit is set.
    EXPECT_EQ(inputs.size(), profile.inputLamps.size());
    EXPECT_EQ(outputs.size(), profile.outputLamps.size());
    EXPECT_EQ(litLamps(c.output ? outputs : inputs), c.lit);
    // Setting one side must light no lamp on the other side.
    EXPECT_TRUE(litLamps(c.output ? inputs : outputs).empty());
  }
}

// Entries 2 and 0xFF are not 1, so only input 1 is lit. Output 0 has no KV-200 lamp, so the short
// array lights only "LED_BRAKE".
TEST(TerminalLamps, OnlyTheValueOneIsOn) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv200);
  const std::array<std::uint8_t, 12> inputs{2, 1, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(litLamps(inputLampStates(profile, inputs)), std::vector<std::string_view>{"LED_SPD1"});
  // A short bit array leaves the lamps past its end off.
  const std::array<std::uint8_t, 2> fewOutputs{1, 1};
  EXPECT_EQ(litLamps(outputLampStates(profile, fewOutputs)),
            std::vector<std::string_view>{"LED_BRAKE"});
}

TEST(TerminalLamps, Kv100ReadsTheIoText) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv100);
  //                        inputs 0..11   outputs 0..8
  const std::string ioText =
      "110000000001"
      "000001001";
  // Twelve input characters and nine output characters.
  ASSERT_EQ(ioText.size(), 21U);
  const TerminalBits bits = asciilink::terminalBitsFromIoText(profile.ioText, ioText);
  EXPECT_EQ(litLamps(inputLampStates(profile, bits.inputs)),
            (std::vector<std::string_view>{"LED_SVONEN", "LED_SPD3", "LED_ALMRST"}));
  EXPECT_EQ(litLamps(outputLampStates(profile, bits.outputs)),
            (std::vector<std::string_view>{"LED_ALARM", "LED_ALARM3"}));
  // Output 5 is the terminal behind "LED_ALARM".
  EXPECT_EQ(bits.outputs[5], 1);
}

// '2', ' ' and 'A' all read as off. The 14-character text sets all twelve inputs and outputs 0 and
// 1. The outputs it lacks, and everything in an empty text, stay off.
TEST(TerminalLamps, Kv100OnlyTheCharacterOneIsOn) {
  const models::StatusProfile& profile = models::statusProfile(Model::Kv100);
  const std::string ioText =
      "2 A000000001"
      "000000000";
  ASSERT_EQ(ioText.size(), 21U);
  const TerminalBits other = asciilink::terminalBitsFromIoText(profile.ioText, ioText);
  EXPECT_EQ(other.inputs[0], 0);
  EXPECT_EQ(other.inputs[1], 0);
  EXPECT_EQ(other.inputs[2], 0);
  EXPECT_EQ(other.inputs[11], 1);
  // A text cut short leaves the missing lamps off.
  const TerminalBits cut = asciilink::terminalBitsFromIoText(profile.ioText, "11111111111111");
  EXPECT_EQ(litLamps(inputLampStates(profile, cut.inputs)).size(), 12U);
  EXPECT_EQ(litLamps(outputLampStates(profile, cut.outputs)),
            (std::vector<std::string_view>{"LED_BRAKE", "LED_INSPD"}));
  const TerminalBits empty = asciilink::terminalBitsFromIoText(profile.ioText, "");
  EXPECT_TRUE(litLamps(outputLampStates(profile, empty.outputs)).empty());
}

}  // namespace
}  // namespace tarvo::status
