// Parameter groups of the KV-100. Five groups addressed by letter and row number over the character
// link. Each row reads like the drive's parameter table: code, name, minimum, maximum, decimal
// places, input control, write button, servo-off interlock, then items and row-specific options.

#include <array>
#include <span>
#include <string_view>

#include "models/model_folders.h"
#include "models/parameter_group.h"
#include "models/shared_items.h"
#include "models/table_parts.h"

namespace tarvo::models::kv100 {
namespace {

// clang-format off
constexpr std::array<std::string_view, 2> kEncoderPulseItems{"2000", "6000"};

// P1: group letter "M", 13 entries
constexpr std::array kP1Rows{
    ascii("*P1-01", "Motor ID", 0.0, 99.0, 0.0, "COMBOP1_01", "BtnP1_01", kServoOff, {.items = kMotorIdItemsUpTo87, .step = RowStep::MotorIdRule}),
    ascii("*P1-02", "JM[gfcms2]", 0.01, 999.99, 2.0, "EditP1_02", "btnP1_02", kServoOff),
    ascii("*P1-03", "KT[kgfcm/A]", 0.01, 999.99, 2.0, "EditP1_03", "btnP1_03", kServoOff),
    ascii("*P1-04", "Ls(Phase)[mH]", 0.01, 999.99, 2.0, "EditP1_04", "btnP1_04", kServoOff),
    ascii("*P1-05", "Rs(Phase)[ohm]", 0.01, 999.99, 2.0, "EditP1_05", "btnP1_05", kServoOff),
    ascii("*P1-06", "Is(Rated)[Arms]", 0.01, 999.99, 2.0, "EditP1_06", "btnP1_06", kServoOff),
    ascii("*P1-07", "SPD(Max)[RPM]", 0.1, 9999.9, 1.0, "EditP1_07", "btnP1_07", kServoOff),
    ascii("*P1-08", "SPD(Rated)[RPM]", 0.1, 9999.9, 1.0, "EditP1_08", "btnP1_08", kServoOff),
    ascii("*P1-09", "Pole Number", 2.0, 98.0, 0.0, "EditP1_09", "btnP1_09", kServoOff),
    ascii("*P1-10", "Power Amp Type", 0.0, 20.0, 0.0, "ComboP1_10", "BtnP1_10", kServoOff, {.items = kPowerAmpTypeItems}),
    ascii("*P1-11", "Encoder Type", 0.0, 9.0, 0.0, "ComboP1_11", "BtnP1_11", kServoOff, {.items = kEncoderTypeItems}),
    ascii("*P1-12", "Encoder PLS[PPR]", 1.0, 10000.0, 0.0, "ComboP1_12", "BtnP1_12", kServoOff, {.items = kEncoderPulseItems}),
    ascii("*P1-13", "Parameter Lock", 0.0, 1.0, 0.0, "ComboP1_13", "BtnP1_13", kServoOff, {.items = wholeNumbers(0, 1)}),
};

// P2: group letter "C", 33 table entries, 32 rows
constexpr std::array kP2Rows{
    ascii("*P2-01", "Controller Type", 0.0, 5.0, 0.0, "ComboP2_01", "btnP2_01", kServoOff, {.items = wholeNumbers(0, 5)}),
    ascii("P2-02", "PC P GAIN[rad/sec]", 0.0, 500.0, 0.0, "EditP2_02", "btnP2_02", kFree),
    ascii("P2-03", "SC LOOP GAIN[rad/sec]", 0.0, 5000.0, 0.0, "EditP2_03", "btnP2_03", kFree),
    ascii("P2-04", "SC I TC[msec]", 1.0, 10000.0, 0.0, "EditP2_04", "btnP2_04", kFree),
    ascii("P2-05", "TRQ LIM(+)[%]", 0.0, 300.0, 0.0, "EditP2_05", "btnP2_05", kFree),
    ascii("P2-06", "TRQ LIM(-)[%]", 0.0, 300.0, 0.0, "EditP2_06", "btnP2_06", kFree),
    ascii("P2-07", "Pulse Out Rate", 1.0, 16.0, 0.0, "ComboP2_07", "btnP2_07", kFree, {.items = wholeNumbers(1, 16)}),
    ascii("P2-08", "Current offset", 0.0, 1.0, 0.0, "ComboP2_08", "btnP2_08", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-09", "Brake SPD[RPM]", 0.0, 9999.9, 1.0, "EditP2_09", "btnP2_09", kFree),
    ascii("P2-10", "Break Time[ms]", 0.0, 10000.0, 0.0, "EditP2_10", "btnP2_10", kFree),
    ascii("P2-11", "Monitor1 Select", 0.0, 2.0, 0.0, "ComboP2_11", "btnP2_11", kFree, {.items = wholeNumbers(0, 2)}),
    ascii("P2-12", "Monitor1 ABS", 0.0, 1.0, 0.0, "ComboP2_12", "btnP2_12", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-13", "Monitor1 Scale", 1.0, 20.0, 2.0, "ComboP2_13", "btnP2_13", kFree, {.items = wholeNumbers(1, 20)}),
    ascii("P2-14", "Monitor1 offset[%]", -100.0, 100.0, 1.0, "EditP2_14", "btnP2_14", kFree),
    ascii("P2-15", "Monitor2 Select", 0.0, 2.0, 0.0, "ComboP2_15", "btnP2_15", kFree, {.items = wholeNumbers(0, 2)}),
    ascii("P2-16", "Monitor2 ABS", 0.0, 1.0, 0.0, "ComboP2_16", "btnP2_16", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-17", "Monitor2 Scale", 1.0, 20.0, 2.0, "ComboP2_17", "btnP2_17", kFree, {.items = wholeNumbers(1, 20)}),
    ascii("P2-18", "Monitor2 offset[%]", -100.0, 100.0, 1.0, "EditP2_18", "btnP2_18", kFree),
    ascii("P2-19", "Resonant FRQ[Hz]", 0.0, 1000.0, 0.0, "EditP2_19", "btnP2_19", kFree),
    ascii("P2-20", "Resonant BW[Hz]", 0.0, 1000.0, 0.0, "EditP2_20", "btnP2_20", kFree),
    ascii("P2-21", "De=Resonant ENB", 0.0, 1.0, 0.0, "ComboP2_21", "btnP2_21", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-22", "Inertia Ratio", 1.0, 500.0, 1.0, "EditP2_22", "btnP2_22", kFree),
    ascii("P2-23", "Autorune Range", 0.0, 9.0, 0.0, "ComboP2_23", "btnP2_23", kFree, {.items = wholeNumbers(0, 9)}),
    ascii("P2-24", "Autotune ON/OFF", 0.0, 1.0, 0.0, "ComboP2_24", "btnP2_24", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("*P2-25", "Parameter Init", 0.0, 1.0, 0.0, "ComboP2_25", "btnP2_25", kServoOff, {.step = RowStep::Initialisation, .commandCaption = "dFLT"}),
    ascii("P2-26", "SPDIN Delay[ms]", 0.0, 100.0, 0.0, "EditP2_26", "btnP2_26", kFree),
    ascii("P2-27", "DB Control", 0.0, 1.0, 0.0, "ComboP2_27", "btnP2_27", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-28", "Display select", 1.0, 10.0, 0.0, "ComboP2_28", "btnP2_28", kFree, {.items = wholeNumbers(1, 10)}),
    ascii("P2-29", "Start/Stop", 0.0, 1.0, 0.0, "ComboP2_29", "btnP2_29", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-30", "Emergency Type", 0.0, 1.0, 0.0, "ComboP2_30", "btnP2_30", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-31", "Power fail Mode", 0.0, 1.0, 0.0, "ComboP2_31", "btnP2_31", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P2-32", "Zero SPD VIB RJT[rpm]", 0.0, 100.0, 1.0, "EditP2_32", "btnP2_32", kFree),
};

// P3: group letter "S", 18 entries
constexpr std::array kP3Rows{
    ascii("P3-01", "Speed CMD1[RPM]", -9999.9, 9999.9, 1.0, "EditP3_01", "btnP3_01", kFree),
    ascii("P3-02", "Speed CMD2[RPM]", -9999.9, 9999.9, 1.0, "EditP3_02", "btnP3_02", kFree),
    ascii("P3-03", "Speed CMD3[RPM]", -9999.9, 9999.9, 1.0, "EditP3_03", "btnP3_03", kFree),
    ascii("P3-04", "Speed CMD4[RPM]", -9999.9, 9999.9, 1.0, "EditP3_04", "btnP3_04", kFree),
    ascii("P3-05", "Speed CMD5[RPM]", -9999.9, 9999.9, 1.0, "EditP3_05", "btnP3_05", kFree),
    ascii("P3-06", "Speed CMD6[RPM]", -9999.9, 9999.9, 1.0, "EditP3_06", "btnP3_06", kFree),
    ascii("P3-07", "Speed CMD7[RPM]", -9999.9, 9999.9, 1.0, "EditP3_07", "btnP3_07", kFree),
    ascii("P3-08", "Accel Time[ms]", 0.0, 100000.0, 0.0, "EditP3_08", "btnP3_08", kFree),
    ascii("P3-09", "Decel Time[ms]", 0.0, 100000.0, 0.0, "EditP3_09", "btnP3_09", kFree),
    ascii("*P3-10", "S TYPE ENB", 0.0, 1.0, 0.0, "ComboP3_10", "btnP3_10", kServoOff, {.items = wholeNumbers(0, 1)}),
    ascii("P3-11", "Zero Speed[RPM]", 0.0, 9999.9, 1.0, "EditP3_11", "btnP3_11", kFree),
    ascii("P3-12", "Inspeed Pange[RPM]", 0.0, 9999.9, 1.0, "EditP3_12", "btnP3_12", kFree),
    ascii("*P3-13", "10V Speed[RPM]", 0.0, 9999.9, 1.0, "EditP3_13", "btnP3_13", kServoOff),
    ascii("P3-14", "SPD CMD OFFS[mV]", -1000.0, 1000.0, 1.0, "EditP3_14", "btnP3_14", kFree),
    ascii("P3-15", "Zero Clamp Mode", 0.0, 2.0, 0.0, "ComboP3_15", "btnP3_15", kFree, {.items = wholeNumbers(0, 1)}),
    ascii("P3-16", "Clamp VOLT[mV]", -1000.0, 1000.0, 0.0, "EditP3_16", "btnP3_16", kFree),
    ascii("*P3-17", "FDELAY[ms]", 0.0, 100.0, 1.0, "EditP3_17", "btnP3_17", kServoOff),
    ascii("*P3-18", "Override ON/OFF", 0.0, 1.0, 0.0, "ComboP3_18", "btnP3_18", kServoOff, {.items = wholeNumbers(0, 1)}),
};

// P4: group letter "P", 15 entries
constexpr std::array kP4Rows{
    ascii("P4-01", "Feedforward[%]", 0.0, 100.0, 0.0, "EditP4_01", "BtnP4_01", kFree),
    ascii("P4-02", "FF FLT TC[ms]", 0.0, 10000.0, 0.0, "EditP4_02", "BtnP4_02", kFree),
    ascii("P4-03", "CMD FLT TC[ms]", 0.0, 10000.0, 0.0, "EditP4_03", "BtnP4_03", kFree),
    ascii("P4-04", "In Position[Pulse]", 0.0, 99999.0, 0.0, "EditP4_04", "BtnP4_04", kFree),
    ascii("P4-05", "FLLW ERR[Pulse]", 0.0, 99999.0, 0.0, "EditP4_05", "BtnP4_05", kFree),
    ascii("*P4-06", "ELCTR Gear1 NUM", 1.0, 99999.0, 0.0, "EditP4_06", "BtnP4_06", kServoOff),
    ascii("*P4-07", "ELCTR Gear1 DEN", 1.0, 99999.0, 0.0, "EditP4_07", "BtnP4_07", kServoOff),
    ascii("*P4-08", "ELCTR Gear2 NUM", 1.0, 99999.0, 0.0, "EditP4_08", "BtnP4_08", kServoOff),
    ascii("*P4-09", "ELCTR Gear2 DEN", 1.0, 99999.0, 0.0, "EditP4_09", "BtnP4_09", kServoOff),
    ascii("*P4-10", "ELCTR Gear3 NUM", 1.0, 99999.0, 0.0, "EditP4_10", "BtnP4_10", kServoOff),
    ascii("*P4-11", "ELCTR Gear3 DEN", 1.0, 99999.0, 0.0, "EditP4_11", "BtnP4_11", kServoOff),
    ascii("*P4-12", "ELCTR Gear4 NUM", 1.0, 99999.0, 0.0, "EditP4_12", "BtnP4_12", kServoOff),
    ascii("*P4-13", "ELCTR Gear4 DEN", 1.0, 99999.0, 0.0, "EditP4_13", "BtnP4_13", kServoOff),
    ascii("*P4-14", "Pulse Logic", 0.0, 5.0, 0.0, "ComboP4_14", "BtnP4_14", kServoOff, {.items = wholeNumbers(0, 5)}),
    ascii("*P4-15", "Backlash[Pulse]", 0.0, 10000.0, 0.0, "EditP4_15", "BtnP4_15", kServoOff),
};

// P5: group letter "T", 3 entries
constexpr std::array kP5Rows{
    ascii("P5-01", "TRQ CMD TC[ms]", 0.0, 1000.0, 1.0, "EditP5_01", "BtnP5_01", kFree),
    ascii("*P5-02", "10V Torque[%]", 0.0, 300.0, 0.0, "EditP5_02", "BtnP5_02", kServoOff),
    ascii("P5-03", "Torque OFFS[mv]", -1000.0, 1000.0, 1.0, "EditP5_03", "BtnP5_03", kFree),
};
// clang-format on

// The P2 table holds a 33rd record after the 32 rows; no row uses it.
constexpr auto kP2Table =
    joined(recordTable<kP2Rows>, std::array<asciilink::AsciiParameterRecord, 1>{{{0.0, 1.0, 0.0}}});

// clang-format off
constexpr std::array kGroups{
    ParameterGroup{.number = 1, .formName = "TForm_P1", .buttonName = "btnP1", .buttonCaption = "P1 : Motor    ", .pageCaption = "Motor and System Menu", .rows = kP1Rows, .records = recordTable<kP1Rows>, .letter = 'M', .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 2, .formName = "TForm_P2", .buttonName = "BtnP2", .buttonCaption = "P2 : Control  ", .pageCaption = "제어관련( Control Mode : P2 - - )", .rows = kP2Rows, .records = kP2Table, .letter = 'C', .twoColumns = true, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 3, .formName = "TForm_P3", .buttonName = "BtnP3", .buttonCaption = "P3 : Speed   ", .pageCaption = "Speed Control Parameters (Speed Mode: P3--)", .rows = kP3Rows, .records = recordTable<kP3Rows>, .letter = 'S', .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 4, .formName = "TForm_P4", .buttonName = "BtnP4", .buttonCaption = "P4 : Position ", .pageCaption = "Position Control Parameters (Position Mode: P4--)", .rows = kP4Rows, .records = recordTable<kP4Rows>, .letter = 'P', .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 5, .formName = "TForm_P5", .buttonName = "BtnP5", .buttonCaption = "P5 : Torque  ", .pageCaption = "Form_P5", .rows = kP5Rows, .records = recordTable<kP5Rows>, .letter = 'T', .staysOnTop = true, .closeCaption = "Close"},
};
// clang-format on

}  // namespace

// Returns a read-only view of the five groups in number order, P1 to P5 with letters M, C, S, P
// and T, holding 13, 32, 18, 15 and 3 rows; these counts match the KV-100 file sections and
// download writes. The view points straight at the namespace-scope array, so it stays valid for
// the program's life and nothing is built per call. Callers must not assume a group's records
// table has one entry per row: P2 has 33 records for 32 rows, because its table has an extra
// record (0 to 1, no decimals) that no row refers to.
std::span<const ParameterGroup> parameterGroups() {
  // Throughout the five groups, each row whose code starts with "*" carries kServoOff and each
  // other row carries kFree. Only P2 sets twoColumns, and every group stays on top with a "Close"
  // caption. When adding a row, keep the star and the interlock in step, update the row count in
  // the file sections, the download writes and the report rows, and add its record through
  // recordTable so that records keep the row order.
  return kGroups;
}

}  // namespace tarvo::models::kv100
