/*
 * Tests the per-model monitor profiles: the graph monitor's signal lists, sampling mode, number
 * formats, default selections and window texts, the layout constants all windows share, and the
 * gain-tuning pages that only Kv300 fills. Small helpers flatten signal lists, default selections
 * and block reads into vectors, so each test compares one list with an expected literal. The
 * register models sample one contiguous status block whose registers line up item for item with
 * the selector. The character-link model instead asks for each signal by a one-character code
 * after a request prefix. The tuning tests check that each page's registers match the block reads
 * that fill it.
 */
#include "models/monitor_profile.h"
#include "models/model_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvo::models {
namespace {

using link::ValueKind;

// Collects each selector item's text in list order, so a whole list can be checked with one
// EXPECT_EQ.
std::vector<std::string_view> signalTexts(const GraphMonitorProfile& graph) {
  std::vector<std::string_view> texts;
  for (const MonitorSignal& signal : graph.signalItems) {
    texts.push_back(signal.text);
  }
  return texts;
}

// Default selections are stored as indices into signalItems; this turns each one into the text of
// the item it picks, keeping their order.
std::vector<std::string_view> defaultTexts(const GraphMonitorProfile& graph) {
  std::vector<std::string_view> texts;
  for (const std::uint8_t index : graph.defaultSelection) {
    texts.push_back(graph.signalItems[index].text);
  }
  return texts;
}

// Registers that the given blocks read, in read order.
std::vector<std::uint16_t> blockRegisters(std::span<const MonitorBlockRead> blocks) {
  std::vector<std::uint16_t> registers;
  for (const MonitorBlockRead& block : blocks) {
    for (std::uint16_t i = 0; i < block.count; ++i) {
      // Expands each block into start, start+1, ..., start+count-1; for example a block {11, 15}
      // yields registers 11 through 25. Blocks are appended one after another, so the order of the
      // reads is kept.
      registers.push_back(static_cast<std::uint16_t>(block.start + i));
    }
  }
  return registers;
}

// Compared by address: the model-indexed accessor must return the very object owned by each
// model's own namespace, not an equal copy.
TEST(MonitorProfile, AccessorReturnsEachModelsOwnProfile) {
  EXPECT_EQ(&monitorProfile(Model::Kv300), &kv300::monitorProfile());
  EXPECT_EQ(&monitorProfile(Model::Kv200S), &kv200s::monitorProfile());
  EXPECT_EQ(&monitorProfile(Model::Kv200), &kv200::monitorProfile());
  EXPECT_EQ(&monitorProfile(Model::Kv100), &kv100::monitorProfile());
}

// Order matters because an item's position in the selector is how it is picked. Only Kv100's list
// begins with a "*None" entry, which is why its list has seven items for six signals.
TEST(MonitorProfile, SignalListsInSelectorOrder) {
  EXPECT_EQ(signalTexts(monitorProfile(Model::Kv300).graph),
            (std::vector<std::string_view>{
                "CMD Speed[RPM]", "Motor Speed[RPM]", "CCW Speed Limit[RPM]", "CW Speed Limit[RPM]",
                "CMD Pulse", "Feedback Pulse", "Pulse ERR", "Command Torque[%]", "Load Rate[%]",
                "Max Load Rate[%]", "CCW Torque Limit[%]", "CW Torque Limit[%]", "Inertia Ratio",
                "MULTI Turns", "Single Turn"}));
  EXPECT_EQ(signalTexts(monitorProfile(Model::Kv200S).graph),
            (std::vector<std::string_view>{"CMD Position", "Current Position", "Position Error",
                                           "Motor Speed[r/min]", "Limit Speed[r/min]",
                                           "Torque Limit[%]", "Load Rate[%]", "Max Load Rate[%]"}));
  EXPECT_EQ(signalTexts(monitorProfile(Model::Kv200).graph),
            (std::vector<std::string_view>{"Motor Speed[RPM]", "CMD Speed[RPM]", "CMD Pulse",
                                           "Feedback Pulse", "Pulse ERR", "Speed Limit[RPM]",
                                           "Torque Limit[%]", "Load Rate[%]", "Max Load Rate[%]",
                                           "Inertia Ratio"}));
  EXPECT_EQ(
      signalTexts(monitorProfile(Model::Kv100).graph),
      (std::vector<std::string_view>{"*None", "Motor Speed[RPM]", "CMD Speed[RPM]", "CMD Pulse",
                                     "Feedback Pulse", "Load Rate[%]", "Max Load Rate[%]"}));
}

// On the register models selector item k is value k of one block read, so the list and
// the block must match register for register.
TEST(MonitorProfile, BlockModelsReadOneRegisterPerItem) {
  // Each case pairs a model with the status block it must sample, written as {start, count}.
  struct Case {
    Model model;
    MonitorBlockRead block;
  };
  // Kv100 is left out because it samples each signal with its own request and reads no block.
  for (const Case& c :
       {Case{Model::Kv300, {11, 15}}, Case{Model::Kv200S, {10, 8}}, Case{Model::Kv200, {10, 10}}}) {
    SCOPED_TRACE(std::string(modelName(c.model)));
    const GraphMonitorProfile& graph = monitorProfile(c.model).graph;
    // All three register models must use StatusBlock sampling.
    EXPECT_EQ(graph.sampling, SamplingMode::StatusBlock);
    EXPECT_EQ(graph.sampleBlock.start, c.block.start);
    EXPECT_EQ(graph.sampleBlock.count, c.block.count);
    // An ASSERT here ends the whole test on a size mismatch, so later models are not checked; the
    // loop below indexes items by block position and needs the sizes to match.
    ASSERT_EQ(graph.signalItems.size(), c.block.count);
    // Block sampling sends no text request, so the prefix stays empty.
    EXPECT_TRUE(graph.readRequestPrefix.empty());
    for (std::size_t i = 0; i < graph.signalItems.size(); ++i) {
      const MonitorSignal& signal = graph.signalItems[i];
      // Item i must read register start + i; for Kv200S, with start 10, item 3 is register 13.
      EXPECT_EQ(signal.registerAddress, c.block.start + i) << signal.text;
      // Block items carry no character code; only the per-signal model sets itemCode.
      EXPECT_EQ(signal.itemCode, '\0') << signal.text;
      // Values read from a block are only shown rounded or as whole numbers, never Off or
      // AsReceived.
      EXPECT_TRUE(signal.format == SignalFormat::Rounded ||
                  signal.format == SignalFormat::WholeNumber)
          << signal.text;
    }
  }
}

// Kv100 reads no block: it sends one request per selected signal, with the "PRW0" prefix followed
// by that signal's item code.
TEST(MonitorProfile, CharacterLinkModelReadsMonitorItemsByCode) {
  const GraphMonitorProfile& graph = monitorProfile(Model::Kv100).graph;
  EXPECT_EQ(graph.sampling, SamplingMode::PerSignalRequests);
  // No block is read, so the block count is zero.
  EXPECT_EQ(graph.sampleBlock.count, 0);
  EXPECT_EQ(graph.readRequestPrefix, "PRW0");
  ASSERT_EQ(graph.signalItems.size(), 7U);
  // Item 0 is the "*None" entry, whose format is Off.
  EXPECT_EQ(graph.signalItems[0].format, SignalFormat::Off);
  std::string codes;
  // The loop starts at 1 so the "*None" item, which has no code, is skipped.
  for (std::size_t i = 1; i < graph.signalItems.size(); ++i) {
    EXPECT_EQ(graph.signalItems[i].format, SignalFormat::AsReceived) << graph.signalItems[i].text;
    // Signals on this model are found by code, not by register, so every register address is 0.
    EXPECT_EQ(graph.signalItems[i].registerAddress, 0) << graph.signalItems[i].text;
    // Joining the codes checks all six and their order in one comparison: item 1 must carry '1'
    // and item 6 must carry '9'.
    codes += graph.signalItems[i].itemCode;
  }
  EXPECT_EQ(codes, "123489");
}

// Which items are shown as whole numbers and which keep decimals, model by model.
TEST(MonitorProfile, SignalPrecision) {
  // An item listed in wholeNumbers must have the WholeNumber format and any other item must be
  // Rounded; an item in oneDecimal must have decimals -1 and any other item must have 0.
  struct Expected {
    Model model;
    std::vector<std::size_t> wholeNumbers;
    std::vector<std::size_t> oneDecimal;  // every other item rounds to decimals 0
  };
  // Kv100 is left out because its items are Off or AsReceived, not rounded.
  const std::vector<Expected> cases{
      {Model::Kv300, {4, 5, 6, 13, 14}, {0, 1, 2, 3, 7, 8, 9, 10, 11, 12}},
      {Model::Kv200S, {6, 7}, {0, 1, 2, 3, 4}},
      {Model::Kv200, {7, 8}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(std::string(modelName(e.model)));
    const auto signals = monitorProfile(e.model).graph.signalItems;
    // For example, Kv300 item 4 (CMD Pulse) is in wholeNumbers only, so it must be WholeNumber
    // with decimals 0, while item 0 (CMD Speed) is Rounded with decimals -1.
    for (std::size_t i = 0; i < signals.size(); ++i) {
      const bool whole =
          std::find(e.wholeNumbers.begin(), e.wholeNumbers.end(), i) != e.wholeNumbers.end();
      const bool oneDecimal =
          std::find(e.oneDecimal.begin(), e.oneDecimal.end(), i) != e.oneDecimal.end();
      EXPECT_EQ(signals[i].format, whole ? SignalFormat::WholeNumber : SignalFormat::Rounded)
          << signals[i].text;
      EXPECT_EQ(signals[i].decimals, oneDecimal ? -1 : 0) << signals[i].text;
    }
  }
  // The pulse signals of KV-300 are counts; its commanded torque keeps one decimal.
  const auto kv300Signals = monitorProfile(Model::Kv300).graph.signalItems;
  // The texts are checked first, so indices 6 and 7 are tied to the signals the comment above
  // names before their format and decimals are checked.
  EXPECT_EQ(kv300Signals[6].text, "Pulse ERR");
  EXPECT_EQ(kv300Signals[6].format, SignalFormat::WholeNumber);
  EXPECT_EQ(kv300Signals[7].text, "Command Torque[%]");
  EXPECT_EQ(kv300Signals[7].decimals, -1);
}

// Each model picks four defaults. All of Kv100's point at item 0, so every one of them reads
// "*None".
TEST(MonitorProfile, DefaultSelections) {
  EXPECT_EQ(defaultTexts(monitorProfile(Model::Kv300).graph),
            (std::vector<std::string_view>{"CMD Speed[RPM]", "Motor Speed[RPM]", "Load Rate[%]",
                                           "Max Load Rate[%]"}));
  EXPECT_EQ(defaultTexts(monitorProfile(Model::Kv200S).graph),
            (std::vector<std::string_view>{"CMD Position", "Current Position", "Load Rate[%]",
                                           "Max Load Rate[%]"}));
  EXPECT_EQ(defaultTexts(monitorProfile(Model::Kv200).graph),
            (std::vector<std::string_view>{"Motor Speed[RPM]", "CMD Pulse", "Load Rate[%]",
                                           "Max Load Rate[%]"}));
  EXPECT_EQ(defaultTexts(monitorProfile(Model::Kv100).graph),
            (std::vector<std::string_view>{"*None", "*None", "*None", "*None"}));
}

TEST(MonitorProfile, WindowTextsAndModelChoices) {
  struct Expected {
    Model model;
    MonitorCaptions captions;
    std::string_view linkLost;
    bool characterLinkBehaviour;  // "*None", padding, zoom after start, no clear on close
  };
  // Captions are listed in field order: window, start, stop, close, then the two chart-save
  // buttons.
  const MonitorCaptions english{"Monitoring Window", "Start",      "Stop", "Close",
                                "Chart1 Save",       "Chart2 Save"};
  // Kv100 keeps the English captions and changes only the window caption.
  MonitorCaptions kv100Captions = english;
  kv100Captions.window = "Form_Chart";
  // Only Kv300 has its own button captions and link-lost message; the other models share the
  // English texts.
  const std::vector<Expected> cases{
      {Model::Kv300,
       {"Monitoring Window", "시 작", "정 지", "닫 기", "Chart1 저장", "Chart2 저장"},
       "통신포트 또는 케이블을 확인 하십시오!",
       false},
      {Model::Kv200S, english, "Check Comport and Cable!", false},
      {Model::Kv200, english, "Check Comport and Cable!", false},
      {Model::Kv100, kv100Captions, "Check Comport and Cable!", true},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(std::string(modelName(e.model)));
    const GraphMonitorProfile& graph = monitorProfile(e.model).graph;
    // Captions are compared field by field, so a failure names the caption that differs.
    EXPECT_EQ(graph.captions.window, e.captions.window);
    EXPECT_EQ(graph.captions.start, e.captions.start);
    EXPECT_EQ(graph.captions.stop, e.captions.stop);
    EXPECT_EQ(graph.captions.close, e.captions.close);
    EXPECT_EQ(graph.captions.saveChart1, e.captions.saveChart1);
    EXPECT_EQ(graph.captions.saveChart2, e.captions.saveChart2);
    EXPECT_EQ(graph.linkLostMessage, e.linkLost);
    // One flag covers four settings: on Kv100 a series may be off, series are padded on start and
    // the zoom follows the start, while every other model clears the chart on close instead.
    EXPECT_EQ(graph.seriesCanBeOff, e.characterLinkBehaviour);
    EXPECT_EQ(graph.padSeriesOnStart, e.characterLinkBehaviour);
    EXPECT_EQ(graph.zoomAfterStart, e.characterLinkBehaviour);
    EXPECT_EQ(graph.clearOnClose, !e.characterLinkBehaviour);
    // Only the character-link model has a message for when no signal is chosen; the other models
    // expect an empty view.
    EXPECT_EQ(graph.noSignalMessage,
              e.characterLinkBehaviour ? "No Parameter is Choosen." : std::string_view{});
  }
}

// The graph_monitor constants are the same for every model's window; these spot checks pin series
// and label names, grid headers, colours, axis ranges, the scroll button and the save filter.
TEST(MonitorProfile, SharedWindowLayout) {
  using namespace graph_monitor;
  EXPECT_EQ(kSeries[2], "LineSeries1");
  EXPECT_EQ(kSeriesLabels[2], "Label_series3");
  EXPECT_EQ(kGridHeaders[3], "series4");
  EXPECT_EQ(kSeriesColours[0], (MonitorColour{0, 255, 0}));
  EXPECT_EQ(kSeriesColours[3], (MonitorColour{255, 255, 0}));
  EXPECT_EQ(kXRange.minimum, 50);
  EXPECT_EQ(kXRange.maximum, 1000);
  EXPECT_EQ(kXRange.initial, 50);
  EXPECT_EQ(kYRange.minimum, 10);
  EXPECT_EQ(kYRange.maximum, 5000);
  EXPECT_EQ(kYRange.step, 50);
  EXPECT_EQ(kYRange.initial, 100);
  EXPECT_EQ(kScrollButton.caption, "Scroll On/OFF");
  EXPECT_EQ(kSaveFilter, "*.bmp|*.bmp");
}

// Models without tuning must have available set to false and must also leave every tuning table
// and caption empty.
TEST(MonitorProfile, OnlyKv300HasGainTuning) {
  for (const Model model : {Model::Kv200S, Model::Kv200, Model::Kv100}) {
    SCOPED_TRACE(std::string(modelName(model)));
    const GainTuningProfile& tuning = monitorProfile(model).tuning;
    EXPECT_FALSE(tuning.available);
    EXPECT_TRUE(tuning.autoTuning.registers.empty());
    EXPECT_TRUE(tuning.autoTuning.reads.empty());
    EXPECT_TRUE(tuning.autoTuning.modes.empty());
    EXPECT_TRUE(tuning.advanced.rows.empty());
    EXPECT_TRUE(tuning.advanced.gainReads.empty());
    EXPECT_TRUE(tuning.autoTuning.caption.empty());
  }
  // Kv300 is the only model whose tuning flag is set.
  EXPECT_TRUE(monitorProfile(Model::Kv300).tuning.available);
}

// The auto-tuning rows must list the same registers, in the same order, as the block reads that
// fill them, so row i receives value i of the flattened reads.
TEST(GainTuning, AutoTuningRegistersFollowTheirReads) {
  const AutoTuningPage& page = monitorProfile(Model::Kv300).tuning.autoTuning;
  EXPECT_EQ(page.caption, "AutoTuning Mode");
  std::vector<std::uint16_t> registers;
  for (const AutoTuningRegister& row : page.registers) {
    registers.push_back(row.descriptor.registerAddress);
  }
  EXPECT_EQ(registers, blockRegisters(page.reads));
  // The flattened reads must cover 1003 to 1008, then 216 to 218, then 301 on its own, in that
  // order.
  EXPECT_EQ(registers,
            (std::vector<std::uint16_t>{1003, 1004, 1005, 1006, 1007, 1008, 216, 217, 218, 301}));
}

TEST(GainTuning, AutoTuningDescriptors) {
  // Each expected row gives its register, value kind, limits, rounding exponent and display name;
  // two rows, 1007 and 301, expect an empty display name.
  struct Expected {
    std::uint16_t reg;
    ValueKind kind;
    float minimum;
    float maximum;
    int decimals;
    std::string_view display;
  };
  const std::vector<Expected> expected{
      {1003, ValueKind::Float, -9999.9F, 9999.9F, -1, "STextATuning_01"},
      {1004, ValueKind::Float, 0.0F, 5000.0F, -1, "STextATuning_02"},
      {1005, ValueKind::Float, -9999.9F, 9999.9F, -1, "STextATuning_03"},
      {1006, ValueKind::Float, 0.0F, 5000.0F, -1, "STextATuning_04"},
      {1007, ValueKind::Float, -9999.9F, 9999.9F, -1, ""},
      {1008, ValueKind::Float, 0.0F, 5000.0F, -1, "STextATuning_06"},
      {216, ValueKind::Integer, 0.0F, 1.0F, 0, "STextATuning_07"},
      {217, ValueKind::Integer, 1.0F, 19.0F, 0, "STextATuning_08"},
      {218, ValueKind::Float, 1.0F, 50.0F, -1, "STextATuning_09"},
      {301, ValueKind::Float, 0.0F, 100.0F, -1, ""},
  };
  const auto rows = monitorProfile(Model::Kv300).tuning.autoTuning.registers;
  // The loop below indexes expected by row position, so both lists must be the same length.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Each row is traced by its parameter name, so a failure points at the row.
    SCOPED_TRACE(std::string(rows[i].parameter));
    EXPECT_EQ(rows[i].descriptor.registerAddress, expected[i].reg);
    EXPECT_EQ(rows[i].descriptor.kind, expected[i].kind);
    EXPECT_EQ(rows[i].descriptor.minimum, expected[i].minimum);
    EXPECT_EQ(rows[i].descriptor.maximum, expected[i].maximum);
    EXPECT_EQ(rows[i].descriptor.roundingExponent, expected[i].decimals);
    EXPECT_EQ(rows[i].display, expected[i].display);
  }
  const AutoTuningPage& page = monitorProfile(Model::Kv300).tuning.autoTuning;
  // The jog-mode register 1002 is not one of the rows. It is an integer with a maximum of 2, which
  // covers the mode values 1 and 2 checked later and autoJogOff 0.
  EXPECT_EQ(page.autoJogMode.registerAddress, 1002);
  EXPECT_EQ(page.autoJogMode.kind, ValueKind::Integer);
  EXPECT_EQ(page.autoJogMode.maximum, 2.0F);
}

// Step 2 writes the five jog pattern edits in page order, with these defaults and hints.
TEST(GainTuning, JogPatternEditsDefaultsAndHints) {
  struct Expected {
    std::uint16_t reg;
    std::string_view label;
    std::string_view edit;
    std::string_view editDefault;
    std::string_view hint;
  };
  const std::vector<Expected> expected{
      {1003, "조그 속도 1 [rpm]", "EditATuning_01", "500", " ◁ '500' 이상입력"},
      {1004, "조그 시간 1 / 조그 회전수 1 [sec]/[rev]", "EditATuning_02", "5", " ◁ '5' 이상입력"},
      {1005, "조그 속도 2 [rpm]", "EditATuning_03", "-500", " ◁ '-500' 이하입력"},
      {1006, "조그 시간 2 / 조그 회전수 2 [sec]/[rev]", "EditATuning_04", "5", " ◁ '5' 이상입력"},
      {1008, "조그 시간 3 / 조그 회전수 3 [sec]/[rev]", "EditATuning_06", "0",
       "조그시간 3 에 '0' 을 입력해야 2가지 패턴임을 인식합니다."},
  };
  // Keeps only the JogPattern rows, in page order. Register 1007 is not among them, so five of the
  // ten rows are pattern edits.
  std::vector<const AutoTuningRegister*> pattern;
  for (const AutoTuningRegister& row : monitorProfile(Model::Kv300).tuning.autoTuning.registers) {
    if (row.role == AutoTuningRole::JogPattern) {
      pattern.push_back(&row);
    }
  }
  ASSERT_EQ(pattern.size(), expected.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    SCOPED_TRACE(std::string(expected[i].label));
    EXPECT_EQ(pattern[i]->descriptor.registerAddress, expected[i].reg);
    EXPECT_EQ(pattern[i]->label, expected[i].label);
    EXPECT_EQ(pattern[i]->edit, expected[i].edit);
    EXPECT_EQ(pattern[i]->editDefault, expected[i].editDefault);
    EXPECT_EQ(pattern[i]->hint, expected[i].hint);
    // No pattern edit is hidden; only the tuning-switch row is expected to be hidden.
    EXPECT_FALSE(pattern[i]->hidden);
  }
}

TEST(GainTuning, AutoTuningStepsAndTexts) {
  const GainTuningProfile& tuning = monitorProfile(Model::Kv300).tuning;
  const AutoTuningPage& page = tuning.autoTuning;
  // Returns a copy of the first row with the given role, or a default row when none matches, so a
  // missing role shows up as failed field checks rather than a crash.
  const auto roleRegister = [&page](AutoTuningRole role) {
    for (const AutoTuningRegister& row : page.registers) {
      if (row.role == role) {
        return row;
      }
    }
    return AutoTuningRegister{};
  };
  const AutoTuningRegister tuningSwitch = roleRegister(AutoTuningRole::AutoTuningSwitch);
  EXPECT_EQ(tuningSwitch.descriptor.registerAddress, 216);
  // The switch row is hidden, but it still has its own edit name and a parameter label.
  EXPECT_TRUE(tuningSwitch.hidden);
  EXPECT_EQ(tuningSwitch.edit, "EditATuning_07");
  EXPECT_EQ(tuningSwitch.label, "P2-17");
  EXPECT_EQ(roleRegister(AutoTuningRole::SystemResponse).label, "5. 시스템 응답성");
  EXPECT_EQ(roleRegister(AutoTuningRole::InertiaRatio).label, "8. 시스템 관성비 추적값");

  // There are two modes, whose autoJogMode values 1 and 2 stay within the jog-mode maximum of 2;
  // autoJogOff is 0.
  ASSERT_EQ(page.modes.size(), 2U);
  EXPECT_EQ(page.modes[0].button.name, "Rbtn_01");
  EXPECT_EQ(page.modes[0].button.caption, "운전모드 1");
  EXPECT_EQ(page.modes[0].travelLimit, "없음");
  EXPECT_EQ(page.modes[0].pattern, "운전속도 / 운전시간");
  EXPECT_EQ(page.modes[0].autoJogMode, 1U);
  EXPECT_EQ(page.modes[1].travelLimit, "있음");
  EXPECT_EQ(page.modes[1].pattern, "운전속도 / 축회전수");
  EXPECT_EQ(page.modes[1].autoJogMode, 2U);
  EXPECT_EQ(page.autoJogOff, 0U);

  EXPECT_EQ(page.autoJogStart.name, "btnAutoJog_ON");
  EXPECT_EQ(page.autoJogStart.caption, "시작");
  EXPECT_EQ(page.emergencyStop.name, "BTN_ESTOP");
  EXPECT_EQ(page.emergencyStop.caption, "비상정지");
  EXPECT_EQ(page.responseUp.name, "btnFBspeedH");
  EXPECT_EQ(page.responseDown.caption, "낮춤");
  EXPECT_EQ(page.openAdvanced.caption, "들어가기");
  // Both closing notes are compared exactly, including their leading, trailing and doubled spaces.
  EXPECT_EQ(page.closingNotes[0], " Auto Tuning 운전이 끝났습니다. ");
  EXPECT_EQ(page.closingNotes[1],
            "실부하 운전을 통해 더욱  정밀한 Tuning을 하고자 하는 경우는 수동으로 Tuning 하시기 "
            "바랍니다. ");
  EXPECT_EQ(page.noModeMessage, "Please select Mode1 or Mode2");
  EXPECT_EQ(tuning.disabledCaption, (MonitorColour{192, 192, 192}));
  EXPECT_EQ(tuning.doneNote, (MonitorColour{0, 0, 255}));
}

// Each expected gain row gives its label, register, kind, limits, edit, display, write button and
// converted display. Only rows 1 and 5 have a converted display, and row 6 has neither an edit nor
// a write button.
TEST(GainTuning, AdvancedSettingsGainRows) {
  struct Expected {
    std::string_view label;
    std::uint16_t reg;
    ValueKind kind;
    float minimum;
    float maximum;
    std::string_view edit;
    std::string_view display;
    std::string_view button;
    std::string_view converted;
  };
  const std::vector<Expected> expected{
      {"1. 속도제어 비례이득", 304, ValueKind::Float, 0.0F, 1000.0F, "edtTune_01", "STextTuning_01",
       "btnTuning_01", "STextTuning_01_1"},
      {"2. 속도적분 시정수", 305, ValueKind::Float, 0.0F, 10000.0F, "edtTune_02", "STextTuning_02",
       "btnTuning_02", ""},
      {"3. 가속 시간", 309, ValueKind::Float, 0.0F, 90000.0F, "edtTune_03", "STextTuning_03",
       "btnTuning_03", ""},
      {"4. 감속 시간", 310, ValueKind::Float, 0.0F, 90000.0F, "edtTune_04", "STextTuning_04",
       "btnTuning_04", ""},
      {"5. 위치 비례이득", 504, ValueKind::Float, 0.0F, 500.0F, "edtTune_05", "STextTuning_05",
       "btnTuning_05", "STextTuning_05_1"},
      {"6. 시스템 응답성", 217, ValueKind::Integer, 1.0F, 19.0F, "", "STextTuning_06", "", ""},
  };
  const AdvancedTuningWindow& window = monitorProfile(Model::Kv300).tuning.advanced;
  EXPECT_EQ(window.caption, "고급 설정 화면");
  ASSERT_EQ(window.rows.size(), expected.size());
  std::vector<std::uint16_t> registers;
  // The registers are collected in row order for the check against the gain reads below.
  for (std::size_t i = 0; i < window.rows.size(); ++i) {
    const GainRow& row = window.rows[i];
    SCOPED_TRACE(std::string(expected[i].label));
    EXPECT_EQ(row.label, expected[i].label);
    EXPECT_EQ(row.descriptor.registerAddress, expected[i].reg);
    EXPECT_EQ(row.descriptor.kind, expected[i].kind);
    EXPECT_EQ(row.descriptor.minimum, expected[i].minimum);
    EXPECT_EQ(row.descriptor.maximum, expected[i].maximum);
    EXPECT_EQ(row.edit, expected[i].edit);
    EXPECT_EQ(row.display, expected[i].display);
    EXPECT_EQ(row.writeButton, expected[i].button);
    EXPECT_EQ(row.convertedDisplay, expected[i].converted);
    registers.push_back(row.descriptor.registerAddress);
  }
  // The gain reader fills the rows in order from its four block reads.
  EXPECT_EQ(registers, blockRegisters(window.gainReads));
  EXPECT_EQ(window.convertedHeading, "6000 환산값");
  // The factor is checked through a product: 50 times convertedFactor must equal 314, which makes
  // the factor 6.28 within double precision.
  EXPECT_DOUBLE_EQ(50.0 * window.convertedFactor, 314.0);
  EXPECT_EQ(window.writeCaption, "쓰기");
}

// The advanced window's chart takes its selections from the graph monitor's signal list, so its
// default selections are indices into that list.
TEST(GainTuning, AdvancedSettingsChartUsesTheMonitorSignals) {
  const MonitorProfile& profile = monitorProfile(Model::Kv300);
  const AdvancedTuningWindow& window = profile.tuning.advanced;
  EXPECT_EQ(window.sampler, "TThread_Chart_Read1");
  EXPECT_EQ(window.chart, "Chart1");
  EXPECT_EQ(window.selectors[1], "ComboBox_Series2");
  // The index is bounded before it is used to index signalItems in the checks below.
  ASSERT_LT(window.defaultSelection[1], profile.graph.signalItems.size());
  EXPECT_EQ(profile.graph.signalItems[window.defaultSelection[0]].text, "CMD Speed[RPM]");
  EXPECT_EQ(profile.graph.signalItems[window.defaultSelection[1]].text, "Motor Speed[RPM]");
}

}  // namespace
}  // namespace tarvo::models
