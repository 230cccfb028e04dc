/*
 * Checks the test-operation pages that testOperationProfile gives each model: which pages exist,
 * the frames their commands send, the texts and control names they show, and the parameter rows
 * they edit. Register-protocol commands are compared on bytes 1 to 7 of a value frame, with the
 * station byte and CRC checked once on their own. KV-100 commands are compared as whole
 * character-link frames. Block-read pages must cover consecutive registers so that each reply
 * value lands in its row. The helpers at the top turn commands into hex and compare descriptors
 * field by field.
 */
#include "models/test_operation_profile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hex.h"
#include "link/crc16.h"
#include "models/link_profile.h"

namespace tarvo::models {
namespace {

using link::ValueKind;
using test::fromHex;
using test::toHex;

// These return references into the profile tables, so the Case structs below can hold const
// TestCommand references without copying.
const TestOperationProfile& kv300Profile() {
  return testOperationProfile(Model::Kv300);
}
const TestOperationProfile& kv200sProfile() {
  return testOperationProfile(Model::Kv200S);
}
const TestOperationProfile& kv200Profile() {
  return testOperationProfile(Model::Kv200);
}
const TestOperationProfile& kv100Profile() {
  return testOperationProfile(Model::Kv100);
}

// Bytes 1..7 of a register-protocol command (function, register, value), as the command
// tables write them.
std::string commandBytes(const TestCommand& command) {
  // Station 1 does not matter here, because subspan(1, 7) drops byte 0 and stops before the two
  // CRC bytes at indices 8 and 9.
  const link::ValueFrame frame = command.valueFrame(1);
  return toHex(std::span<const std::uint8_t>(frame).subspan(1, 7));
}

// "07" for 7, "12" for 12.
std::string twoDigits(std::size_t n) {
  // Pads only one-digit numbers, so 7 gives "07"; numbers of 100 or more keep all their digits.
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Unlike commandBytes, this keeps the whole character-link frame, because those frames are
// compared in full.
std::string characterFrameHex(const TestCommand& command) {
  const auto frame = command.characterFrame();
  return toHex(frame);
}

// decimals is compared with roundingExponent. Floats are compared exactly, so expected limits must
// be written as the same float literals the tables use.
void expectDescriptor(const link::ParameterDescriptor& d, std::uint16_t reg, ValueKind kind,
                      float minimum, float maximum, std::int32_t decimals) {
  EXPECT_EQ(d.registerAddress, reg);
  EXPECT_EQ(d.kind, kind) << "register " << reg;
  EXPECT_EQ(d.minimum, minimum) << "register " << reg;
  EXPECT_EQ(d.maximum, maximum) << "register " << reg;
  EXPECT_EQ(d.roundingExponent, decimals) << "register " << reg;
}

// Each row lists which of the five pages a model offers.
TEST(TestOperationProfile, PagesPerModel) {
  struct Row {
    Model model;
    bool jog, teaching, autoJog, simulation, forcing;
  };
  const std::vector<Row> rows{
      {Model::Kv300, true, false, true, false, true},
      {Model::Kv200S, false, true, false, false, true},
      {Model::Kv200, true, false, true, true, true},
      {Model::Kv100, true, false, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(modelName(row.model)));
    const TestOperationProfile& p = testOperationProfile(row.model);
    EXPECT_EQ(p.jog.available, row.jog);
    EXPECT_EQ(p.positionTeaching.available, row.teaching);
    EXPECT_EQ(p.autoJog.available, row.autoJog);
    EXPECT_EQ(p.simulation.available, row.simulation);
    EXPECT_EQ(p.inputForcing.available, row.forcing);
    // A page the model lacks is an empty default profile.
    if (!row.teaching) {
      EXPECT_TRUE(p.positionTeaching.modes.empty());
      EXPECT_TRUE(p.positionTeaching.targets.empty());
    }
    if (!row.autoJog) {
      EXPECT_TRUE(p.autoJog.rows.empty());
      EXPECT_TRUE(p.autoJog.switches.empty());
    }
    if (!row.forcing) {
      EXPECT_TRUE(p.inputForcing.inputSlots.empty());
    }
    if (!row.jog) {
      // Together these two checks tell an absent jog command apart from both register commands and
      // character commands.
      EXPECT_EQ(p.jog.jogOn.function, 0);
      EXPECT_FALSE(p.jog.jogOn.isCharacterCommand());
    }
  }
}

// Each case gives the seven bytes between station and CRC as the command tables write them.
// Passing them through fromHex and then toHex makes the expected text use the same hex spelling
// that commandBytes produces.
TEST(TestOperationProfile, RegisterCommandFrames) {
  struct Case {
    std::string_view what;
    const TestCommand& command;
    std::string_view bytes1to7;
  };
  const JogPageProfile& j300 = kv300Profile().jog;
  const JogPageProfile& j200 = kv200Profile().jog;
  const SimulationPageProfile& s200 = kv200Profile().simulation;
  // The last byte of each KV-200 jog, A-JOG and S-MODE command matches the fourth byte of the
  // KV-100 character frame for the same button, for example 31 for JOG ON and 88 for stop.
  const std::vector<Case> cases{
      {"KV-300 JOG ON", j300.jogOn, "46 08 98 00 00 00 01"},
      {"KV-300 JOG OFF", j300.jogOff, "46 08 99 00 00 00 02"},
      {"KV-300 forward", j300.forwardRun, "46 08 9A 00 00 00 03"},
      {"KV-300 reverse", j300.reverseRun, "46 08 9B 00 00 00 04"},
      {"KV-300 stop", j300.stop, "46 08 9C 00 00 00 05"},
      {"KV-200 JOG ON", j200.jogOn, "46 04 B0 00 00 00 31"},
      {"KV-200 JOG OFF", j200.jogOff, "46 04 B1 00 00 00 30"},
      {"KV-200 forward", j200.forwardRun, "46 04 B2 00 00 00 83"},
      {"KV-200 reverse", j200.reverseRun, "46 04 B3 00 00 00 84"},
      {"KV-200 stop", j200.stop, "46 04 B4 00 00 00 88"},
      {"KV-300 Mode 1", kv300Profile().autoJog.switches[0].command, "06 03 EA 00 00 00 01"},
      {"KV-300 Mode 2", kv300Profile().autoJog.switches[1].command, "06 03 EA 00 00 00 02"},
      {"KV-300 Auto-JOG OFF", kv300Profile().autoJog.switches[2].command, "06 03 EA 00 00 00 00"},
      {"KV-200 A-JOG ON", kv200Profile().autoJog.switches[0].command, "47 04 B7 00 00 00 35"},
      {"KV-200 A-JOG OFF", kv200Profile().autoJog.switches[1].command, "47 04 B8 00 00 00 30"},
      {"KV-200 S-MODE ON", s200.modeOn, "48 04 B9 00 00 00 31"},
      {"KV-200 S-MODE OFF", s200.modeOff, "48 04 BA 00 00 00 30"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.command.isCharacterCommand()) << c.what;
    EXPECT_EQ(commandBytes(c.command), toHex(fromHex(c.bytes1to7))) << c.what;
  }
}

// Station 7 goes in byte 0. The CRC of bytes 0 to 7 follows, low byte first, in bytes 8 and 9, so
// changing the station also changes the CRC.
TEST(TestOperationProfile, ValueFrameCarriesStationAndCrc) {
  const link::ValueFrame frame = kv200Profile().jog.jogOn.valueFrame(7);
  EXPECT_EQ(frame[0], 7);
  const std::uint16_t crc = link::crc16(std::span<const std::uint8_t>(frame).first(8));
  EXPECT_EQ(frame[8], crc & 0xFFU);
  EXPECT_EQ(frame[9], crc >> 8U);
}

// KV-100 commands are whole character frames rather than register writes, so every byte, the last
// one included, must match.
TEST(TestOperationProfile, CharacterLinkCommandFrames) {
  const TestOperationProfile& p = kv100Profile();
  struct Case {
    std::string_view what;
    const TestCommand& command;
    std::string_view frame;
  };
  const std::vector<Case> cases{
      {"JOG ON", p.jog.jogOn, "FF 43 4A 31 03 3F"},
      {"JOG OFF", p.jog.jogOff, "FF 43 4A 30 03 40"},
      {"forward", p.jog.forwardRun, "FF 43 4A 83 03 ED"},
      {"reverse", p.jog.reverseRun, "FF 43 4A 84 03 EC"},
      {"stop", p.jog.stop, "FF 43 4A 88 03 E8"},
      {"A-JOG ON", p.autoJog.switches[0].command, "FF 43 41 35 03 44"},
      {"A-JOG OFF", p.autoJog.switches[1].command, "FF 43 41 30 03 49"},
      {"S-MODE ON", p.simulation.modeOn, "FF 43 53 31 03 36"},
      {"S-MODE OFF", p.simulation.modeOff, "FF 43 53 30 03 37"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.command.isCharacterCommand()) << c.what;
    EXPECT_EQ(characterFrameHex(c.command), toHex(fromHex(c.frame))) << c.what;
  }
}

// Captions differ between models in spacing and language, so each model's text is checked
// separately. Of the two models checked, only the KV-300 paints the pressed button.
TEST(TestOperationProfile, JogPageTexts) {
  EXPECT_EQ(jogpage::kWarningLines[0], "JOG ON 하기전 회전체 근처에 사람이 없음을 ");
  EXPECT_EQ(jogpage::kWarningLines[1], "반드시 확인 하십시오.");

  const JogPageProfile& j300 = kv300Profile().jog;
  const JogPageProfile& j200 = kv200Profile().jog;
  const JogPageProfile& j100 = kv100Profile().jog;
  EXPECT_EQ(j300.directionGroupCaption, "회전 방향 선택(모터 Shaft 측 기준)");
  EXPECT_EQ(j200.directionGroupCaption, "회전 방향 선택(모터 Shaft 측 기준)");
  EXPECT_EQ(j100.directionGroupCaption, "회전방향 선택(모터 Shaft측 기준)");
  EXPECT_EQ(j300.closeCaption, "닫 기");
  EXPECT_EQ(j200.closeCaption, "Close");
  EXPECT_EQ(j100.closeCaption, "Close");
  EXPECT_EQ(j300.forwardLabel, "시계 방향");
  EXPECT_EQ(j200.reverseLabel, "반시계 방향");
  EXPECT_TRUE(j100.forwardLabel.empty());
  EXPECT_TRUE(j300.paintsPressedButton);
  EXPECT_FALSE(j200.paintsPressedButton);
}

// The KV-300 edits JOG-02 at register 1001 within ±9999.9, and the KV-200 edits tS-01 at register
// 600 within ±5000.0. The KV-100 keeps the same ±5000.0 limits in record fields, addressed by
// letter 'J' and number 1.
TEST(TestOperationProfile, JogSpeedRows) {
  const TestParameterRow& s300 = kv300Profile().jog.speed;
  EXPECT_EQ(s300.text.code, "JOG-02");
  EXPECT_EQ(s300.text.name, "Key Jog Speed[RPM]");
  EXPECT_TRUE(s300.text.hint.empty());
  expectDescriptor(s300.descriptor, 1001, ValueKind::Float, -9999.9F, 9999.9F, -1);

  const TestParameterRow& s200 = kv200Profile().jog.speed;
  EXPECT_EQ(s200.text.code, "tS-01");
  EXPECT_EQ(s200.text.name, "Jog Command[RPM]");
  EXPECT_EQ(s200.text.hint, "조그 속도지령  -5000.0 ~ 5000.0");
  expectDescriptor(s200.descriptor, 600, ValueKind::Float, -5000.0F, 5000.0F, -1);

  const TestParameterRow& s100 = kv100Profile().jog.speed;
  EXPECT_EQ(s100.text.code, "tS-01");
  EXPECT_EQ(s100.text.hint, s200.text.hint);
  EXPECT_EQ(s100.letter, 'J');
  EXPECT_EQ(s100.number, 1);
  EXPECT_EQ(s100.record.Minimum, -5000.0);
  EXPECT_EQ(s100.record.Maximum, 5000.0);
  EXPECT_EQ(s100.record.Decimals, 1.0);

  // All three rows use the same display, input and button control names, whatever the model.
  for (const TestParameterRow* row : {&s300, &s200, &s100}) {
    EXPECT_EQ(row->text.display, "STextJOG_01");
    EXPECT_EQ(row->text.input, "EditJOG_01");
    EXPECT_EQ(row->text.button, "btnJOG_01");
  }
}

// The rows of a block-read page must be the consecutive registers the block covers, in
// row order, so that value k of the reply lands in the right row.
void expectBlockLayout(const AutoJogPageProfile& page) {
  // An empty page would pass the loop below without checking anything, so it is ruled out first.
  ASSERT_FALSE(page.rows.empty());
  // Values before firstRowValue are read but belong to no row. On the KV-300, readCount 17 = 16
  // rows + firstRowValue - 1 gives firstRowValue 2, so value 1 is the mode register 1002, ahead of
  // the rows.
  EXPECT_EQ(page.readCount, page.rows.size() + page.firstRowValue - 1);
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    // Row i sits at readFirstRegister + firstRowValue - 1 + i. For the KV-200 that is 700 + 1 - 1
    // + i, giving registers 700 to 705.
    EXPECT_EQ(page.rows[i].descriptor.registerAddress,
              page.readFirstRegister + page.firstRowValue - 1 + i)
        << "row " << i;
  }
}

TEST(TestOperationProfile, Kv300AutoJogRows) {
  const AutoJogPageProfile& page = kv300Profile().autoJog;
  ASSERT_EQ(page.rows.size(), 16U);
  expectBlockLayout(page);
  EXPECT_EQ(page.readFirstRegister, 1002);
  EXPECT_EQ(page.readCount, 17);
  ASSERT_TRUE(page.modeDescriptor.has_value());
  expectDescriptor(*page.modeDescriptor, 1002, ValueKind::Integer, 0.0F, 2.0F, 0);

  // Speeds and times alternate, JOG-04 a speed; row n shows in _0(n+2).
  for (std::size_t i = 0; i < page.rows.size(); ++i) {
    const TestParameterRow& row = page.rows[i];
    // Rows 0 and 1 are step 1, and rows 14 and 15 are step 8. Row 15 is code JOG-19 with suffix
    // 17, which is why twoDigits builds the suffix rather than a fixed leading "0".
    const std::size_t step = i / 2 + 1;
    const std::string suffix = twoDigits(i + 2);
    const std::string code = "JOG-" + twoDigits(i + 4);
    EXPECT_EQ(row.text.code, code);
    EXPECT_EQ(row.text.display, std::string("STextAutojog_") + suffix);
    EXPECT_EQ(row.text.button, std::string("btnAutojog_") + suffix);
    const std::string n = std::to_string(step);
    if (i % 2 == 0) {
      EXPECT_EQ(row.text.name, "Jog Speed" + n + " [rpm]");
      // The register is taken from the row itself, so this checks only kind, limits and decimals;
      // expectBlockLayout has already checked the addresses.
      expectDescriptor(row.descriptor, row.descriptor.registerAddress, ValueKind::Float, -9999.9F,
                       9999.9F, -1);
    } else {
      EXPECT_EQ(row.text.name, "Jog Time" + n + "/REV" + n + " [sec]/[rev]");
      expectDescriptor(row.descriptor, row.descriptor.registerAddress, ValueKind::Float, 0.0F,
                       5000.0F, -1);
    }
  }
  EXPECT_EQ(page.rows[1].text.name, "Jog Time1/REV1 [sec]/[rev]");
  EXPECT_EQ(page.closeCaption, "닫 기");
  // While Auto-JOG runs, the KV-300 locks its other mode buttons, the KV-200 locks its close
  // button, and the KV-100 locks nothing.
  EXPECT_EQ(page.lockWhileRunning, AutoJogLock::OtherModeButtons);

  ASSERT_EQ(page.switches.size(), 3U);
  EXPECT_EQ(page.switches[0].control.name, "btnAJog1_On");
  EXPECT_EQ(page.switches[0].control.caption, "Mode 1");
  EXPECT_EQ(page.switches[1].control.caption, "Mode 2");
  EXPECT_EQ(page.switches[2].control.name, "btnAJog_Off");
  EXPECT_EQ(page.switches[2].control.caption, "Auto-JOG OFF");
  // Mode 1 and Mode 2 both switch Auto-JOG on by writing 1 or 2 to the same register. The OFF
  // switch writes 0 to it.
  EXPECT_TRUE(page.switches[0].switchesOn);
  EXPECT_TRUE(page.switches[1].switchesOn);
  EXPECT_FALSE(page.switches[2].switchesOn);
}

// The KV-100 shares the KV-200 row names but has no block read (readCount 0). Its rows use letter
// 'A' with numbers 1 to 6 and keep their limits in the record fields.
TEST(TestOperationProfile, Kv200AndKv100AutoJogRows) {
  const AutoJogPageProfile& p200 = kv200Profile().autoJog;
  const AutoJogPageProfile& p100 = kv100Profile().autoJog;
  ASSERT_EQ(p200.rows.size(), 6U);
  ASSERT_EQ(p100.rows.size(), 6U);
  expectBlockLayout(p200);
  EXPECT_EQ(p200.readFirstRegister, 700);
  EXPECT_FALSE(p200.modeDescriptor.has_value());
  EXPECT_EQ(p100.readCount, 0);

  const std::vector<std::string_view> names{"Auto Jog Speed1 [RPM]", "Auto Jog Speed2 [RPM]",
                                            "Auto Jog Speed3 [RPM]", "Auto Jog Time1 [sec]",
                                            "Auto Jog Time2 [sec]",  "Auto Jog Time3 [sec]"};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool speed = i < 3;
    // i + 1 runs from 1 to 6, giving codes tS-11 to tS-16 and control suffixes _01 to _06.
    EXPECT_EQ(p200.rows[i].text.code, "tS-1" + std::to_string(i + 1));
    EXPECT_EQ(p200.rows[i].text.name, names[i]);
    EXPECT_EQ(p200.rows[i].text.display, "STextAutoJog_0" + std::to_string(i + 1));
    EXPECT_EQ(p200.rows[i].text.button, "btnAutojog_0" + std::to_string(i + 1));
    EXPECT_EQ(p100.rows[i].text.name, p200.rows[i].text.name);
    if (speed) {
      // Speeds are floats with one decimal. Times are whole numbers from 1 to 50000, held in
      // registers 703 to 705.
      expectDescriptor(p200.rows[i].descriptor, 700 + i, ValueKind::Float, -5000.0F, 5000.0F, -1);
    } else {
      expectDescriptor(p200.rows[i].descriptor, 700 + i, ValueKind::Integer, 1.0F, 50000.0F, 0);
    }
    EXPECT_EQ(p100.rows[i].letter, 'A');
    EXPECT_EQ(p100.rows[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(p100.rows[i].record.Minimum, speed ? -5000.0 : 1.0);
    EXPECT_EQ(p100.rows[i].record.Maximum, speed ? 5000.0 : 50000.0);
    EXPECT_EQ(p100.rows[i].record.Decimals, speed ? 1.0 : 0.0);
  }

  for (const AutoJogPageProfile* page : {&p200, &p100}) {
    ASSERT_EQ(page->switches.size(), 2U);
    EXPECT_EQ(page->switches[0].control.caption, "A-JOG ON");
    EXPECT_EQ(page->switches[1].control.caption, "A-JOG OFF");
    EXPECT_EQ(page->closeCaption, "Close");
  }
  EXPECT_EQ(p200.switches[0].control.name, "btnAJog_On");
  EXPECT_EQ(p200.lockWhileRunning, AutoJogLock::CloseButton);
  EXPECT_EQ(p100.lockWhileRunning, AutoJogLock::None);
}

// The simulation page shows one value. On the KV-200 it is register 10 with one decimal. On the
// KV-100, the address parameterAddress builds from 'R' and the value's letter and number must be
// PRW01.
TEST(TestOperationProfile, SimulationValue) {
  EXPECT_EQ(simulationpage::kValueName, "Motor Speed [RPM]");
  EXPECT_EQ(simulationpage::kModeOn.caption, "S-MODE ON");
  const SimulationPageProfile& s200 = kv200Profile().simulation;
  EXPECT_EQ(s200.value.descriptor.registerAddress, 10);
  EXPECT_EQ(s200.value.descriptor.roundingExponent, -1);
  const SimulationPageProfile& s100 = kv100Profile().simulation;
  EXPECT_EQ(asciilink::parameterAddress('R', s100.value.letter, s100.value.number),
            (asciilink::AsciiAddress{'P', 'R', 'W', '0', '1'}));
}

TEST(TestOperationProfile, PositionTeachingWindow) {
  const PositionTeachingProfile& t = kv200sProfile().positionTeaching;
  EXPECT_EQ(t.formName, "TForm_JOGC");
  EXPECT_EQ(t.caption, "JOG SET WINDOW");
  EXPECT_EQ(t.selectorPlaceholder, "JOG MODE");
  EXPECT_EQ(t.noTargetMessage, "Choose Parameter.");
  EXPECT_EQ(t.positionInitialText, "0000.0");
  EXPECT_EQ(t.positionLabel, "현재 표시값");
  EXPECT_EQ(t.statusInitialText, "READY...");
  EXPECT_EQ(t.positionRegister, 11);
  EXPECT_EQ(t.positionDecimals, -1);

  // There are 31 targets, named P5-01 to P5-31 in order.
  ASSERT_EQ(t.targets.size(), 31U);
  for (std::size_t i = 0; i < t.targets.size(); ++i) {
    const std::string expected = "P5-" + twoDigits(i + 1);
    EXPECT_EQ(t.targets[i], expected);
  }

  struct Case {
    const TeachingCommand& command;
    std::string_view name, caption, bytes, ok, fail;
  };
  ASSERT_EQ(t.modes.size(), 4U);
  // Clockwise sends the bytes the KV-200 jog table uses for reverse run, and counter-clockwise
  // those for forward run. Exit writes 8A to the register that JOG0 writes 01 to.
  const std::vector<Case> cases{
      {t.modes[0], "RadioButton_JOG0", "JOG0", "46 04 BB 00 00 00 01", "JOG_0 OK", "JOG_0 FAIL"},
      {t.modes[1], "RadioButton_JOG1", "JOG1", "46 04 BC 00 00 00 02", "JOG_1 OK", "JOG_1 FAIL"},
      {t.modes[2], "RadioButton_IJOG0", "IJOG0", "46 04 BD 00 00 00 03", "IJOG_0 OK",
       "IJOG_0 FAIL"},
      {t.modes[3], "RadioButton_IJOG1", "IJOG1", "46 04 BE 00 00 00 04", "IJOG_1 OK",
       "IJOG_1 FAIL"},
      {t.clockwise, "SpeedButton_Right_I", "", "46 04 B3 00 00 00 84", "JOG_CW", "Order CW Fail"},
      {t.counterClockwise, "SpeedButton_Left_I", "", "46 04 B2 00 00 00 83", "JOG_CCW",
       "Order CCW Fail"},
      {t.stop, "SpeedButton_STOP_I", "", "46 04 B4 00 00 00 88", "STOP", "Order Stop Fail"},
      {t.exit, "Btn_exit", "EXIT", "46 04 BB 00 00 00 8A", "JOG EXIT", "JOG EXIT Fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(c.command.control.name, c.name);
    EXPECT_EQ(c.command.control.caption, c.caption);
    EXPECT_EQ(commandBytes(c.command.command), toHex(fromHex(c.bytes)));
    EXPECT_EQ(c.command.successText, c.ok);
    EXPECT_EQ(c.command.failureText, c.fail);
  }
  EXPECT_EQ(t.saveButton.name, "Btn_Save");
  EXPECT_EQ(t.saveButton.caption, "SAVE");
}

TEST(TestOperationProfile, ForcingPages) {
  const InputForcingProfile& f300 = kv300Profile().inputForcing;
  const InputForcingProfile& f200 = kv200Profile().inputForcing;
  const InputForcingProfile& f200s = kv200sProfile().inputForcing;
  EXPECT_EQ(f300.caption, "Input Status Control Panel");
  EXPECT_EQ(f200.caption, "Input Status Control Panel");
  EXPECT_EQ(f200s.caption, "입력접점 제어창");

  const std::vector<std::string_view> speedLabels{"SVONEN", "SPD1",  "SPD2",   "SPD3",
                                                  "DIR",    "P/PI",  "CCWLIM", "CWLIM",
                                                  "TLIM",   "ESTOP", "STOP",   "ALMRST"};
  const std::vector<std::string_view> positionLabels{"COM0",  "COM1",   "COM2",   "COM3",
                                                     "COM4",  "START",  "SVONEN", "CCWLIM",
                                                     "CWLIM", "OrgDog", "OrgCom", "ALMRST/STOP"};
  // These are 0-based KV-200S slot indices for START, OrgDog, OrgCom and ALMRST/STOP. They are the
  // only momentary slots; every other slot on every page toggles.
  const std::set<std::size_t> kv200sMomentary{5, 9, 10, 11};
  for (const InputForcingProfile* f : {&f300, &f200, &f200s}) {
    ASSERT_EQ(f->inputSlots.size(), forcingpage::kSlotCount);
    const bool kv200s = f == &f200s;
    for (std::size_t i = 0; i < f->inputSlots.size(); ++i) {
      SCOPED_TRACE(i);
      const ForcingSlot& slot = f->inputSlots[i];
      EXPECT_EQ(slot.label, kv200s ? positionLabels[i] : speedLabels[i]);
      const bool momentary = kv200s && kv200sMomentary.count(i) > 0;
      EXPECT_EQ(slot.action, momentary ? SwitchAction::Momentary : SwitchAction::Toggle);
      // Each switch has the lamp of the same suffix.
      ASSERT_EQ(slot.switchName.substr(0, 3), "SW_");
      EXPECT_EQ(slot.lampName, "Shape_" + std::string(slot.switchName.substr(3)));
    }
  }
  // On the KV-200S, the slot 11 switch name does not follow its label, so switch names are checked
  // apart from labels.
  EXPECT_EQ(f200s.inputSlots[11].switchName, "SW_ALARMST");
  EXPECT_EQ(f300.inputSlots[11].switchName, "SW_ALMRST");
  EXPECT_EQ(f200.inputSlots[5].switchName, "SW_PPI");

  EXPECT_EQ(forcingpage::kLampOn, (LampColour{0, 255, 0}));
  EXPECT_EQ(forcingpage::kLampOff, (LampColour{128, 128, 128}));
  // kSlotCount is 12, as the twelve labels show, so kUsedBits is (1 << 12) - 1, one bit per slot.
  EXPECT_EQ(forcingpage::kUsedBits, (1U << forcingpage::kSlotCount) - 1U);
}

// There are three E-STOP styles. The KV-300 finds its input through function code 16 and relabels
// its slots from the assignment. The KV-200 uses a fixed slot whose switch is SW_ESTOP. The
// KV-200S has no E-STOP and no active resend button.
TEST(TestOperationProfile, ForcingEmergencyStopAndReset) {
  const InputForcingProfile& f300 = kv300Profile().inputForcing;
  const InputForcingProfile& f200 = kv200Profile().inputForcing;
  const InputForcingProfile& f200s = kv200sProfile().inputForcing;
  EXPECT_EQ(f300.estop, ForcingEStop::AssignedInput);
  EXPECT_EQ(f300.estopFunctionCode, 16);
  EXPECT_EQ(f300.estopCaption, "E-STOP");
  EXPECT_EQ(f300.estopHeading, "비 상 정 지");
  EXPECT_EQ(f300.estopAction.name, "ACTION_ESTOP");
  EXPECT_EQ(f300.estopAction.caption, "ESTOP");
  EXPECT_EQ(f300.estopShortcut, "Ctrl+E");
  EXPECT_TRUE(f300.labelsFollowAssignment);

  EXPECT_EQ(f200.estop, ForcingEStop::SlotSwitch);
  // Keeps estopSlot inside inputSlots before it is used as an index.
  ASSERT_LT(f200.estopSlot, f200.inputSlots.size());
  EXPECT_EQ(f200.inputSlots[f200.estopSlot].switchName, "SW_ESTOP");
  EXPECT_FALSE(f200.labelsFollowAssignment);

  EXPECT_EQ(f200s.estop, ForcingEStop::None);
  EXPECT_FALSE(f200s.resendButtonActive);
  EXPECT_TRUE(f300.resendButtonActive);
  EXPECT_TRUE(f200.resendButtonActive);
}

}  // namespace
}  // namespace tarvo::models
