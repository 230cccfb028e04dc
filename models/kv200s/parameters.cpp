// Parameter groups of the KV-200S. Eight groups P1 ... P8 on registers 100 x n onwards.
// Each row reads like the drive's parameter table: code, name, register, kind, minimum, maximum,
// decimals, input control, write button, servo-off interlock, then items and row-specific options.

#include <array>
#include <span>
#include <string_view>

#include "models/kv200_family/p1_rows.h"
#include "models/model_folders.h"
#include "models/parameter_group.h"
#include "models/shared_items.h"

namespace tarvo::models::kv200s {
namespace {

// clang-format off
// P1: the family's (models/kv200_family/p1_rows.h).
using kv200_family::kP1Rows;

// P2: 29 entries, registers 200–228
constexpr std::array kP2Rows{
    rtu("P2-01", "PC P GAIN[rad/sec]", 200, kInt, 0.0F, 500.0F, 0, "EditP2_01", "btnP2_01", kFree),
    rtu("P2-02", "SC LOOP GAIN[rad/sec]", 201, kInt, 0.0F, 5000.0F, 0, "EditP2_02", "btnP2_02", kFree),
    rtu("P2-03", "SC I TC [msec]", 202, kInt, 1.0F, 10000.0F, 0, "EditP2_03", "btnP2_03", kFree),
    rtu("P2-04", "TRQ LIM(+)[%]", 203, kInt, 0.0F, 300.0F, 0, "EditP2_04", "btnP2_04", kFree),
    rtu("P2-05", "TRQ LIM(-)[%]", 204, kInt, 0.0F, 300.0F, 0, "EditP2_05", "btnP2_05", kFree),
    rtu("P2-06", "Pluse Out Rate", 205, kInt, 1.0F, 16.0F, 0, "ComboP2_06", "btnP2_06", kFree, {.items = wholeNumbers(1, 16)}),
    rtu("P2-07", "Current Offset", 206, kInt, 0.0F, 1.0F, 0, "ComboP2_07", "btnP2_07", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-08", "Brake SPD[RPM]", 207, kFloat, 0.0F, 9999.9F, 0, "Editp2_08", "btnP2_08", kFree),
    rtu("P2-09", "Brake Time[ms]", 208, kInt, 0.0F, 10000.0F, 0, "EditP2_09", "btnP2_09", kFree),
    rtu("P2-10", "Monitor1 Select", 209, kInt, 0.0F, 2.0F, 0, "ComboP2_10", "btnP2_10", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P2-11", "Monitor1 ABS", 210, kInt, 0.0F, 1.0F, 0, "ComboP2_11", "btnP2_11", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-12", "Monitor1 Scale", 211, kFloat, 1.0F, 20.0F, -2, "ComboP2_12", "btnP2_12", kFree, {.items = wholeNumbers(1, 20)}),
    rtu("P2-13", "Monitor1 offset[%]", 212, kFloat, -100.0F, 100.0F, -1, "EditP2_13", "btnP2_13", kFree),
    rtu("P2-14", "Monitor2 Select", 213, kInt, 0.0F, 2.0F, 0, "ComboP2_14", "btnP2_14", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P2-15", "Monitor2 ABS", 214, kInt, 0.0F, 1.0F, 0, "ComboP2_15", "btnP2_15", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-16", "Monitor2 Scale", 215, kFloat, 1.0F, 20.0F, -2, "ComboP2_16", "btnP2_16", kFree, {.items = wholeNumbers(1, 20)}),
    rtu("P2-17", "Monitor2 offset[%]", 216, kFloat, -100.0F, 100.0F, -1, "EditP2_17", "btnP2_17", kFree),
    rtu("P2-18", "Resonant FRQ[Hz]", 217, kInt, 0.0F, 1000.0F, 0, "EditP2_18", "btnP2_18", kFree),
    rtu("P2-19", "Resonant BW[Hz]", 218, kInt, 0.0F, 1000.0F, 0, "EditP2_19", "btnP2_19", kFree),
    rtu("P2-20", "De=Resonant ENB", 219, kInt, 0.0F, 1.0F, 0, "ComboP2_20", "btnP2_20", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-21", "Inertia Ratio", 220, kFloat, 1.0F, 500.0F, -1, "EditP2_21", "btnP2_21", kFree),
    rtu("P2-22", "Autotune Range", 221, kInt, 0.0F, 9.0F, 0, "ComboP2_22", "btnP2_22", kFree, {.items = wholeNumbers(0, 9)}),
    rtu("P2-23", "Autotune ON/OFF", 222, kInt, 0.0F, 1.0F, 0, "ComboP2_23", "btnP2_23", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("*P2-24", "Parameter Init", 223, kInt, 0.0F, 1.0F, 0, "", "btnP2_24", kServoOff, {.step = RowStep::Initialisation, .commandCaption = "dFLT"}),
    rtu("P2-25", "Power fail Mode", 224, kInt, 0.0F, 1.0F, 0, "ComboP2_25", "btnP2_25", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-26", "DB Control", 225, kInt, 0.0F, 1.0F, 0, "ComboP2_26", "btnP2_26", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-27", "Display select", 226, kInt, 1.0F, 11.0F, 0, "ComboP2_27", "btnP2_27", kFree, {.items = wholeNumbers(1, 10)}),
    rtu("P2-28", "Zero SPD  VIB RJT[rpm]", 227, kFloat, 0.0F, 100.0F, -1, "EditP2_28", "btnP2_28", kFree),
    rtu("P2-29", "Conform ON/OFF", 228, kInt, 0.0F, 1.0F, 0, "ComboP2_29", "btnP2_29", kFree, {.items = wholeNumbers(0, 1)}),
};

// P3: 18 entries, registers 300–317
constexpr std::array kP3Rows{
    rtu("P3-01", "Group SPD0[RPM]", 300, kFloat, 0.0F, 9999.9F, -1, "EditP3_01", "btnP3_01", kFree),
    rtu("P3-02", "Group SPD1[RPM]", 301, kFloat, 0.0F, 9999.9F, -1, "EditP3_02", "btnP3_02", kFree),
    rtu("P3-03", "Group SPD2[RPM]", 302, kFloat, 0.0F, 9999.9F, -1, "EditP3_03", "btnP3_03", kFree),
    rtu("P3-04", "Group SPD3[RPM]", 303, kFloat, 0.0F, 9999.9F, -1, "EditP3_04", "btnP3_04", kFree),
    rtu("P3-05", "Group ACC0[ms]", 304, kInt, 0.0F, 10000.0F, 0, "EditP3_05", "btnP3_05", kFree),
    rtu("P3-06", "Group ACC1[ms]", 305, kInt, 0.0F, 10000.0F, 0, "EditP3_06", "btnP3_06", kFree),
    rtu("P3-07", "Group ACC2[ms]", 306, kInt, 0.0F, 10000.0F, 0, "EditP3_07", "btnP3_07", kFree),
    rtu("P3-08", "Group ACC3[ms]", 307, kInt, 0.0F, 10000.0F, 0, "EditP3_08", "btnP3_08", kFree),
    rtu("P3-09", "Origin ACC[ms]", 308, kInt, 0.0F, 10000.0F, 0, "EditP3_09", "btnP3_09", kFree),
    rtu("P3-10", "Group DEC0[ms]", 309, kInt, 0.0F, 10000.0F, 0, "EditP3_10", "btnP3_10", kFree),
    rtu("P3-11", "Group DEC1[ms]", 310, kInt, 0.0F, 10000.0F, 0, "EditP3_11", "btnP3_11", kFree),
    rtu("P3-12", "Group DEC2[ms]", 311, kInt, 0.0F, 10000.0F, 0, "EditP3_12", "btnP3_12", kFree),
    rtu("P3-13", "Group DEC3[ms]", 312, kInt, 0.0F, 10000.0F, 0, "EditP3_13", "btnP3_13", kFree),
    rtu("P3-14", "Origin DEC[ms]", 313, kInt, 0.0F, 10000.0F, 0, "EditP3_14", "btnP3_14", kFree),
    rtu("*P3-15", "FDELAY[ms]", 314, kFloat, 0.0F, 100.0F, -1, "EditP3_15", "btnP3_15", kServoOff),
    rtu("*P3-16", "10V Speed[RPM]", 315, kFloat, 0.0F, 10000.0F, -1, "EditP3_16", "btnP3_16", kServoOff),
    rtu("P3-17", "Zero Clamp Mode", 316, kInt, 0.0F, 2.0F, 0, "ComboP3_17", "btnP3_17", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P3-18", "Clamp VOLT[mV]", 317, kFloat, -1000.0F, 1000.0F, -1, "EditP3_18", "btnP3_18", kFree),
};

// P4: 7 entries, registers 400–406
constexpr std::array kP4Rows{
    rtu("P4-01", "Feedforward[%]", 400, kInt, 0.0F, 100.0F, 0, "EditP4_01", "BtnP4_01", kFree),
    rtu("P4-02", "In Position[USER]", 401, kFloat, 0.0F, 1000.0F, -3, "EditP4_02", "BtnP4_02", kFree),
    rtu("P4-03", "FOLLW ERR[USER]", 402, kFloat, -99999.9F, 99999.9F, -1, "EditP4_03", "BtnP4_03", kFree),
    rtu("*P4-04", "Pulse Logic", 403, kInt, 0.0F, 5.0F, 0, "ComboP4_04", "BtnP4_04", kServoOff, {.items = wholeNumbers(0, 5)}),
    rtu("P4-05", "FF FLT TC[ms]", 404, kInt, 0.0F, 10000.0F, 0, "EditP4_05", "BtnP4_05", kFree),
    rtu("P4-06", "S-Type TC[ms]", 405, kInt, 0.0F, 10000.0F, 0, "EditP4_06", "BtnP4_06", kFree),
    rtu("P4-07", "Backlash", 406, kFloat, 0.0F, 1000.0F, -3, "EditP4_07", "BtnP4_07", kFree),
};

// P5: 32 entries, registers 500–531
constexpr std::array kP5Rows{
    rtu("P5-01", "Position CMD0", 500, kFloat, -99999.9F, 99999.9F, -1, "EditP5_01", "BtnP5_01", kFree),
    rtu("P5-02", "Position CMD1", 501, kFloat, -99999.9F, 99999.9F, -1, "EditP5_02", "BtnP5_02", kFree),
    rtu("P5-03", "Position CMD2", 502, kFloat, -99999.9F, 99999.9F, -1, "EditP5_03", "BtnP5_03", kFree),
    rtu("P5-04", "Position CMD3", 503, kFloat, -99999.9F, 99999.9F, -1, "EditP5_04", "BtnP5_04", kFree),
    rtu("P5-05", "Position CMD4", 504, kFloat, -99999.9F, 99999.9F, -1, "EditP5_05", "BtnP5_05", kFree),
    rtu("P5-06", "Position CMD5", 505, kFloat, -99999.9F, 99999.9F, -1, "EditP5_06", "BtnP5_06", kFree),
    rtu("P5-07", "Position CMD6", 506, kFloat, -99999.9F, 99999.9F, -1, "EditP5_07", "BtnP5_07", kFree),
    rtu("P5-08", "Position CMD7", 507, kFloat, -99999.9F, 99999.9F, -1, "EditP5_08", "BtnP5_08", kFree),
    rtu("P5-09", "Position CMD8", 508, kFloat, -99999.9F, 99999.9F, -1, "EditP5_09", "BtnP5_09", kFree),
    rtu("P5-10", "Position CMD9", 509, kFloat, -99999.9F, 99999.9F, -1, "EditP5_10", "BtnP5_10", kFree),
    rtu("P5-11", "Position CMD10", 510, kFloat, -99999.9F, 99999.9F, -1, "EditP5_11", "BtnP5_11", kFree),
    rtu("P5-12", "Position CMD11", 511, kFloat, -99999.9F, 99999.9F, -1, "EditP5_12", "BtnP5_12", kFree),
    rtu("P5-13", "Position CMD12", 512, kFloat, -99999.9F, 99999.9F, -1, "EditP5_13", "BtnP5_13", kFree),
    rtu("P5-14", "Position CMD13", 513, kFloat, -99999.9F, 99999.9F, -1, "EditP5_14", "BtnP5_14", kFree),
    rtu("P5-15", "Position CMD14", 514, kFloat, -99999.9F, 99999.9F, -1, "EditP5_15", "BtnP5_15", kFree),
    rtu("P5-16", "Position CMD15", 515, kFloat, -99999.9F, 99999.9F, -1, "EditP5_16", "BtnP5_16", kFree),
    rtu("P5-17", "Position CMD16", 516, kFloat, -99999.9F, 99999.9F, -1, "EditP5_17", "BtnP5_17", kFree),
    rtu("P5-18", "Position CMD17", 517, kFloat, -99999.9F, 99999.9F, -1, "EditP5_18", "BtnP5_18", kFree),
    rtu("P5-19", "Position CMD18", 518, kFloat, -99999.9F, 99999.9F, -1, "EditP5_19", "BtnP5_19", kFree),
    rtu("P5-20", "Position CMD19", 519, kFloat, -99999.9F, 99999.9F, -1, "EditP5_20", "BtnP5_20", kFree),
    rtu("P5-21", "Position CMD20", 520, kFloat, -99999.9F, 99999.9F, -1, "EditP5_21", "BtnP5_21", kFree),
    rtu("P5-22", "Position CMD21", 521, kFloat, -99999.9F, 99999.9F, -1, "EditP5_22", "BtnP5_22", kFree),
    rtu("P5-23", "Position CMD22", 522, kFloat, -99999.9F, 99999.9F, -1, "EditP5_23", "BtnP5_23", kFree),
    rtu("P5-24", "Position CMD23", 523, kFloat, -99999.9F, 99999.9F, -1, "EditP5_24", "BtnP5_24", kFree),
    rtu("P5-25", "Position CMD24", 524, kFloat, -99999.9F, 99999.9F, -1, "EditP5_25", "BtnP5_25", kFree),
    rtu("P5-26", "Position CMD25", 525, kFloat, -99999.9F, 99999.9F, -1, "EditP5_26", "BtnP5_26", kFree),
    rtu("P5-27", "Position CMD26", 526, kFloat, -99999.9F, 99999.9F, -1, "EditP5_27", "BtnP5_27", kFree),
    rtu("P5-28", "Position CMD27", 527, kFloat, -99999.9F, 99999.9F, -1, "EditP5_28", "BtnP5_28", kFree),
    rtu("P5-29", "Position CMD28", 528, kFloat, -99999.9F, 99999.9F, -1, "EditP5_29", "BtnP5_29", kFree),
    rtu("P5-30", "Position CMD29", 529, kFloat, -99999.9F, 99999.9F, -1, "EditP5_30", "BtnP5_30", kFree),
    rtu("P5-31", "Position CMD30", 530, kFloat, -99999.9F, 99999.9F, -1, "EditP5_31", "BtnP5_31", kFree),
    rtu("P5-32", "Position CMD31", 531, kFloat, -99999.9F, 99999.9F, -1, "EditP5_32", "BtnP5_32", kFree),
};

// P6: 8 entries, registers 600–607
constexpr std::array kP6Rows{
    rtu("P6-01", "Origin SPD[RPM]", 600, kFloat, 0.0F, 9999.9F, -1, "EditP6_01", "BtnP6_01", kFree),
    rtu("P6-02", "Origin SPD1[RPM]", 601, kFloat, 0.0F, 9999.9F, -1, "EditP6_02", "BtnP6_02", kFree),
    rtu("P6-03", "Origin Torque[%]", 602, kFloat, 0.0F, 300.0F, -1, "EditP6_03", "BtnP6_03", kFree),
    rtu("P6-04", "Origin Offset", 603, kFloat, -9999.9F, 9999.9F, -1, "EditP6_04", "BtnP6_04", kFree),
    rtu("P6-05", "Jog Speed[RPM]", 604, kFloat, 0.0F, 9999.9F, -1, "EditP6_05", "BtnP6_05", kFree),
    rtu("P6-06", "Jog Speed[RPM]", 605, kFloat, 0.0F, 9999.9F, -1, "EditP6_06", "BtnP6_06", kFree),
    rtu("P6-07", "INC Jog Value0", 606, kFloat, 0.0F, 99999.9F, -1, "EditP6_07", "BtnP6_07", kFree),
    rtu("P6-08", "INC Jog Value1", 607, kFloat, 0.0F, 99999.9F, -1, "EditP6_08", "BtnP6_08", kFree),
};

// P7: 7 entries, registers 700–706
constexpr std::array kP7Rows{
    rtu("*P7-01", "Move Motor", 700, kInt, 1.0F, 65535.0F, 0, "EditP7_01", "BtnP7_01", kServoOff),
    rtu("*P7-02", "Move Mechanical", 701, kInt, 1.0F, 65535.0F, 0, "EditP7_02", "BtnP7_02", kServoOff),
    rtu("*P7-03", "Move Polarity", 702, kInt, 0.0F, 1.0F, 0, "ComboP7_03", "BtnP7_03", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P7-04", "Turret Cycle", 703, kInt, 0.0F, 50000.0F, 0, "EditP7_04", "BtnP7_04", kServoOff),
    rtu("*P7-05", "MPG Move", 704, kInt, 1.0F, 10000.0F, 0, "EditP7_05", "BtnP7_05", kServoOff),
    rtu("*P7-06", "MPG Pulse", 705, kInt, 1.0F, 65535.0F, 0, "EditP7_06", "BtnP7_06", kServoOff),
    rtu("*P7-07", "Angle Division", 706, kInt, 0.0F, 1000.0F, 0, "EditP7_07", "BtnP7_07", kServoOff),
};

// P8: 20 entries, registers 800–819
constexpr std::array kP8Rows{
    rtu("*P8-01", "RUN_MODE", 800, kInt, 0.0F, 7.0F, 0, "ComboP8_01", "btnP8_01", kServoOff, {.items = wholeNumbers(0, 7)}),
    rtu("P8-02", "STOP_TIME", 801, kInt, 0.0F, 10000.0F, 0, "EditP8_02", "btnP8_02", kFree),
    rtu("*P8-03", "LIM_SEL", 802, kInt, 0.0F, 4.0F, 0, "ComboP8_03", "btnP8_03", kServoOff, {.items = wholeNumbers(0, 4)}),
    rtu("*P8-04", "Soft Lim Enable", 803, kInt, 0.0F, 1.0F, 0, "ComboP8_04", "btnP8_04", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("P8-05", "Soft CCWLim", 804, kFloat, -100000.0F, 100000.0F, -1, "EditP8_05", "btnP8_05", kFree),
    rtu("P8-06", "Soft CWLim", 805, kFloat, -100000.0F, 100000.0F, -1, "EditP8_06", "btnP8_06", kFree),
    rtu("*P8-07", "Dog Select", 806, kInt, 0.0F, 1.0F, 0, "ComboP8_07", "btnP8_07", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P8-08", "AUTO_ORG", 807, kInt, 0.0F, 1.0F, 0, "ComboP8_08", "btnP8_08", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P8-09", "ORG_RULE", 808, kInt, 0.0F, 28.0F, 0, "ComboP8_09", "btnP8_09", kServoOff, {.items = wholeNumbers(0, 28)}),
    rtu("*P8-10", "MPG_SEL", 809, kInt, 0.0F, 2.0F, 0, "ComboP8_10", "btnP8_10", kServoOff, {.items = wholeNumbers(0, 2)}),
    rtu("*P8-11", "ABS_ORG_SET", 810, kInt, 0.0F, 1.0F, 0, "ComboP8_11", "btnP8_11", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P8-12", "IN POSITION TYPE", 811, kInt, 0.0F, 1.0F, 0, "ComboP8_12", "btnP8_12", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("*P8-13", "STOP SELECT", 812, kInt, 0.0F, 2.0F, 0, "ComboP8_13", "btnP8_13", kServoOff, {.items = wholeNumbers(0, 2)}),
    rtu("P8-14", "las Offset", 813, kFloat, -99.999F, 99.999F, -3, "EditP8_14", "btnP8_14", kFree),
    rtu("P8-15", "lcs Offset", 814, kFloat, -99.999F, 99.999F, -3, "EditP8_15", "btnP8_15", kFree),
    rtu("P8-16", "Command ABS DATA", 815, kFloat, -100000.0F, 100000.0F, -1, "EditP8_16", "btnP8_16", kFree, {.hidden = true}),
    rtu("P8-17", "Current ABS DATA", 816, kFloat, -100000.0F, 100000.0F, -1, "EditP8_17", "btnP8_17", kFree, {.hidden = true}),
    rtu("P8-18", "ABS Counter2", 817, kInt, -32768.0F, 32767.0F, 0, "EditP8_18", "btnP8_18", kFree, {.hidden = true}),
    rtu("P8-19", "ABS Counter1", 818, kInt, -32768.0F, 32767.0F, 0, "EditP8_19", "btnP8_19", kFree, {.hidden = true}),
    rtu("P8-20", "ABS Counter0", 819, kInt, -32768.0F, 32767.0F, 0, "EditP8_20", "btnP8_20", kFree, {.hidden = true}),
};

// Holds the eight groups in order of their number, so kGroups[n - 1] is group Pn; for example,
// kGroups[4] is P5 with its 32 rows on registers 500–531. Every entry gives rows and
// descriptorTable the same row array, so the two always describe the same rows. The row arrays are
// namespace-scope constexpr objects, so the views the groups keep into them stay valid for the
// whole run. Only P2 and P5, the groups with 29 and 32 rows, set twoColumns. Every group stays on
// top and has the close caption "Close".
constexpr std::array kGroups{
    ParameterGroup{.number = 1, .formName = "TForm_P1", .buttonName = "btnP1", .buttonCaption = "P1 : Motor    ", .pageCaption = "Motor/System Parameters  (P1 - -)", .rows = kP1Rows, .descriptors = descriptorTable<kP1Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 2, .formName = "TForm_P2", .buttonName = "BtnP2", .buttonCaption = "P2 : Control  ", .pageCaption = "Control Mode Parameters (P2 - -) ", .rows = kP2Rows, .descriptors = descriptorTable<kP2Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 3, .formName = "TForm_P3", .buttonName = "BtnP3", .buttonCaption = "P3 : Speed   ", .pageCaption = "Speed Control Parameters  (P3 - -)", .rows = kP3Rows, .descriptors = descriptorTable<kP3Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 4, .formName = "TForm_P4", .buttonName = "BtnP4", .buttonCaption = "P4 : Position ", .pageCaption = "Position Control Parameters  (P4 - -)", .rows = kP4Rows, .descriptors = descriptorTable<kP4Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 5, .formName = "TForm_P5", .buttonName = "BtnP5", .buttonCaption = "P5 : Pos COMM ", .pageCaption = "Position Mode Parameters  (P5 - -)", .rows = kP5Rows, .descriptors = descriptorTable<kP5Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 6, .formName = "TForm_P6", .buttonName = "BtnP6", .buttonCaption = "P6: JOG/Origin ", .pageCaption = "JOG/Origin Mode Parameters  (P6 - -)", .rows = kP6Rows, .descriptors = descriptorTable<kP6Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 7, .formName = "TForm_P7", .buttonName = "btnP7", .buttonCaption = "P7 : Mechanical", .pageCaption = "Mechanical Mode Paramerters (P7 - -)", .rows = kP7Rows, .descriptors = descriptorTable<kP7Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 8, .formName = "TForm_P8", .buttonName = "BtnP8", .buttonCaption = "P8 :Operation", .pageCaption = "Operation Mode Parameters  (P8 - -)", .rows = kP8Rows, .descriptors = descriptorTable<kP8Rows>, .staysOnTop = true, .closeCaption = "Close"},
};
// clang-format on

}  // namespace

// Hands out kGroups as a read-only view and copies nothing. kGroups is a constexpr namespace-scope
// array, so the view stays valid for the whole run and is ready before any dynamic initialization.
// modelProfile() in model_profile.cpp passes this span into its static profile the first time it
// is called. Callers therefore see the same eight groups, in the order P1 to P8, whether they call
// this function or read that profile.
std::span<const ParameterGroup> parameterGroups() {
  // The std::array converts implicitly to std::span<const ParameterGroup>, which takes the array's
  // data pointer and its size of 8.
  return kGroups;
}

}  // namespace tarvo::models::kv200s
