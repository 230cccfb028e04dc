/*
 * Tests each model's parameter tables: page numbers and row counts, row codes and register layout,
 * the servo-off interlock flags, sample limits and rounding, the character-link records of Kv100,
 * special rows with option lists or extra steps, page texts, and the CSV listing built from all of
 * them. On the register models every row has a descriptor, and a page's registers run on without
 * gaps from 100 times the page number. Kv100 instead gives each page a letter and keeps per-row
 * records. A small parser expands range lists such as "P1-01 ... P1-20", so the interlock flags
 * can be compared as sets of codes.
 */
#include "models/parameter_group.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "models/parameter_listing.h"

namespace tarvo::models {
namespace {

// Drops one leading '*', so a code written as "*P1-14" compares as "P1-14"; a code without the
// star comes back unchanged.
std::string plainCode(std::string_view code) {
  return std::string(code.starts_with('*') ? code.substr(1) : code);
}

TEST(ParameterGroups, PagesAndEntryCountsPerModel) {
  struct Expected {
    Model model;
    std::vector<std::pair<int, std::size_t>> groups;  // group number, rows
  };
  const std::vector<Expected> expected = {
      {Model::Kv300,
       {{1, 20}, {2, 33}, {3, 24}, {4, 14}, {5, 22}, {6, 9}, {7, 12}, {8, 10}, {9, 8}}},
      {Model::Kv200S, {{1, 15}, {2, 29}, {3, 18}, {4, 7}, {5, 32}, {6, 8}, {7, 7}, {8, 20}}},
      {Model::Kv200, {{1, 15}, {2, 32}, {3, 18}, {4, 15}, {5, 3}, {7, 15}}},
      {Model::Kv100, {{1, 13}, {2, 32}, {3, 18}, {4, 15}, {5, 3}}},
  };
  // Page numbers and row counts must match in order. Kv200 has no page 6, and Kv100 stops at page
  // 5.
  for (const auto& [model, groups] : expected) {
    const auto actual = parameterGroups(model);
    ASSERT_EQ(actual.size(), groups.size()) << modelName(model);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(actual[i].number, groups[i].first) << modelName(model);
      EXPECT_EQ(actual[i].rows.size(), groups[i].second)
          << modelName(model) << " P" << groups[i].first;
    }
  }
}

// Codes run Pn-01 ... Pn-N in row order, and the register-protocol tables hold one
// descriptor per row on contiguous registers from the group's first register.
TEST(ParameterGroups, CodesInOrderAndRegistersContiguous) {
  for (const Model model : kAllModels) {
    for (const ParameterGroup& group : parameterGroups(model)) {
      const std::string where = std::string(modelName(model)) + " P" + std::to_string(group.number);
      // A page's first register is 100 times its number, so P3 starts at 300; Kv200's page 7 is
      // the one exception and starts at 800.
      const std::uint16_t first = model == Model::Kv200 && group.number == 7
                                      ? 800
                                      : static_cast<std::uint16_t>(100 * group.number);
      for (std::size_t i = 0; i < group.rows.size(); ++i) {
        const ParameterRow& row = group.rows[i];
        char expectedCode[32];
        // Builds the expected code from the position, so page 2, index 4 gives "P2-05".
        std::snprintf(expectedCode, sizeof expectedCode, "P%d-%02zu", group.number, i + 1);
        EXPECT_EQ(plainCode(row.code), expectedCode) << where;
        // number() must give the row's 1-based position.
        EXPECT_EQ(row.number(), static_cast<int>(i + 1)) << where;
        EXPECT_FALSE(row.button.empty()) << where << " " << row.code;
        // Character-link pages have no descriptors. Instead the page's record at index i must
        // agree with the row's own record, and its limits must be in order.
        if (usesCharacterLink(model)) {
          EXPECT_EQ(group.records[i].Maximum, row.record.Maximum) << where;
          EXPECT_LE(row.record.Minimum, row.record.Maximum) << where << " " << row.code;
        } else {
          // Register pages need one descriptor per row, or the index below would go past the end.
          ASSERT_EQ(group.descriptors.size(), group.rows.size()) << where;
          // Row i sits at first + i; for example Kv300 P1-14, at index 13, is register 113, as the
          // CSV line below also shows.
          EXPECT_EQ(group.descriptors[i].registerAddress, first + i) << where << " " << row.code;
          EXPECT_LE(row.descriptor.minimum, row.descriptor.maximum) << where << " " << row.code;
        }
      }
      // firstRegister() exists to be checked only on register models.
      if (!usesCharacterLink(model)) {
        EXPECT_EQ(group.firstRegister(), first) << where;
      }
    }
  }
}

// Expands "P1-01 ... P1-20; P2-01, P2-29" into the codes it names.
std::set<std::string> expandCodes(const std::string& list) {
  std::set<std::string> codes;
  std::string item;
  std::stringstream in(list);
  // The list is split on ';' into page groups, then on ',' into items; each item is either one
  // code or a range written "from ... to".
  while (std::getline(in, item, ';')) {
    std::stringstream parts(item);
    std::string part;
    while (std::getline(parts, part, ',')) {
      const auto dots = part.find("...");
      // Only spaces are trimmed, at both ends. An item made only of spaces becomes an empty string
      // and is still inserted.
      auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
      };
      if (dots == std::string::npos) {
        codes.insert(trim(part));
        continue;
      }
      const std::string from = trim(part.substr(0, dots));
      const std::string to = trim(part.substr(dots + 3));
      // The number follows the three-character prefix "Pn-". "P7-01 ... P7-12" runs 1 to 12 and
      // gives P7-01 through P7-12, using the prefix of the first code.
      for (int n = std::stoi(from.substr(3)); n <= std::stoi(to.substr(3)); ++n) {
        char code[32];
        std::snprintf(code, sizeof code, "%s%02d", from.substr(0, 3).c_str(), n);
        codes.insert(code);
      }
    }
  }
  return codes;
}

// The set of rows flagged servoOff must equal the expanded list exactly, so an extra flag and a
// missing one both fail.
TEST(ParameterGroups, ServoOffInterlockMatchesTheInterlockTable) {
  const std::vector<std::pair<Model, std::string>> interlocked = {
      {Model::Kv300,
       "P1-01 ... P1-20; P2-01, P2-29; P3-12, P3-15, P3-16, P3-19, P3-22, P3-24; P5-02, "
       "P5-12 ... P5-19; P6-01, P6-04; P7-01 ... P7-12; P8-01 ... P8-10"},
      {Model::Kv200S,
       "P1-01 ... P1-15; P2-24; P3-15, P3-16; P4-04; P7-01 ... P7-07; P8-01, P8-03, P8-04, "
       "P8-07 ... P8-13"},
      {Model::Kv200,
       "P1-01 ... P1-15; P2-01, P2-25; P3-10, P3-13, P3-17, P3-18; P4-06 ... P4-15; P5-02"},
      {Model::Kv100,
       "P1-01 ... P1-13; P2-01, P2-25; P3-10, P3-13, P3-17, P3-18; P4-06 ... P4-15; P5-02"},
  };
  for (const auto& [model, list] : interlocked) {
    std::set<std::string> actual;
    for (const ParameterGroup& group : parameterGroups(model)) {
      for (const ParameterRow& row : group.rows) {
        if (row.servoOff) {
          // Codes are stored without the star so they match the plain codes the parser makes.
          actual.insert(plainCode(row.code));
        }
      }
    }
    EXPECT_EQ(actual, expandCodes(list)) << modelName(model);
  }
}

// Spot checks of kind, limits and rounding exponent. An exponent of -2 goes with a limit like
// 999.99 and 0 with whole numbers.
TEST(ParameterGroups, SampleLimitsAndDecimals) {
  struct Sample {
    Model model;
    int group;
    std::string code;
    link::ValueKind kind;
    float minimum;
    float maximum;
    std::int32_t decimals;
  };
  const std::vector<Sample> samples = {
      {Model::Kv300, 1, "P1-02", kFloat, 0.01F, 999.99F, -2},
      {Model::Kv300, 1, "P1-14", kInt, 1.0F, 131072.0F, 0},
      {Model::Kv300, 2, "P2-04", kFloat, -300.0F, 0.0F, -1},
      {Model::Kv300, 2, "P2-12", kFloat, 10.0F, 99.9F, -1},
      {Model::Kv300, 3, "P3-16", kFloat, -10000.0F, 0.0F, -1},
      {Model::Kv300, 4, "P4-08", kFloat, -300.0F, 300.0F, -1},
      {Model::Kv300, 5, "P5-12", kInt, 1.0F, 99999.0F, 0},
      {Model::Kv300, 6, "P6-07", kFloat, 0.0F, 300.0F, -1},
      {Model::Kv300, 7, "P7-01", kInt, 0.0F, 30.0F, 0},
      {Model::Kv300, 7, "P7-02", kInt, 0.0F, 20.0F, 0},
      {Model::Kv300, 8, "P8-01", kInt, 0.0F, 30.0F, 0},
      {Model::Kv300, 9, "P9-04", kFloat, -1000.0F, 1000.0F, -1},
      {Model::Kv200S, 1, "P1-14", kInt, 1.0F, 31.0F, 0},
      {Model::Kv200S, 4, "P4-02", kFloat, 0.0F, 1000.0F, -3},
      {Model::Kv200S, 4, "P4-03", kFloat, -99999.9F, 99999.9F, -1},
      {Model::Kv200S, 5, "P5-32", kFloat, -99999.9F, 99999.9F, -1},
      {Model::Kv200S, 8, "P8-14", kFloat, -99.999F, 99.999F, -3},
      {Model::Kv200S, 8, "P8-18", kInt, -32768.0F, 32767.0F, 0},
      {Model::Kv200, 3, "P3-01", kFloat, -6000.0F, 6000.0F, -1},
      {Model::Kv200, 5, "P5-02", kInt, 0.0F, 300.0F, 0},
      {Model::Kv200, 7, "P7-15", kInt, 0.0F, 8.0F, 0},
  };
  for (const auto& s : samples) {
    // A missing page or row gives nullptr, and the ASSERTs stop before either is dereferenced.
    const ParameterGroup* group = findGroup(s.model, s.group);
    ASSERT_NE(group, nullptr);
    const ParameterRow* row = group->findRow(s.code);
    ASSERT_NE(row, nullptr) << modelName(s.model) << " " << s.code;
    EXPECT_EQ(row->descriptor.kind, s.kind) << modelName(s.model) << " " << s.code;
    EXPECT_EQ(row->descriptor.minimum, s.minimum) << modelName(s.model) << " " << s.code;
    EXPECT_EQ(row->descriptor.maximum, s.maximum) << modelName(s.model) << " " << s.code;
    EXPECT_EQ(row->descriptor.roundingExponent, s.decimals) << modelName(s.model) << " " << s.code;
  }
}

// Kv100 pages carry a letter, and each row's record holds Decimals as a positive count: P1-02 has
// 2, where Kv300's descriptor for the same code has -2.
TEST(ParameterGroups, CharacterLinkRecords) {
  const ParameterGroup* p1 = findGroup(Model::Kv100, 1);
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1->letter, 'M');
  const ParameterRow* inertia = p1->findRow("P1-02");
  ASSERT_NE(inertia, nullptr);
  EXPECT_EQ(inertia->record.Minimum, 0.01);
  EXPECT_EQ(inertia->record.Maximum, 999.99);
  EXPECT_EQ(inertia->record.Decimals, 2.0);

  const ParameterGroup* p2 = findGroup(Model::Kv100, 2);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->letter, 'C');
  ASSERT_EQ(p2->records.size(), 33U);  // one record more than the page has rows
  // The spare record at index 32 runs from 0 to 1 with no decimals.
  EXPECT_EQ(p2->records[32].Minimum, 0.0);
  EXPECT_EQ(p2->records[32].Maximum, 1.0);
  EXPECT_EQ(p2->records[32].Decimals, 0.0);
  EXPECT_EQ(p2->records[31].Maximum, 100.0);  // P2-32
  EXPECT_EQ(findGroup(Model::Kv100, 3)->letter, 'S');
  EXPECT_EQ(findGroup(Model::Kv100, 5)->findRow("P5-03")->record.Minimum, -1000.0);
}

TEST(ParameterGroups, SpecialRowsOfTheKv300) {
  const ParameterRow* encoder = findGroup(Model::Kv300, 1)->findRow("P1-12");
  ASSERT_NE(encoder, nullptr);
  EXPECT_EQ(encoder->options.source, ValueSource::EncoderIndex);
  // This list is read by EncoderIndex rather than by plain index; the choices test below shows
  // that value 8 is skipped.
  ASSERT_EQ(encoder->options.items.size(), 10U);
  EXPECT_EQ(encoder->options.items[8], "Enc-P");
  EXPECT_EQ(encoder->options.items[9], "Enc-R");

  const ParameterRow* motor = findGroup(Model::Kv300, 1)->findRow("P1-01");
  EXPECT_EQ(motor->options.source, ValueSource::IndexThenText);
  EXPECT_EQ(motor->options.step, RowStep::MotorIdRule);
  // The motor list has 100 slots indexed by ID. An empty slot is an unused ID, such as 0 and 4,
  // while slots such as 5 and 99 hold names.
  ASSERT_EQ(motor->options.items.size(), 100U);
  for (const std::size_t blank : {0, 4, 7, 10, 16, 19, 26, 29, 36, 39, 46, 47, 90, 97}) {
    EXPECT_TRUE(motor->options.items[blank].empty()) << blank;
  }
  for (const std::size_t used : {5, 6, 8, 9, 11, 15, 20, 45, 48, 89, 98, 99}) {
    EXPECT_FALSE(motor->options.items[used].empty()) << used;
  }

  const ParameterRow* baud = findGroup(Model::Kv300, 1)->findRow("P1-15");
  EXPECT_EQ(baud->options.source, ValueSource::IndexThenText);
  // The baud list has 17 items, and the last one is empty.
  ASSERT_EQ(baud->options.items.size(), 17U);
  EXPECT_EQ(baud->options.items[15], "15");
  EXPECT_EQ(baud->options.items[16], "");

  EXPECT_EQ(findGroup(Model::Kv300, 1)->findRow("P1-18")->options.step, RowStep::StationFollowsId);

  const ParameterRow* mode = findGroup(Model::Kv300, 2)->findRow("P2-01");
  EXPECT_EQ(mode->options.source, ValueSource::ListIndex);
  ASSERT_EQ(mode->options.items.size(), 6U);
  EXPECT_EQ(mode->options.items[0], "토크");
  EXPECT_EQ(mode->options.items[5], "위치/토크");

  // Every row of Kv300's pages 7 and 8 picks from the same 31-item list by index.
  for (const int group : {7, 8}) {
    for (const ParameterRow& row : findGroup(Model::Kv300, group)->rows) {
      EXPECT_EQ(row.options.source, ValueSource::ListIndex) << row.code;
      ASSERT_EQ(row.options.items.size(), 31U) << row.code;
    }
  }
  EXPECT_EQ(findGroup(Model::Kv300, 7)->rows[0].options.items[25], "SETUP1");
  EXPECT_EQ(findGroup(Model::Kv300, 8)->rows[0].options.items[14], "ALARM");

  // An initialisation row has a command caption and no input of its own, but it still has register
  // 228.
  const ParameterRow* init = findGroup(Model::Kv300, 2)->findRow("P2-29");
  EXPECT_EQ(init->options.step, RowStep::Initialisation);
  EXPECT_EQ(init->options.commandCaption, "초기화");
  EXPECT_EQ(init->inputKind(), InputKind::None);
  EXPECT_EQ(init->descriptor.registerAddress, 228);

  // A DerivedRadPerSec row has a derived name and its own extra display for the converted value.
  const ParameterRow* gain = findGroup(Model::Kv300, 3)->findRow("P3-05");
  EXPECT_EQ(gain->options.step, RowStep::DerivedRadPerSec);
  EXPECT_EQ(gain->options.derivedName, "SC Loop Gain1 [rad/sec]");
  EXPECT_EQ(gain->options.derivedDisplay, "STextP3_05_1");
  EXPECT_EQ(findGroup(Model::Kv300, 5)->findRow("P5-06")->options.derivedDisplay, "STextP5_06_1");
}

TEST(ParameterGroups, SpecialRowsOfTheOtherModels) {
  // P3-15's list has two items, but its maximum is 2, so the list length and the limit are checked
  // separately.
  const ParameterRow* clamp = findGroup(Model::Kv200, 3)->findRow("P3-15");
  ASSERT_NE(clamp, nullptr);
  ASSERT_EQ(clamp->options.items.size(), 2U);
  EXPECT_EQ(clamp->options.items[0], "0");
  EXPECT_EQ(clamp->options.items[1], "1");
  EXPECT_EQ(clamp->descriptor.maximum, 2.0F);

  for (const Model model : {Model::Kv200S, Model::Kv200}) {
    const ParameterRow* motor = findGroup(model, 1)->findRow("P1-01");
    EXPECT_EQ(motor->input, "COMBOP1_01");
    EXPECT_EQ(motor->options.step, RowStep::MotorIdRule);
    // The motor lists of Kv200S and Kv200 have 66 items ending in "99"; Kv100's has 54.
    ASSERT_EQ(motor->options.items.size(), 66U);
    EXPECT_EQ(motor->options.items.back(), "99");
    EXPECT_EQ(findGroup(model, 1)->findRow("P1-14")->options.step, RowStep::StationFollowsId);
  }
  EXPECT_EQ(findGroup(Model::Kv100, 1)->findRow("P1-01")->options.items.size(), 54U);

  // A float row can still carry a list of 20 items.
  const ParameterRow* teachingFloat = findGroup(Model::Kv200S, 2)->findRow("P2-12");
  EXPECT_EQ(teachingFloat->descriptor.kind, kFloat);
  EXPECT_EQ(teachingFloat->options.items.size(), 20U);

  // Rows P8-16 to P8-20 of Kv200S (indices 15 to 19) are hidden, while P8-15 at index 14 stays
  // visible.
  for (int n = 16; n <= 20; ++n) {
    const ParameterRow& row = findGroup(Model::Kv200S, 8)->rows[static_cast<std::size_t>(n - 1)];
    EXPECT_TRUE(row.options.hidden) << row.code;
  }
  EXPECT_FALSE(findGroup(Model::Kv200S, 8)->rows[14].options.hidden);

  // Each model's initialisation row and its register; Kv100 has no register table, so its register
  // is 0.
  const std::vector<std::tuple<Model, std::string, std::uint16_t>> initialisation = {
      {Model::Kv200S, "P2-24", 223}, {Model::Kv200, "P2-25", 224}, {Model::Kv100, "P2-25", 0}};
  for (const auto& [model, code, registerAddress] : initialisation) {
    const ParameterRow* init = findGroup(model, 2)->findRow(code);
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->options.step, RowStep::Initialisation) << modelName(model);
    EXPECT_EQ(init->options.commandCaption, "dFLT") << modelName(model);
    EXPECT_EQ(init->descriptor.registerAddress, registerAddress) << modelName(model);
  }
}

TEST(ParameterGroups, PageTexts) {
  // Page texts are compared exactly, including the padding in "P1 : Motor    " and the spaced
  // close caption of Kv300's page 2.
  EXPECT_EQ(findGroup(Model::Kv100, 2)->pageCaption, "제어관련( Control Mode : P2 - - )");
  EXPECT_EQ(findGroup(Model::Kv200, 7)->buttonCaption, "P7 : KV-200");
  EXPECT_EQ(findGroup(Model::Kv300, 1)->buttonCaption, "P1 : Motor    ");
  EXPECT_EQ(findGroup(Model::Kv300, 1)->closeCaption, "닫기");
  EXPECT_EQ(findGroup(Model::Kv300, 2)->closeCaption, "닫 기");
  EXPECT_EQ(findGroup(Model::Kv200S, 2)->closeCaption, "Close");
  EXPECT_FALSE(findGroup(Model::Kv300, 8)->staysOnTop);
  EXPECT_TRUE(findGroup(Model::Kv300, 7)->staysOnTop);
  EXPECT_TRUE(findGroup(Model::Kv300, 5)->twoColumns);
  EXPECT_TRUE(findGroup(Model::Kv200S, 5)->twoColumns);
  EXPECT_FALSE(findGroup(Model::Kv300, 4)->twoColumns);
  // Kv200 has no page 6, so findGroup returns nullptr.
  EXPECT_EQ(findGroup(Model::Kv200, 6), nullptr);
  EXPECT_EQ(findGroup(Model::Kv300, 2)->rows[4].display(), "STextP2_05");
}

TEST(ParameterList, CsvLines) {
  std::ostringstream out;
  writeParameterListHeader(out);
  for (const Model model : kAllModels) {
    writeParameterList(out, model);
  }
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  // One header line plus one line per row. The totals match the row counts above; Kv300 gives
  // 20+33+24+14+22+9+12+10+8 = 152.
  ASSERT_EQ(lines.size(), 1U + 152 + 136 + 98 + 81);
  EXPECT_EQ(lines[0],
            "model,group,code,name,register,kind,min,max,decimals,servo_off,marked,choices");
  // A set makes the lookups below independent of line order.
  const std::set<std::string> all(lines.begin(), lines.end());
  // Register models print the register number and kind. Kv100 prints its letter code, such as M02,
  // with an empty kind and a positive decimals count.
  for (const char* expected : {
           "KV-300,P1,P1-02,Inertia [gfcm^2],101,float,0.01,999.99,-2,True,False,",
           "KV-300,P1,P1-14,Pulse Out Rate [ppr],113,int,1,131072,0,True,True,",
           "KV-300,P2,P2-04,CW TRQ Limit [%],203,float,-300,0,-1,False,False,",
           "KV-200,P7,P7-01,Speed Gain Mode,800,int,0,1,0,False,False,",
           "KV-200S,P8,P8-14,las Offset,813,float,-99.999,99.999,-3,False,False,",
           "KV-100,P1,P1-02,JM[gfcms2],M02,,0.01,999.99,2,True,True,",
           "KV-100,P5,P5-03,Torque OFFS[mv],T03,,-1000,1000,1,False,False,",
       }) {
    EXPECT_EQ(all.count(expected), 1U) << expected;
  }
  for (const std::string& line : lines) {
    // No code in the listing starts with '*'; the star never reaches the code column.
    EXPECT_EQ(line.find(",*P"), std::string::npos) << line;
  }
  // rfind(..., 0) == 0 is a prefix test. The first data line is Kv300's P1-01, and its choices
  // begin at "5=", so empty motor slots are left out of the list.
  EXPECT_EQ(lines[1].rfind("KV-300,P1,P1-01,Motor ID,100,int,0,99,0,True,True,5=KSA06-B;6=", 0), 0U)
      << lines[1];
}

// A row chosen from a list has its meanings (an empty item stands for nothing); a typed
// row has none, and the encoder list skips code 8.
TEST(ParameterList, ChoicesNameWhatEachValueMeans) {
  // choiceMeaning takes a number. A value with a fraction, or one past the end of the list, gives
  // nullopt.
  const ParameterRow& controlMode = *findGroup(Model::Kv300, 2)->findRow("P2-01");
  EXPECT_EQ(controlMode.choiceMeaning(2), "위치");
  EXPECT_EQ(controlMode.choiceMeaning(2.5), std::nullopt);
  EXPECT_EQ(controlMode.choiceMeaning(99), std::nullopt);
  const ParameterRow& motor = *findGroup(Model::Kv300, 1)->findRow("P1-01");
  EXPECT_EQ(motor.choiceMeaning(5), "KSA06-B");
  EXPECT_EQ(motor.choiceMeaning(0), std::nullopt);  // no motor has ID 0
  EXPECT_TRUE(findGroup(Model::Kv300, 1)->findRow("P1-02")->choices().empty());
  for (const Model model : kAllModels) {
    for (const ParameterGroup& group : parameterGroups(model)) {
      for (const ParameterRow& row : group.rows) {
        // In every EncoderIndex row, entry 8 of choices holds the value 9. The list skips code 8,
        // so every entry after 7 moves up by one.
        if (row.options.source == ValueSource::EncoderIndex) {
          const auto choices = row.choices();
          ASSERT_GT(choices.size(), 8U) << row.code;
          EXPECT_EQ(choices[7].first, 7);
          EXPECT_EQ(choices[8].first, 9);
        }
      }
    }
  }
  std::ostringstream out;
  writeParameterList(out, Model::Kv300);
  // The listing writes each meaning as value=text, with pairs joined by ';'.
  EXPECT_NE(out.str().find(",0=토크;1=속도;2=위치;"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::models
