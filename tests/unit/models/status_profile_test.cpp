/*
 * Checks the per-model status tables from statusProfile against fixed expectations. It covers the
 * register layout and St-NN captions of the block-read models, item names and decimal exponents,
 * the KV-100 character-link addresses and I/O text layout, the input and output terminal lamps,
 * the KV-300 terminal assignments, each model's alarm-check rule and the shared status-box lamps.
 * Each test reads a table through statusProfile(model) and compares it field by field, and
 * SCOPED_TRACE or a streamed model name tags each failure with its model. The numbered helper
 * builds the expected caption and control names, where item index i maps to suffix i + 1.
 */
#include "models/status_profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "asciilink/ascii_frames.h"
#include "models/kv300/function_lists.h"

namespace tarvo::models {
namespace {

// Appends number to prefix with at least two digits, so numbered("St-", 1) gives "St-01" and
// numbered("St-", 12) gives "St-12". Larger numbers keep all their digits, and snprintf truncates
// anything that would overflow the 32-byte buffer.
std::string numbered(const char* prefix, std::size_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02zu", prefix, number);
  return text;
}

// The models checked as register blocks. The KV-100 is left out because its items are read over
// the character link and its registerCount is 0, as a later test checks.
constexpr std::array<Model, 3> kBlockModels{Model::Kv300, Model::Kv200S, Model::Kv200};

// Expected block layout of one model: the first register, the item count (which must also equal
// registerCount) and the caption of its I/O box.
struct BlockCase {
  Model model;
  std::uint16_t firstRegister;
  std::uint16_t count;
  std::string_view ioBoxCaption;
};

// Item i must sit at register firstRegister + i and carry the caption St-(i+1). For the KV-300,
// St-01 is register 10 and St-18 is register 27.
TEST(StatusProfile, BlockModelsReadOneRegisterPerItemInStOrder) {
  const std::array<BlockCase, 3> cases{{
      {Model::Kv300, 10, 18, "St-17 (I/O Status )"},
      {Model::Kv200S, 10, 9, "St-10 (I/O Status )"},
      {Model::Kv200, 10, 11, "St-12 (I/O Status )"},
  }};
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    const StatusProfile& profile = statusProfile(c.model);
    EXPECT_EQ(profile.firstRegister, c.firstRegister);
    EXPECT_EQ(profile.registerCount, c.count);
    EXPECT_EQ(profile.ioBoxCaption, c.ioBoxCaption);
    // A zero length means the model has no character-link I/O text; block models show I/O through
    // register items instead.
    EXPECT_EQ(profile.ioText.length, 0U);
    // Stops this model's checks on a wrong count, because the per-item loop assumes exactly one
    // item per register of the block.
    ASSERT_EQ(profile.items.size(), c.count);
    for (std::size_t i = 0; i < profile.items.size(); ++i) {
      const StatusItem& item = profile.items[i];
      EXPECT_EQ(item.caption, numbered("St-", i + 1));
      EXPECT_EQ(item.descriptor.registerAddress, c.firstRegister + i) << item.caption;
      EXPECT_LE(item.descriptor.minimum, item.descriptor.maximum) << item.caption;
      // Hidden items, such as the KV-300 I/O word checked in the next test, have no value control
      // or name to compare.
      if (item.shown()) {
        EXPECT_EQ(item.valueControl, numbered("STextSt_", i + 1));
        EXPECT_FALSE(item.name.empty()) << item.caption;
      }
    }
  }
}

// Across all models exactly one item may be hidden: KV-300 St-17, which is index 16 and register
// 10 + 16 = 26.
TEST(StatusProfile, OnlyTheKv300IoWordHasNoText) {
  for (const Model model : kAllModels) {
    for (const StatusItem& item : statusProfile(model).items) {
      const bool ioWord = model == Model::Kv300 && item.caption == "St-17";
      EXPECT_EQ(item.shown(), !ioWord) << modelName(model) << " " << item.caption;
    }
  }
  const StatusItem& ioWord = statusProfile(Model::Kv300).items[16];
  EXPECT_EQ(ioWord.descriptor.registerAddress, 26);  // the I/O status register
  EXPECT_TRUE(ioWord.name.empty());
}

// Spot-checks the first, second and last KV-300 descriptors. In each, the exponent matches the
// decimals of the limits: 0 with 1330, -1 with 9999.9, and -2 with 99.99.
TEST(StatusProfile, Kv300ReferenceRows) {
  const auto& items = statusProfile(Model::Kv300).items;
  const link::ParameterDescriptor& select = items[0].descriptor;
  EXPECT_EQ(select.registerAddress, 10);
  EXPECT_EQ(select.kind, link::ValueKind::Integer);
  EXPECT_FLOAT_EQ(select.minimum, 100.0F);
  EXPECT_FLOAT_EQ(select.maximum, 1330.0F);
  EXPECT_EQ(select.roundingExponent, 0);

  const link::ParameterDescriptor& commandSpeed = items[1].descriptor;
  EXPECT_EQ(commandSpeed.registerAddress, 11);
  EXPECT_EQ(commandSpeed.kind, link::ValueKind::Float);
  EXPECT_FLOAT_EQ(commandSpeed.minimum, -9999.9F);
  EXPECT_FLOAT_EQ(commandSpeed.maximum, 9999.9F);
  EXPECT_EQ(commandSpeed.roundingExponent, -1);

  const link::ParameterDescriptor& version = items[17].descriptor;
  EXPECT_EQ(version.registerAddress, 27);
  EXPECT_EQ(version.kind, link::ValueKind::Integer);
  EXPECT_FLOAT_EQ(version.minimum, 0.0F);
  EXPECT_FLOAT_EQ(version.maximum, 99.99F);
  EXPECT_EQ(version.roundingExponent, -2);
}

// Names are compared exactly as spelled in the tables, including uneven spacing before brackets
// and the "Limmit" spelling, so correcting a name here also changes what the tables must hold.
TEST(StatusProfile, ItemNamesAsShown) {
  const auto& kv300 = statusProfile(Model::Kv300).items;
  EXPECT_EQ(kv300[0].name, "Display Select");
  EXPECT_EQ(kv300[1].name, "CMD Speed [rpm]");
  EXPECT_EQ(kv300[3].name, "CW Speed LIM [rpm]");
  EXPECT_EQ(kv300[4].name, "CCW Speed LIM [rpm]");
  EXPECT_EQ(kv300[7].name, "Error Pulse [pls]");
  EXPECT_EQ(kv300[8].name, "Command Torque[%]");
  EXPECT_EQ(kv300[12].name, "CCW TRQ LIM[%]");
  EXPECT_EQ(kv300[14].name, "MULTI Turns [pls]");
  EXPECT_EQ(kv300[17].name, "Program Version");

  const auto& kv200s = statusProfile(Model::Kv200S).items;
  EXPECT_EQ(kv200s[0].name, "CMD Position");
  EXPECT_EQ(kv200s[4].name, "Limit Speed[RPM]");
  EXPECT_EQ(kv200s[5].name, "Torque Limmit[%]");
  EXPECT_EQ(kv200s[8].name, "Program Version");

  const auto& kv200 = statusProfile(Model::Kv200).items;
  EXPECT_EQ(kv200[0].name, "Motor Speed[RPM]");
  EXPECT_EQ(kv200[2].name, "CMD Speed[pulse]");
  EXPECT_EQ(kv200[3].name, "Feedback Pulse[pulse]");
  EXPECT_EQ(kv200[4].name, "Pulse ERR[pulse]");
  EXPECT_EQ(kv200[9].name, "Inertia Ratio");

  // KV-100 shows the KV-200 list, except for the spelling of St-04.
  const auto& kv100 = statusProfile(Model::Kv100).items;
  // The KV-100 list mirrors the KV-200 one index by index. Only index 3 (St-04) differs, and only
  // in the case of "Pulse".
  ASSERT_EQ(kv100.size(), kv200.size());
  for (std::size_t i = 0; i < kv100.size(); ++i) {
    EXPECT_EQ(kv100[i].caption, kv200[i].caption);
    if (i == 3) {
      EXPECT_EQ(kv100[i].name, "Feedback Pulse[Pulse]");
    } else {
      EXPECT_EQ(kv100[i].name, kv200[i].name) << kv100[i].caption;
    }
  }
}

// exponents gives one roundingExponent per St item in order. wholeNumbers holds 1-based St
// numbers, so index i is whole exactly when i + 1 is in the set; for the KV-200 that is indices 6
// to 8. A whole number does not follow from exponent 0: KV-300 St-01 has exponent 0 but is not
// whole, and the KV-100 has no whole items at all.
TEST(StatusProfile, DecimalsAndWholeNumberItems) {
  struct Case {
    Model model;
    std::vector<int> exponents;          // per St item
    std::set<std::size_t> wholeNumbers;  // St numbers
  };
  const std::vector<Case> cases{
      {Model::Kv300, {0, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -1, -1, 0, 0, 0, -2}, {6, 7, 8}},
      {Model::Kv200S, {-1, -1, -1, -1, -1, 0, 0, 0, -2}, {6, 7, 8}},
      {Model::Kv200, {-1, -1, -1, -1, -1, -1, 0, 0, 0, 0, -2}, {7, 8, 9}},
      {Model::Kv100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(modelName(c.model));
    const auto& items = statusProfile(c.model).items;
    ASSERT_EQ(items.size(), c.exponents.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].descriptor.roundingExponent, c.exponents[i]) << items[i].caption;
      EXPECT_EQ(items[i].wholeNumber, c.wholeNumbers.count(i + 1) == 1) << items[i].caption;
    }
  }
}

// Each KV-100 item address must build an 8-byte read request whose bytes 1 to 5 spell "PRW" plus
// the two-digit St number, for example "PRW07" for the seventh item. Byte 0 is not compared.
TEST(StatusProfile, Kv100ReadsEachItemAndTheIoTextOverTheCharacterLink) {
  const StatusProfile& profile = statusProfile(Model::Kv100);
  EXPECT_EQ(profile.registerCount, 0);
  ASSERT_EQ(profile.items.size(), 11U);
  for (std::size_t i = 0; i < profile.items.size(); ++i) {
    const std::string number = numbered("", i + 1);
    const asciilink::AsciiRequest request = asciilink::buildReadRequest(profile.items[i].address);
    const std::string header(request.bytes.begin() + 1, request.bytes.begin() + 6);
    EXPECT_EQ(request.length, 8U);
    EXPECT_EQ(header, "PRW" + number);
  }

  // The I/O text is one 21-character answer, with inputs in characters 0 to 11 and outputs in
  // characters 12 to 20. The character '1' marks a terminal as on. Its address builds the short
  // 5-byte request, not the 8-byte one used by the items.
  const IoStatusText& io = profile.ioText;
  EXPECT_EQ(io.length, 21U);
  EXPECT_EQ(io.inputOffset, 0U);
  EXPECT_EQ(io.inputCount, 12U);
  EXPECT_EQ(io.outputOffset, 12U);
  EXPECT_EQ(io.outputCount, 9U);
  EXPECT_EQ(io.inputCount + io.outputCount, io.length);
  EXPECT_EQ(io.onCharacter, '1');
  const asciilink::AsciiRequest ioRequest = asciilink::buildReadRequest(io.address);
  ASSERT_EQ(ioRequest.length, 5U);  // the short "MI" request
  EXPECT_EQ(ioRequest.bytes[1], 'M');
  EXPECT_EQ(ioRequest.bytes[2], 'I');

  // There is one lamp per I/O character, and each lamp's terminal equals its index within its
  // group.
  ASSERT_EQ(profile.inputLamps.size(), io.inputCount);
  ASSERT_EQ(profile.outputLamps.size(), io.outputCount);
  for (std::size_t i = 0; i < profile.inputLamps.size(); ++i) {
    EXPECT_EQ(profile.inputLamps[i].terminal, i);
  }
  for (std::size_t i = 0; i < profile.outputLamps.size(); ++i) {
    EXPECT_EQ(profile.outputLamps[i].terminal, i);
  }
}

// All three block models use the same twelve LED controls in bit order. Only the KV-200S gives
// them its own labels, and only the KV-300 has a label control (Lbl_Input_01 to Lbl_Input_12) for
// each lamp.
TEST(StatusProfile, InputLampsShareTheirControlsAndFollowBitOrder) {
  const std::vector<std::string_view> controls{
      "LED_SVONEN", "LED_SPD1",  "LED_SPD2", "LED_SPD3",  "LED_DIR",  "LED_PPI",
      "LED_CCWLIM", "LED_CWLIM", "LED_TLIM", "LED_ESTOP", "LED_STOP", "LED_ALMRST"};
  const std::vector<std::string_view> speedDriveLabels{"SVONEN", "SPD1",  "SPD2",   "SPD3",
                                                       "DIR",    "P/PI",  "CCWLIM", "CWLIM",
                                                       "TLIM",   "ESTOP", "STOP",   "ALMRST"};
  const std::vector<std::string_view> kv200sLabels{"COMSEL0", "COMSEL1", "COMSEL2", "COMSEL3",
                                                   "COMSEL4", "START",   "SVONEN",  "CCWLIM",
                                                   "CWLIM",   "ORG-DOG", "ORG-COM", "ALMRST"};
  for (const Model model : kBlockModels) {
    SCOPED_TRACE(modelName(model));
    const auto& lamps = statusProfile(model).inputLamps;
    ASSERT_EQ(lamps.size(), 12U);
    const auto& labels = model == Model::Kv200S ? kv200sLabels : speedDriveLabels;
    for (std::size_t i = 0; i < lamps.size(); ++i) {
      EXPECT_EQ(lamps[i].control, controls[i]);
      EXPECT_EQ(lamps[i].label, labels[i]);
      EXPECT_EQ(lamps[i].terminal, i);
      EXPECT_EQ(lamps[i].labelControl,
                model == Model::Kv300 ? numbered("Lbl_Input_", i + 1) : std::string());
    }
  }
}

// terminal is the output bit a lamp shows. On the KV-300 the tenth lamp shows terminal 0. The
// KV-200S reuses the same control names with its own labels, so its ALARM bit 4 lights the control
// named LED_RDY.
TEST(StatusProfile, OutputLampsAndTheEntriesTheyShow) {
  struct Expected {
    std::string_view control;
    std::string_view label;
    std::size_t terminal;
  };
  const std::vector<Expected> kv300{{"LED_BRAKE", "BRAKE", 1},      {"LED_INSPD", "INSPD/INPOS", 2},
                                    {"LED_ZSPD", "ZSPD", 3},        {"LED_RDY", "RDY", 4},
                                    {"LED_TRQOUT", "TRQO/SPDO", 5}, {"LED_ALARM", "ALARM", 6},
                                    {"LED_ALARM0", "A_CODE0", 7},   {"LED_ALARM1", "A_CODE1", 8},
                                    {"LED_ALARM2", "A_CODE2", 9},   {"LED_ALARM3", "A_CODE3", 0}};
  const std::vector<Expected> kv200{
      {"LED_BRAKE", "BRAKE", 1},   {"LED_INSPD", "INSPD/INPOS", 2}, {"LED_ZSPD", "ZSPD", 3},
      {"LED_RDY", "RDY", 4},       {"LED_TRQOUT", "TRQOUT", 5},     {"LED_ALARM", "ALARM", 6},
      {"LED_ALARM1", "ALARM1", 7}, {"LED_ALARM2", "ALARM2", 8},     {"LED_ALARM3", "ALARM3", 9}};
  const std::vector<Expected> kv200s{
      {"LED_BRAKE", "ORGOUT", 1}, {"LED_INSPD", "RDY", 2},    {"LED_ZSPD", "BRAKE", 3},
      {"LED_RDY", "ALARM", 4},    {"LED_TRQOUT", "INPOS", 5}, {"LED_ALARM", "OP1", 6},
      {"LED_ALARM1", "OP2", 7},   {"LED_ALARM2", "OP3", 8},   {"LED_ALARM3", "OP4", 9}};
  const std::vector<std::pair<Model, const std::vector<Expected>*>> cases{
      {Model::Kv300, &kv300}, {Model::Kv200, &kv200}, {Model::Kv200S, &kv200s}};
  for (const auto& [model, expected] : cases) {
    SCOPED_TRACE(modelName(model));
    const auto& lamps = statusProfile(model).outputLamps;
    ASSERT_EQ(lamps.size(), expected->size());
    for (std::size_t i = 0; i < lamps.size(); ++i) {
      EXPECT_EQ(lamps[i].control, (*expected)[i].control);
      EXPECT_EQ(lamps[i].label, (*expected)[i].label);
      EXPECT_EQ(lamps[i].terminal, (*expected)[i].terminal);
    }
  }
}

// Label k of the KV-300 outputs names the function of output k mod 10 (the tenth label
// names P8-01), and the lamp beside it shows the same terminal.
TEST(StatusProfile, Kv300OutputLabelsAndLampsDescribeTheSameTerminal) {
  // i runs from 0 to 9, so Lbl_Output_01 to Lbl_Output_09 pair with terminals 1 to 9, and
  // Lbl_Output_10 pairs with (9 + 1) % 10 = 0.
  const StatusProfile& profile = statusProfile(Model::Kv300);
  for (std::size_t i = 0; i < profile.outputLamps.size(); ++i) {
    const TerminalLamp& lamp = profile.outputLamps[i];
    EXPECT_EQ(lamp.labelControl, numbered("Lbl_Output_", i + 1));
    EXPECT_EQ(lamp.terminal, (i + 1) % 10);
    // The preset labels are names of the drive's output functions.
    bool known = false;
    for (const std::string_view name : profile.assignments.outputFunctionNames) {
      known = known || name == lamp.label;
    }
    EXPECT_TRUE(known) << lamp.label;
  }
}

// Input function codes come from register 700 for 12 inputs, and output codes from register 800
// for 10 outputs.
TEST(StatusProfile, Kv300TerminalAssignments) {
  const TerminalAssignments& assignments = statusProfile(Model::Kv300).assignments;
  ASSERT_TRUE(assignments.available);
  EXPECT_EQ(assignments.inputCodeRegister, 700);
  EXPECT_EQ(assignments.inputCount, 12U);
  EXPECT_EQ(assignments.outputCodeRegister, 800);
  EXPECT_EQ(assignments.outputCount, 10U);
  // The lists of the parameter pages themselves, not copies.
  EXPECT_EQ(assignments.inputFunctionNames.data(), kv300::kInputFunctionNames.data());
  EXPECT_EQ(assignments.outputFunctionNames.data(), kv300::kOutputFunctionNames.data());
  EXPECT_EQ(assignments.inputFunctionNames[assignments.servoOnInputCode], "SVONEN");
  EXPECT_EQ(assignments.outputLabelGate, 0U);
  // Code 18 is the highest output label code, and it names A_CODE3, the label of the last KV-300
  // output lamp.
  EXPECT_EQ(assignments.outputLabelMaxCode, 18U);
  EXPECT_EQ(assignments.outputFunctionNames[assignments.outputLabelMaxCode], "A_CODE3");
  EXPECT_EQ(assignments.labelRefreshCycles, 2);
  EXPECT_EQ(
      std::vector<int>(assignments.labelResetPages.begin(), assignments.labelResetPages.end()),
      (std::vector<int>{2, 7, 8}));

  // Models without assignments keep the defaults: available is false and the name lists are empty.
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_FALSE(statusProfile(model).assignments.available) << modelName(model);
    EXPECT_TRUE(statusProfile(model).assignments.inputFunctionNames.empty());
  }
}

// Each model finds its alarm in its own way. The KV-300 uses whichever output is assigned the
// ALARM function. The KV-200S uses fixed output bit 4, and the KV-200 uses bit 6 plus three
// emergency-stop bits with code 0. The KV-100 reads every cycle.
TEST(StatusProfile, AlarmCheckRulePerModel) {
  const AlarmCheckRule& kv300 = statusProfile(Model::Kv300).alarmCheck;
  EXPECT_EQ(kv300.kind, AlarmCheckKind::AssignedAlarmOutput);
  EXPECT_EQ(statusProfile(Model::Kv300).assignments.outputFunctionNames[kv300.alarmOutputCode],
            "ALARM");

  const AlarmCheckRule& kv200s = statusProfile(Model::Kv200S).alarmCheck;
  EXPECT_EQ(kv200s.kind, AlarmCheckKind::AlarmOutputBit);
  EXPECT_EQ(kv200s.alarmOutputBit, 4U);

  const AlarmCheckRule& kv200 = statusProfile(Model::Kv200).alarmCheck;
  EXPECT_EQ(kv200.kind, AlarmCheckKind::AlarmOutputBitWithEmergencyStop);
  EXPECT_EQ(kv200.alarmOutputBit, 6U);
  // Bits 7, 8 and 9 are the KV-200 lamps labelled ALARM1 to ALARM3, as the end of this test
  // confirms.
  EXPECT_EQ(kv200.emergencyStopBits, (std::array<std::size_t, 3>{7, 8, 9}));
  EXPECT_EQ(kv200.emergencyStopCode, 0);

  const AlarmCheckRule& kv100 = statusProfile(Model::Kv100).alarmCheck;
  EXPECT_EQ(kv100.kind, AlarmCheckKind::ReadEveryCycle);

  // The watched entry is the one of the lamp labelled "ALARM" on every model that
  // watches an entry, and the emergency-stop pattern is the three alarm-code lamps.
  const auto labelOf = [](Model model, std::size_t terminal) {
    // Searches by terminal, not by index. On the KV-200S, for example, terminal 4 is the lamp at
    // index 3. If no lamp shows the terminal, the result is "(none)", which fails the test with a
    // readable message.
    for (const TerminalLamp& lamp : statusProfile(model).outputLamps) {
      if (lamp.terminal == terminal) {
        return std::string(lamp.label);
      }
    }
    return std::string("(none)");
  };
  // The KV-100 is included even though its rule reads every cycle, so its alarmOutputBit must
  // still land on a lamp labelled ALARM.
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    EXPECT_EQ(labelOf(model, statusProfile(model).alarmCheck.alarmOutputBit), "ALARM")
        << modelName(model);
  }
  EXPECT_EQ(labelOf(Model::Kv200, 7), "ALARM1");
  EXPECT_EQ(labelOf(Model::Kv200, 9), "ALARM3");
}

// These lamps sit in the servo status box shared by every model. Control names are compared with
// their exact spelling, "LED_SOVOEN_1" included.
TEST(StatusProfile, StatusBoxLamps) {
  EXPECT_EQ(kServoStatusBoxCaption, "서보 상태");
  EXPECT_EQ(kPowerLamp.control, "LED_POWER");
  EXPECT_EQ(kServoOnLamp.control, "LED_SOVOEN_1");
  EXPECT_EQ(kServoOnLamp.label, "SVONEN");
  EXPECT_EQ(kAlarmLamp.control, "LED_ALARM_1");
  EXPECT_EQ(kAlarmLamp.label, "ALARM");
}

}  // namespace
}  // namespace tarvo::models
