// Parameter groups of the KV-200. Pages P1 ... P5 and P7; the P7 page holds registers 800 ... 814.
// Each row reads like the drive's parameter table: code, name, register, kind, minimum, maximum,
// decimals, input control, write button, servo-off interlock, then items and row-specific options.

#include <array>
#include <span>
#include <string_view>

#include "models/kv200_family/p1_rows.h"
#include "models/model_folders.h"
#include "models/parameter_group.h"
#include "models/shared_items.h"

namespace tarvo::models::kv200 {
namespace {

// clang-format off
// P1: the family's (models/kv200_family/p1_rows.h).
using kv200_family::kP1Rows;

// P2: 32 entries, registers 200–231
constexpr std::array kP2Rows{
    rtu("*P2-01", "Controller Type", 200, kInt, 0.0F, 5.0F, 0, "ComboP2_01", "btnP2_01", kServoOff, {.items = wholeNumbers(0, 5)}),
    rtu("P2-02", "PC P GAIN[rad/sec]", 201, kInt, 0.0F, 500.0F, 0, "EditP2_02", "btnP2_02", kFree),
    rtu("P2-03", "SC LOOP GAIN[rad/sec]", 202, kInt, 0.0F, 5000.0F, 0, "EditP2_03", "btnP2_03", kFree),
    rtu("P2-04", "SC I TC[msec]", 203, kInt, 1.0F, 10000.0F, 0, "EditP2_04", "btnP2_04", kFree),
    rtu("P2-05", "TRQ LIM(+)[%]", 204, kInt, 0.0F, 300.0F, 0, "EditP2_05", "btnP2_05", kFree),
    rtu("P2-06", "TRQ LIM(-)[%]", 205, kInt, 0.0F, 300.0F, 0, "EditP2_06", "btnP2_06", kFree),
    rtu("P2-07", "Pulse Out Rate", 206, kInt, 0.0F, 16.0F, 0, "ComboP2_07", "btnP2_07", kFree, {.items = wholeNumbers(1, 16)}),
    rtu("P2-08", "Current offset", 207, kInt, 0.0F, 1.0F, 0, "ComboP2_08", "btnP2_08", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-09", "Brake SPD[RPM]", 208, kFloat, 0.0F, 9999.9F, -1, "EditP2_09", "btnP2_09", kFree),
    rtu("P2-10", "Brake Time[ms]", 209, kInt, 0.0F, 10000.0F, 0, "EditP2_10", "btnP2_10", kFree),
    rtu("P2-11", "Monitor1 Select", 210, kInt, 0.0F, 2.0F, 0, "ComboP2_11", "btnP2_11", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P2-12", "Monitor1 ABS", 211, kInt, 0.0F, 1.0F, 0, "ComboP2_12", "btnP2_12", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-13", "Monitor1 Scale", 212, kFloat, 1.0F, 20.0F, -2, "ComboP2_13", "btnP2_13", kFree, {.items = wholeNumbers(1, 20)}),
    rtu("P2-14", "Monitor1 offset[%]", 213, kFloat, -100.0F, 100.0F, -1, "EditP2_14", "btnP2_14", kFree),
    rtu("P2-15", "Monitor2 Select", 214, kInt, 0.0F, 2.0F, 0, "ComboP2_15", "btnP2_15", kFree, {.items = wholeNumbers(0, 2)}),
    rtu("P2-16", "Monitor2 ABS", 215, kInt, 0.0F, 1.0F, 0, "ComboP2_16", "btnP2_16", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-17", "Monitor2 Scale", 216, kFloat, 1.0F, 20.0F, 0, "ComboP2_17", "btnP2_17", kFree, {.items = wholeNumbers(1, 20)}),
    rtu("P2-18", "Monitor2 offset[%]", 217, kFloat, -100.0F, 100.0F, -1, "EditP2_18", "btnP2_18", kFree),
    rtu("P2-19", "Resonant FRQ[Hz]", 218, kInt, 0.0F, 1000.0F, 0, "EditP2_19", "btnP2_19", kFree),
    rtu("P2-20", "Resonant BW[Hz]", 219, kInt, 0.0F, 1000.0F, 0, "EditP2_20", "btnP2_20", kFree),
    rtu("P2-21", "De=Resonant ENB", 220, kInt, 0.0F, 1.0F, 0, "ComboP2_21", "btnP2_21", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-22", "Inertia Ratio", 221, kFloat, 1.0F, 500.0F, -1, "EditP2_22", "btnP2_22", kFree),
    rtu("P2-23", "Autotune Range", 222, kInt, 0.0F, 9.0F, 0, "ComboP2_23", "btnP2_23", kFree, {.items = wholeNumbers(0, 9)}),
    rtu("P2-24", "Autotune ON/OFF", 223, kInt, 0.0F, 1.0F, 0, "ComboP2_24", "btnP2_24", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("*P2-25", "Parameter Init", 224, kInt, 0.0F, 1.0F, 0, "ComboP2_25", "btnP2_25", kServoOff, {.step = RowStep::Initialisation, .commandCaption = "dFLT"}),
    rtu("P2-26", "SPDIN Delay[ms]", 225, kFloat, 0.0F, 100.0F, -1, "EditP2_26", "btnP2_26", kFree),
    rtu("P2-27", "DB Control", 226, kInt, 0.0F, 1.0F, 0, "ComboP2_27", "btnP2_27", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-28", "Display select", 227, kInt, 1.0F, 10.0F, 0, "ComboP2_28", "btnP2_28", kFree, {.items = wholeNumbers(1, 10)}),
    rtu("P2-29", "Start/Stop", 228, kInt, 0.0F, 1.0F, 0, "ComboP2_29", "btnP2_29", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-30", "Emergency Type", 229, kInt, 0.0F, 1.0F, 0, "ComboP2_30", "btnP2_30", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-31", "Power fail Mode", 230, kInt, 0.0F, 1.0F, 0, "ComboP2_31", "btnP2_31", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P2-32", "Zero SPD VIB RJT[rpm]", 231, kFloat, 0.0F, 100.0F, -1, "EditP2_32", "btnP2_32", kFree),
};

// P3: 18 entries, registers 300–317
constexpr std::array kP3Rows{
    rtu("P3-01", "Speed CMD1[RPM]", 300, kFloat, -6000.0F, 6000.0F, -1, "EditP3_01", "btnP3_01", kFree),
    rtu("P3-02", "Speed CMD2[RPM]", 301, kFloat, -6000.0F, 6000.0F, -1, "EditP3_02", "btnP3_02", kFree),
    rtu("P3-03", "Speed CMD3[RPM]", 302, kFloat, -6000.0F, 6000.0F, -1, "EditP3_03", "btnP3_03", kFree),
    rtu("P3-04", "Speed CMD4[RPM]", 303, kFloat, -6000.0F, 6000.0F, -1, "EditP3_04", "btnP3_04", kFree),
    rtu("P3-05", "Speed CMD5[RPM]", 304, kFloat, -6000.0F, 6000.0F, -1, "EditP3_05", "btnP3_05", kFree),
    rtu("P3-06", "Speed CMD6[RPM]", 305, kFloat, -6000.0F, 6000.0F, -1, "EditP3_06", "btnP3_06", kFree),
    rtu("P3-07", "Speed CMD7[RPM]", 306, kFloat, -6000.0F, 6000.0F, -1, "EditP3_07", "btnP3_07", kFree),
    rtu("P3-08", "Accel Time[ms]", 307, kInt, 0.0F, 100000.0F, 0, "EditP3_08", "btnP3_08", kFree),
    rtu("P3-09", "Decel Time[ms]", 308, kInt, 0.0F, 100000.0F, 0, "EditP3_09", "btnP3_09", kFree),
    rtu("*P3-10", "S TYPE ENB", 309, kInt, 0.0F, 1.0F, 0, "ComboP3_10", "btnP3_10", kServoOff, {.items = wholeNumbers(0, 1)}),
    rtu("P3-11", "Zero Speed[RPM]", 310, kFloat, 0.0F, 9999.9F, -1, "EditP3_11", "btnP3_11", kFree),
    rtu("P3-12", "InSpeed Pange[RPM]", 311, kFloat, 0.0F, 9999.9F, -1, "EditP3_12", "btnP3_12", kFree),
    rtu("*P3-13", "10V Speed[RPM]", 312, kFloat, 0.0F, 9999.9F, -1, "EditP3_13", "btnP3_13", kServoOff),
    rtu("P3-14", "SPD CMD OFFS[mV]", 313, kFloat, -1000.0F, 1000.0F, -1, "EditP3_14", "btnP3_14", kFree),
    rtu("P3-15", "Zero Clamp Mode", 314, kInt, 0.0F, 2.0F, 0, "ComboP3_15", "btnP3_15", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P3-16", "Clamp VOLT[mV]", 315, kFloat, -1000.0F, 1000.0F, -1, "EditP3_16", "btnP3_16", kFree),
    rtu("*P3-17", "FDELAY[ms]", 316, kFloat, 0.0F, 100.0F, -1, "EditP3_17", "btnP3_17", kServoOff),
    rtu("*P3-18", "Override ON/OFF", 317, kInt, 0.0F, 1.0F, 0, "ComboP3_18", "btnP3_18", kServoOff, {.items = wholeNumbers(0, 1)}),
};

// P4: 15 entries, registers 400–414
constexpr std::array kP4Rows{
    rtu("P4-01", "Feedforward[%]", 400, kInt, 0.0F, 100.0F, 0, "EditP4_01", "BtnP4_01", kFree),
    rtu("P4-02", "FF FLT TC[ms]", 401, kInt, 0.0F, 10000.0F, 0, "EditP4_02", "BtnP4_02", kFree),
    rtu("P4-03", "CMD FLT TC[ms]", 402, kInt, 0.0F, 10000.0F, 0, "EditP4_03", "BtnP4_03", kFree),
    rtu("P4-04", "In Position[Pulse]", 403, kInt, 0.0F, 99999.0F, 0, "EditP4_04", "BtnP4_04", kFree),
    rtu("P4-05", "FLLW ERR[Pulse]", 404, kInt, 0.0F, 99999.0F, 0, "EditP4_05", "BtnP4_05", kFree),
    rtu("*P4-06", "ELCTR Gear1 NUM", 405, kInt, 1.0F, 99999.0F, 0, "EditP4_06", "BtnP4_06", kServoOff),
    rtu("*P4-07", "ELCTR Gear1 DEN", 406, kInt, 1.0F, 99999.0F, 0, "EditP4_07", "BtnP4_07", kServoOff),
    rtu("*P4-08", "ELCTR Gear2 NUM", 407, kInt, 1.0F, 99999.0F, 0, "EditP4_08", "BtnP4_08", kServoOff),
    rtu("*P4-09", "ELCTR Gear2 DEN", 408, kInt, 1.0F, 99999.0F, 0, "EditP4_09", "BtnP4_09", kServoOff),
    rtu("*P4-10", "ELCTR Gear3 NUM", 409, kInt, 1.0F, 99999.0F, 0, "EditP4_10", "BtnP4_10", kServoOff),
    rtu("*P4-11", "ELCTR Gear3 DEN", 410, kInt, 1.0F, 99999.0F, 0, "EditP4_11", "BtnP4_11", kServoOff),
    rtu("*P4-12", "ELCTR Gear4 NUM", 411, kInt, 1.0F, 99999.0F, 0, "EditP4_12", "BtnP4_12", kServoOff),
    rtu("*P4-13", "ELCTR Gear4 DEN", 412, kInt, 1.0F, 99999.0F, 0, "EditP4_13", "BtnP4_13", kServoOff),
    rtu("*P4-14", "Pulse Logic", 413, kInt, 0.0F, 5.0F, 0, "ComboP4_14", "BtnP4_14", kServoOff, {.items = wholeNumbers(0, 5)}),
    rtu("*P4-15", "Backlash[Pulse]", 414, kInt, 0.0F, 10000.0F, 0, "EditP4_15", "BtnP4_15", kServoOff),
};

// P5: 3 entries, registers 500–502
constexpr std::array kP5Rows{
    rtu("P5-01", "TRQ CMD TC[ms]", 500, kFloat, 0.0F, 1000.0F, -1, "EditP5_01", "BtnP5_01", kFree),
    rtu("*P5-02", "10V Torque[%]", 501, kInt, 0.0F, 300.0F, 0, "EditP5_02", "BtnP5_02", kServoOff),
    rtu("P5-03", "Torque OFFS[mv]", 502, kFloat, -1000.0F, 1000.0F, -1, "EditP5_03", "BtnP5_03", kFree),
};

// P7: 15 entries, registers 800–814
constexpr std::array kP7Rows{
    rtu("P7-01", "Speed Gain Mode", 800, kInt, 0.0F, 1.0F, 0, "ComboP7_01", "BtnP7_01", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P7-02", "SC Gain-01 Speed", 801, kFloat, -9999.9F, 9999.9F, -1, "EditP7_02", "BtnP7_02", kFree),
    rtu("P7-03", "SC P Gain-01 [rad/sec]", 802, kInt, 0.0F, 5000.0F, 0, "EditP7_03", "BtnP7_03", kFree),
    rtu("P7-04", "SC I TC-01 [msec]", 803, kInt, 1.0F, 10000.0F, 0, "EditP7_04", "BtnP7_04", kFree),
    rtu("P7-05", "SC Gain-2 Speed", 804, kFloat, -9999.9F, 9999.9F, -1, "EditP7_05", "BtnP7_05", kFree),
    rtu("P7-06", "SC P Gain-02 [rad/sec]", 805, kInt, 0.0F, 5000.0F, 0, "EditP7_06", "BtnP7_06", kFree),
    rtu("P7-07", "SC I TC-02 [msec]", 806, kInt, 1.0F, 10000.0F, 0, "EditP7_07", "BtnP7_07", kFree),
    rtu("P7-08", "CURNT Gain Mode", 807, kInt, 0.0F, 1.0F, 0, "ComboP7_08", "BtnP7_08", kFree, {.items = wholeNumbers(0, 1)}),
    rtu("P7-09", "CG Gain-01 Speed", 808, kFloat, -9999.9F, 9999.9F, -1, "EditP7_09", "BtnP7_09", kFree),
    rtu("P7-10", "CG P Gain-01 [rad/sec]", 809, kInt, 0.0F, 5000.0F, 0, "EditP7_10", "BtnP7_10", kFree),
    rtu("P7-11", "CG I TC-01[msec]", 810, kInt, 1.0F, 10000.0F, 0, "EditP7_11", "BtnP7_11", kFree),
    rtu("P7-12", "CG Gain-02 Speed", 811, kFloat, -9999.9F, 9999.9F, -1, "EditP7_12", "BtnP7_12", kFree),
    rtu("P7-13", "CG P Gain-02 [rad/sec]", 812, kInt, 0.0F, 5000.0F, 0, "EditP7_13", "BtnP7_13", kFree),
    rtu("P7-14", "CG I TC-02[msec]", 813, kInt, 0.0F, 10000.0F, 0, "EditP7_14", "BtnP7_14", kFree),
    rtu("P7-15", "Current Filter [msec]", 814, kInt, 0.0F, 8.0F, 0, "ComboP7_15", "BtnP7_15", kFree, {.items = wholeNumbers(0, 8)}),
};

// Holds the six pages of this model in the order written, numbered 1, 2, 3, 4, 5 and 7, with no
// group 6, so a group's position in the array is not its number: index 5 holds group 7, and a
// lookup by page number has to compare .number rather than index. Each entry points .rows at its
// row array and builds .descriptors with descriptorTable over that same array, so a row added to
// or removed from any kP*Rows array changes both views of the page together. The designated
// initialisers must keep the member order of ParameterGroup, and any member left out takes its
// default value. twoColumns is set only for P2, the longest page with 32 rows, so every other page
// keeps the default layout. staysOnTop and closeCaption are the same in all six entries.
constexpr std::array kGroups{
    ParameterGroup{.number = 1, .formName = "TForm_P1", .buttonName = "btnP1", .buttonCaption = "P1 : Motor    ", .pageCaption = "Motor and System Menu", .rows = kP1Rows, .descriptors = descriptorTable<kP1Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 2, .formName = "TForm_P2", .buttonName = "BtnP2", .buttonCaption = "P2 : Control  ", .pageCaption = "Control Mode Parameters( Control Mode : P2 - - )", .rows = kP2Rows, .descriptors = descriptorTable<kP2Rows>, .twoColumns = true, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 3, .formName = "TForm_P3", .buttonName = "BtnP3", .buttonCaption = "P3 : Speed   ", .pageCaption = "Speed Control Parameters (Speed Mode: P3--)", .rows = kP3Rows, .descriptors = descriptorTable<kP3Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 4, .formName = "TForm_P4", .buttonName = "BtnP4", .buttonCaption = "P4 : Position ", .pageCaption = "Position Control Parameters (Position Mode: P4--)", .rows = kP4Rows, .descriptors = descriptorTable<kP4Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 5, .formName = "TForm_P5", .buttonName = "BtnP5", .buttonCaption = "P5 : Torque  ", .pageCaption = "Torque Mode Parameters(Torque Mode:P5--)", .rows = kP5Rows, .descriptors = descriptorTable<kP5Rows>, .staysOnTop = true, .closeCaption = "Close"},
    ParameterGroup{.number = 7, .formName = "TForm_P7", .buttonName = "btnP7", .buttonCaption = "P7 : KV-200", .pageCaption = "KV-200 Mode Parameters ( KV-200 MODE : P7--)", .rows = kP7Rows, .descriptors = descriptorTable<kP7Rows>, .staysOnTop = true, .closeCaption = "Close"},
};
// clang-format on

}  // namespace

// Gives this model's parameter pages to the caller as a read-only view of six groups. The span
// refers to kGroups, which has static storage duration, so it stays valid for the whole run and
// never needs copying or freeing. The same storage is returned on every call.
std::span<const ParameterGroup> parameterGroups() {
  // A const std::array converts to std::span<const ParameterGroup> without a copy, and the span's
  // size comes from the array, so adding or removing a group in kGroups changes the span's length
  // with no other edit.
  return kGroups;
}

}  // namespace tarvo::models::kv200
